#include "matches/modes/PVPMode.h"

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "battle/bosses/BossController.h"
#include "battle/hub/GameBroker.h"
#include "battle/mobs/HeroMobController.h"
#include "framework/data/UserSaveData.h"
#include "matches/modes/PVPWaveController.h"
#include "platform/engine/GameObject.h"
#include "platform/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "presentation/world/SplineFollower.h"

namespace gatehold {

void PVPMode::OnCreated() {
    GameMode::OnCreated();
    for (auto* board : {mainCharacter.Get(), opponent.Get()})
        if (board)
            board->onMobReachGate.Add([this](CharacterController* b, MobController* m) { OnModReachGate(b, m); });
    if (mainCharacter) mainCharacter->onKillMob.Add([this](MobController* m) { OnCharacterKillMob(m); });
    if (opponent) opponent->onKillMob.Add([this](MobController* m) { OnOpponentKillMob(m); });
    // However a mob leaves a board during a boss fight (killed by anyone, at a gate), the fight
    // may be over: an egg reaching the gate after both bosses are gone must end it too.
    for (auto* board : {mainCharacter.Get(), opponent.Get()})
        if (board) board->onMobLeave.Add([this](CharacterController*, MobController*) { CheckBossFightOver(); });
    const GameConfig* config = GameConfig::Ins();
    ModeConfig = config ? &config->pvpMode : nullptr;
}

void PVPMode::Reset() {
    KillingBoss = false;
    BossLevel = 0;
    bossKilled = 0;
    bossMap.clear();
    OpponentKillCount = 0;
    if (mcGate) mcGate->Reset();
    if (opponentGate) opponentGate->Reset();
}

void PVPMode::SetUp() {
    // The asset may have been reloaded since the mode was made.
    if (const GameConfig* config = GameConfig::Ins()) ModeConfig = &config->pvpMode;
    GameMode::SetUp();
    ++generation_;
    KillingBoss = false;
    bossKilled = 0;
    OpponentKillCount = 0;
    platform::GameObject* guide = guidePath.Get();
    if (!guide) return;
    UserSaveData* save = UserSaveData::Ins();
    const bool show = save && save->guidePVPPath;
    guide->SetActive(show);
    if (!show) return;
    save->guidePVPPath = false;
    save->dirty = true;
    if (GameManager) GameManager->Executer.DelayRealtime(5, [ref = platform::Ref<platform::GameObject>(guide)] {
        if (ref) ref->SetActive(false);
    });
}

std::unique_ptr<WaveController> PVPMode::CreateWaveController(CharacterController& board) {
    return std::make_unique<PVPWaveController>(board);
}

void PVPMode::DoUpdate() {
    if (!SpawnMobEnabled) return;
    if (GameManager && GameManager->TimeOut <= platform::Time::time()) {
        SpawnMobEnabled = false;
        OnTimeOut();
        return;
    }
    GameMode::DoUpdate();
}

void PVPMode::StopGame() {
    ++generation_;
    KillingBoss = false;
    GameMode::StopGame();
}

void PVPMode::OnTimeOut() {
    if (MatchTrace::On()) MatchTrace::Line("period " + std::to_string(Periods) + " ends");
    if (!BossConfig) {
        // No boss row (a content error the check reports): the next period starts at once.
        platform::Log::Error("PVPMode: no boss was drawn, so the time-out starts no boss fight");
        SpawnMobEnabled = true;
        SetDuration(Duration);
        UpdateNextWave(true);
        return;
    }
    // Both boards hold still: heroes stop, mobs stop where they are.
    for (CharacterController* board : {mainCharacter.Get(), opponent.Get()}) {
        if (!board) continue;
        board->Pause();
        for (auto& mob : board->Mobs)
            if (MobController* m = mob.Get())
                if (SplineFollower* follower = m->Follower()) follower->Pause();
    }
    if (!GameManager) return;
    const int64_t generation = generation_;
    platform::Ref<PVPMode> self(this);
    GameManager->Executer.Delay(0.5, [self, generation] {
        if (!self || self->generation_ != generation) return;
        // The mobs are drawn back to the start of their path before the boss takes them in.
        for (CharacterController* board : {self->mainCharacter.Get(), self->opponent.Get()}) {
            if (!board || board->splines.empty() || !board->splines.front()) continue;
            const platform::Vector3 start = board->splines.front()->WorldPoint(0);
            for (auto& mob : board->Mobs)
                if (MobController* m = mob.Get()) platform::Tweens::Move(m->transform(), start, 1)->SetTarget(&m->gameObject());
        }
        if (self->GameManager) self->GameManager->Executer.Delay(1.0, [self, generation] {
            if (self && self->generation_ == generation) self->StartBossFight();
        });
    });
}

void PVPMode::StartBossFight() {
    // A match that ended meanwhile gets no boss.
    if (!Started || !BossConfig) return;
    ++BossLevel;
    auto it = bossMap.find(BossConfig->id);
    if (it == bossMap.end()) it = bossMap.emplace(BossConfig->id, BossData(*BossConfig)).first;
    BossData& kind = it->second;
    kind.wave = BossLevel;
    if (MatchTrace::On())
        MatchTrace::Line("boss fight " + std::to_string(BossLevel) + ": " + kind.bossConfig.name + " round " + std::to_string(BossLevel));
    bossKilled = 0;
    KillingBoss = true;
    for (CharacterController* board : {mainCharacter.Get(), opponent.Get()}) {
        if (!board) continue;
        // This board's own copy: its leftovers go into its boss alone.
        BossData fought = kind;
        BossController* boss = board->SpawnBoss(fought);
        if (boss && MatchTrace::On())
            MatchTrace::Line(std::string("spawn ") + MatchTrace::Side(*board) + " #" + std::to_string(boss->SpawnNumber) + " boss " +
                             fought.bossConfig.name + " round " + std::to_string(fought.wave) + " health " +
                             std::to_string(boss->MaxHeal) + " speed " + MatchTrace::Seconds(boss->BaseSpeed) + " added " +
                             std::to_string(fought.additionHeal));
        board->Resume();
    }
    GameBroker::Notify(GameBroker::Scope::Boss);
    // Neither boss came (a template that makes none): nothing would ever end the fight.
    CheckBossFightOver();
}

void PVPMode::CheckBossFightOver() {
    if (!KillingBoss || !Started) return;
    for (CharacterController* board : {mainCharacter.Get(), opponent.Get()})
        if (board && !board->Mobs.empty()) return;
    EndBossFight();
}

void PVPMode::EndBossFight() {
    KillingBoss = false;
    if (MatchTrace::On())
        MatchTrace::Line("boss fight " + std::to_string(BossLevel) + " over, " + std::to_string(bossKilled) + " bosses gone");
    if (!GameManager) return;
    const int64_t generation = generation_;
    platform::Ref<PVPMode> self(this);
    RandomBoss(1, [self, generation] {
        if (!self || self->generation_ != generation || !self->GameManager) return;
        self->GameManager->Executer.Delay(0.5, [self, generation] {
            if (!self || self->generation_ != generation || !self->Started) return;
            self->SpawnMobEnabled = true;
            self->SetDuration(self->Duration);
            self->UpdateNextWave(true);
        });
    });
}

void PVPMode::OnModReachGate(CharacterController* board, MobController* mob) {
    if (!board || !mob) return;
    const int32_t damage = mob->Data ? mob->Data->damage : 1;
    const bool boss = mob->Data && mob->Data->isBoss;
    const std::string name = MatchTrace::On() ? mob->DisplayName() : std::string();
    mob->Deactive();
    const int32_t before = board->Heart;
    if (MatchTrace::On())
        MatchTrace::Line(std::string("gate ") + MatchTrace::Side(*board) + " hit by " + (name.empty() ? "a mob" : name) +
                         ": hearts " + std::to_string(before) + " -> " + std::to_string(std::max(0, before - damage)));
    board->AddHeart(-damage);
    if (Started && boss) UpdateBossKilled(mob);
    CharacterGate* gate = board == mainCharacter.Get() ? mcGate.Get() : opponentGate.Get();
    if (gate) gate->PlayExploseWithoutSmoke();
    if (board == mainCharacter.Get()) {
        const GameConfig* config = GameConfig::Ins();
        GameManager::PlayCameraHitEffect(config ? config->hitEffectDuration : 0.5f);
    }
}

void PVPMode::OnCharacterKillMob(MobController* mob) {
    if (mainCharacter) ++mainCharacter->KillCount;
    if (KillingBoss) UpdateBossKilled(mob);
}

void PVPMode::OnOpponentKillMob(MobController* mob) {
    ++OpponentKillCount;
    if (KillingBoss) UpdateBossKilled(mob);
}

void PVPMode::UpdateBossKilled(MobController* mob) {
    if (mob && mob->Data && mob->Data->isBoss) ++bossKilled;
    CheckBossFightOver();
}

}  // namespace gatehold
