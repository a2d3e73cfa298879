#pragma once
// The abstract match mode: its two boards and the timed wave schedule they share. Each board has
// a wave driver made by the mode; at every spawn tick each board gets a mob made from the OTHER
// board's current group. Driven by the play phase calling DoUpdate every frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/BossConfig.h"
#include "battle/GameConfigRows.h"
#include "battle/GameModeConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/waves/WaveController.h"
#include "platform/Event.h"
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class GameManager;

class GameMode : public platform::Component {
    GATEHOLD_TYPE(GameMode)
public:
    platform::ObjectRef<CharacterController> mainCharacter;
    platform::ObjectRef<CharacterController> opponent;
    platform::ObjectRef<platform::GameObject> guidePath;

    template <class V>
    void Visit(V& v) {
        v("mainCharacter", mainCharacter);
        v("opponent", opponent);
        v("guidePath", guidePath);
    }

    platform::Ref<gatehold::GameManager> GameManager;
    int32_t CurrentWave = 0;
    bool Started = false;
    int32_t NextWave = 0;
    int32_t GroupId = 0;
    float SpawnModTime = 0;
    float AdditionMobRatio = 0;
    float AdditionMobSpeed = 0;
    int32_t SpawnMobCount = 0;
    bool SpawnMiniBossEnabled = false;
    bool SpawnMobEnabled = false;
    float Duration = 0;
    // The groups of the current wave; those before MobGroupCursor have been started.
    std::vector<MobGroupConfig> MobGroups;
    size_t MobGroupCursor = 0;
    std::unique_ptr<WaveController> CharacterWaveController;
    std::unique_ptr<WaveController> OpponentWaveController;
    MobGroupConfig CurrentMobGroup;
    const gatehold::WaveConfig* WaveConfig = nullptr;
    const gatehold::BossConfig* BossConfig = nullptr;
    const GameModeConfig* ModeConfig = nullptr;
    // Timed periods begun in this match.
    int32_t Periods = 0;
    platform::Event<CharacterController*> onCharacterLose;

    bool MobGroupsEmpty() const { return MobGroupCursor >= MobGroups.size(); }

    virtual void SetUp();
    virtual std::unique_ptr<WaveController> CreateWaveController(CharacterController& board) = 0;
    virtual void StopGame();
    virtual void StartGame();
    virtual void DoUpdate();
    virtual void OnTimeOut() {}
    virtual void OnUpdateGroup() {}
    virtual void UpdatePostSpawnMob() {}
    virtual void UpdatePreSpawnMob() {}
    virtual void UpdateNextWave(bool noDelay);
    virtual void UpdateNextGroup();
    virtual void UpdateSpawnMob();

    // A new period of `duration` seconds of game time from now.
    void SetDuration(float duration);
    // After `delay` seconds, the boss roulette; `onDone` once a boss is chosen.
    void RandomBoss(float delay, std::function<void()> onDone);

protected:
    void OnCreated() override;
    void OnCharacterLose(CharacterController* board);

private:
    // "group G of wave N: ..." with what each board is really sent.
    void TraceGroup() const;
    // Waves started in a row without a single mob: content that would loop for ever.
    int32_t emptyWaves_ = 0;
};

}  // namespace gatehold
