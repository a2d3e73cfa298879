#include "matches/modes/PVPMode.h"

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "battle/mobs/HeroMobController.h"
#include "framework/data/UserSaveData.h"
#include "matches/modes/PVPWaveController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold {

void PVPMode::OnCreated() {
    GameMode::OnCreated();
    for (auto* board : {mainCharacter.Get(), opponent.Get()})
        if (board)
            board->onMobReachGate.Add([this](CharacterController* b, MobController* m) { OnModReachGate(b, m); });
    if (mainCharacter) mainCharacter->onKillMob.Add([this](MobController* m) { OnCharacterKillMob(m); });
    if (opponent) opponent->onKillMob.Add([this](MobController* m) { OnOpponentKillMob(m); });
    const GameConfig* config = GameConfig::Ins();
    ModeConfig = config ? &config->pvpMode : nullptr;
}

void PVPMode::Reset() {
    KillingBoss = false;
    BossLevel = 0;
    OpponentKillCount = 0;
    if (mcGate) mcGate->Reset();
    if (opponentGate) opponentGate->Reset();
}

void PVPMode::SetUp() {
    // The asset may have been reloaded since the mode was made.
    if (const GameConfig* config = GameConfig::Ins()) ModeConfig = &config->pvpMode;
    GameMode::SetUp();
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

void PVPMode::OnTimeOut() {
    if (MatchTrace::On()) MatchTrace::Line("period " + std::to_string(Periods) + " ends");
    // The boss fight of a time-out comes with the bosses; until then the next period starts at
    // once, with the next wave and no spawn delay.
    SpawnMobEnabled = true;
    SetDuration(Duration);
    UpdateNextWave(true);
}

void PVPMode::OnModReachGate(CharacterController* board, MobController* mob) {
    if (!board || !mob) return;
    const int32_t damage = mob->Data ? mob->Data->damage : 1;
    const bool boss = mob->Data && mob->Data->isBoss;
    std::string name;
    if (MatchTrace::On())
        if (auto* heroMob = dynamic_cast<HeroMobController*>(mob); heroMob && heroMob->Model)
            name = heroMob->Model->Data.Detail.Name();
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
}

}  // namespace gatehold
