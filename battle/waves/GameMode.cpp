/*
 * Runs the wave schedule of a match for up to two boards. SetUp clears the counters and makes the
 * wave drivers, StartGame opens the first wave, and DoUpdate then checks the time-out and spawns
 * when a tick is due. When a group's count runs out, UpdateSpawnMob moves on to the next group or
 * wave, so the three steps share GroupId, MobGroupCursor, SpawnMobCount and SpawnModTime.
 * ModeConfig has to be set before StartGame, or no wave row is found.
 */
#include "battle/waves/GameMode.h"

#include <string>

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/dialogs/RandomBossDialog.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/engine/Time.h"

namespace gatehold {

void GameMode::OnCreated() {
    for (auto* board : {mainCharacter.Get(), opponent.Get()})
        if (board) board->onLose.Add([this](CharacterController* loser) { OnCharacterLose(loser); });
}

void GameMode::OnCharacterLose(CharacterController* board) { onCharacterLose.Invoke(board); }

void GameMode::SetUp() {
    Started = false;
    CurrentWave = 0;
    NextWave = 0;
    GroupId = 0;
    AdditionMobRatio = 0;
    AdditionMobSpeed = 0;
    SpawnMiniBossEnabled = false;
    WaveConfig = nullptr;
    MobGroups.clear();
    MobGroupCursor = 0;
    SpawnMobCount = 0;
    Periods = 0;
    emptyWaves_ = 0;
    // New drivers start again at BossID 1 with no extra mini-boss health, so nothing of an earlier
    // match carries over. A board that is not set gets no driver.
    CharacterWaveController = mainCharacter ? CreateWaveController(*mainCharacter) : nullptr;
    OpponentWaveController = opponent ? CreateWaveController(*opponent) : nullptr;
    if (mainCharacter) mainCharacter->Prepare();
    if (opponent) opponent->Prepare();
    GameBroker::Notify(GameBroker::Scope::Wave);
}

void GameMode::StopGame() {
    Started = false;
    if (mainCharacter) mainCharacter->Stop();
    if (opponent) opponent->Stop();
    SpawnMiniBossEnabled = false;
    SpawnMobEnabled = false;
}

void GameMode::StartGame() {
    Started = true;
    SpawnMobEnabled = true;
    if (mainCharacter) mainCharacter->StartPlay();
    if (opponent) opponent->StartPlay();
    // NextWave is 0 after SetUp, so this opens wave 1, after both boards have been started.
    UpdateNextWave(false);
}

void GameMode::SetDuration(float duration) {
    Duration = duration;
    ++Periods;
    // The end is counted from now: time left over from the period before is dropped, not added.
    if (GameManager) GameManager->TimeOut = platform::Time::time() + duration;
    if (MatchTrace::On())
        MatchTrace::Line("period " + std::to_string(Periods) + " starts, " + MatchTrace::Seconds(duration) + " s");
    GameBroker::Notify(GameBroker::Scope::Time);
}

void GameMode::RandomBoss(float delay, std::function<void()> onDone) {
    if (!GameManager) return;
    // The mode may be gone by the time the delay has passed or the dialog hides, so each callback
    // tests this reference before it touches the mode.
    platform::Ref<GameMode> self(this);
    GameManager->Executer.Delay(delay, [self, onDone = std::move(onDone)] {
        if (!self) return;
        auto chosen = [self, onDone](const gatehold::BossConfig* pick) {
            if (!self) return;
            self->BossConfig = pick;
            if (MatchTrace::On())
                MatchTrace::Line(pick ? "roulette picks " + pick->name : std::string("roulette picks no boss: the boss table is empty"));
            GameBroker::Notify(GameBroker::Scope::Boss);
            if (onDone) onDone();
        };
        if (RandomBossDialog* dialog = RandomBossDialog::Show()) {
            platform::Ref<RandomBossDialog> shown(dialog);
            // The choice is read when the dialog hides; if the dialog no longer exists then, the
            // pick is null and onDone still runs.
            dialog->onHide = [chosen, shown] { chosen(shown ? shown->BossConfig() : nullptr); };
            return;
        }
        // Without the dialog the draw is made as it would make it, so the match goes on.
        platform::Log::Error("GameMode: no boss roulette to show; the boss is drawn without it");
        const GameConfig* config = GameConfig::Ins();
        const size_t rows = config ? config->bossConfigs.size() : 0;
        // Pick takes the previous boss as a row index, so the stored pointer is looked up by
        // address; it stays empty when no boss was chosen before.
        std::optional<size_t> previous;
        for (size_t i = 0; i < rows; ++i)
            if (&config->bossConfigs[i] == self->BossConfig) previous = i;
        const std::optional<size_t> pick = RandomBossDialog::Pick(rows, previous, platform::Random::Default());
        chosen(pick ? &config->bossConfigs[*pick] : nullptr);
    });
}

void GameMode::DoUpdate() {
    if (!SpawnMobEnabled) return;
    if (GameManager && GameManager->TimeOut <= platform::Time::time()) {
        // Cleared before the hook, so that one time-out is not reported again next frame and
        // OnTimeOut can turn spawning back on for a new period.
        SpawnMobEnabled = false;
        OnTimeOut();
    }
    UpdateSpawnMob();
}

void GameMode::UpdateNextWave(bool noDelay) {
    ++NextWave;
    GroupId = 0;
    // Tests the wave being left, so it has to run before WaveConfig is replaced. The additions
    // grow each time a wave played from the table's last row ends: with an additionMobRatio of
    // 0.2, the first such end gives 0.2 and the second 0.4.
    if (ModeConfig && WaveConfig && !ModeConfig->waves.empty() && WaveConfig == &ModeConfig->waves.back()) {
        AdditionMobRatio += ModeConfig->additionMobRatio;
        AdditionMobSpeed += ModeConfig->additionMobSpeed;
    }
    WaveConfig = ModeConfig ? ModeConfig->FindWave(NextWave) : nullptr;
    CurrentWave = NextWave;
    SpawnMobCount = 0;
    MobGroupCursor = 0;
    MobGroups.clear();
    if (!WaveConfig) {
        // A settings error the content check reports; the period runs out without spawns.
        platform::Log::Error("Wave " + std::to_string(NextWave) + " has no row: no mob spawns until the time-out");
        GameBroker::Notify(GameBroker::Scope::Wave);
        return;
    }
    MobGroups.assign(WaveConfig->mobGroups.begin(), WaveConfig->mobGroups.end());
    // The drivers prepare their group data here, before UpdateNextGroup below asks them to select
    // a group.
    if (CharacterWaveController) CharacterWaveController->UpdateWave(*this, NextWave);
    if (OpponentWaveController) OpponentWaveController->UpdateWave(*this, NextWave);
    SpawnModTime = platform::Time::time() + (noDelay ? 0 : WaveConfig->spawnDelay);
    if (MatchTrace::On())
        MatchTrace::Line("wave " + std::to_string(CurrentWave) + " starts, " + std::to_string(MobGroups.size()) +
                         " groups, first spawn at " + MatchTrace::Seconds(SpawnModTime) + " s");
    GameBroker::Notify(GameBroker::Scope::Wave);
    if (ModeConfig && CurrentWave > 0) {
        const int32_t from = ModeConfig->spawnMiniBossFromWave;
        const int32_t per = ModeConfig->spawnMiniBossPerWave;
        // A per of 0 means the one wave `from`, and is tested first because a remainder by 0 is
        // undefined.
        if (per == 0 ? CurrentWave == from : (CurrentWave - from) % per == 0) SpawnMiniBossEnabled = true;
    }
    UpdateNextGroup();
}

// Starts the next group that has mobs, passing over groups with an amount of 0 or less. GroupId
// counts those too, so it stays the group's place in the row: amounts 0, 0, 4 start group 3. If
// the row ends without a mob, the next wave is started from here, which calls this method again.
void GameMode::UpdateNextGroup() {
    for (;;) {
        ++GroupId;
        if (MobGroupsEmpty()) {
            // A wave row without groups: refused by the content check, skipped here.
            platform::Log::Error("Wave " + std::to_string(CurrentWave) + ": List is empty! The wave is skipped");
            SpawnMobCount = 0;
            return;
        }
        CurrentMobGroup = MobGroups[MobGroupCursor++];
        if (CurrentMobGroup.amount > 0) break;
        if (MobGroupsEmpty()) {
            // Every wave row empty would start waves for ever within one frame.
            const auto limit = static_cast<int32_t>(ModeConfig ? ModeConfig->waves.size() : 0) + 1;
            // With 3 wave rows the limit is 4, so the fifth empty wave in a row ends the
            // recursion.
            if (++emptyWaves_ > limit) {
                platform::Log::Error("Every wave's groups are empty: no mob spawns until the time-out");
                SpawnMobCount = 0;
                return;
            }
            UpdateNextWave(false);
            return;
        }
    }
    // A group with mobs was found, so the run of empty waves is broken.
    emptyWaves_ = 0;
    if (CharacterWaveController) CharacterWaveController->SetCurrentGroup(GroupId);
    if (OpponentWaveController) OpponentWaveController->SetCurrentGroup(GroupId);
    OnUpdateGroup();
    const float amount = static_cast<float>(CurrentMobGroup.amount);
    // The ratio is a share on top of the amount: 10 mobs with a ratio of 0.2 make 12.
    SpawnMobCount = platform::math::RoundToInt(AdditionMobRatio * amount + amount);
    if (MatchTrace::On()) TraceGroup();
}

void GameMode::TraceGroup() const {
    // Each board meets copies of the other's line-up: a line-up without the group's hero sends
    // nothing to the other board, and the line says so rather than a count nobody meets.
    const bool both = CharacterWaveController && OpponentWaveController;
    // The sides cross over: what reaches the local board comes from the opponent's driver.
    const bool toLocal = both && OpponentWaveController->CurrentMobData;
    const bool toOpponent = both && CharacterWaveController->CurrentMobData;
    const std::string g = std::to_string(GroupId);
    const std::string mobs = std::to_string(SpawnMobCount) + " mobs";
    std::string what;
    if (toLocal && toOpponent)
        what = mobs;
    else if (toLocal)
        what = mobs + " to local, none to opponent (no hero " + g + " in the local line-up)";
    else if (toOpponent)
        what = mobs + " to opponent, none to local (no hero " + g + " in the opponent line-up)";
    else
        what = "none sent (no hero " + g + " in either line-up)";
    MatchTrace::Line("group " + g + " of wave " + std::to_string(CurrentWave) + ": " + what);
}

void GameMode::UpdateSpawnMob() {
    if (SpawnMobCount <= 0 || SpawnModTime > platform::Time::time() || !WaveConfig) return;
    // Counted from the planned time and not from now, so late frames do not slow the schedule: a
    // tick due at 10.0 and run at 10.2 with an interval of 0.5 is followed by one at 10.5.
    SpawnModTime += WaveConfig->spawnInterval;
    // The mini-bosses take a whole tick without lowering SpawnMobCount, so the group still gets
    // its full count, one interval later.
    if (SpawnMiniBossEnabled) {
        if (CharacterWaveController) CharacterWaveController->SpawnMiniBoss(*this);
        if (OpponentWaveController) OpponentWaveController->SpawnMiniBoss(*this);
        SpawnMiniBossEnabled = false;
        return;
    }
    UpdatePreSpawnMob();
    if (CharacterWaveController && OpponentWaveController) {
        // Each board spawns from the other driver's data, so both drivers are needed.
        CharacterWaveController->SpawnHeroMob(OpponentWaveController->CurrentMobData);
        OpponentWaveController->SpawnHeroMob(CharacterWaveController->CurrentMobData);
    }
    UpdatePostSpawnMob();
    // One count covers both boards and drops even when a side had nothing to send, which keeps the
    // two on the same group.
    if (--SpawnMobCount > 0) return;
    if (MobGroupsEmpty())
        UpdateNextWave(false);
    else
        UpdateNextGroup();
}

}  // namespace gatehold
