#pragma once
// The Coop mode: the player's board and a recorded partner's defend one common gate. Each board
// has a private path; a mob at its end moves onto the shared path, where both boards' heroes
// can hit it, and the first mob to reach the end of the shared path ends the match. No hearts,
// no winner: the pair is judged by the wave reached and the card points earned. Mob health grows
// with every spawn and faster from wave to wave.
#include <cstdint>

#include "battle/GameModeConfig.h"
#include "battle/views/UICardPoint.h"
#include "matches/modes/BossFightMode.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/world/SplinePath.h"

namespace gatehold {

class HeroCoopMobData;
class MobController;

class CoopMode : public BossFightMode, public CoopCardPoints {
    GATEHOLD_TYPE(CoopMode)
public:
    platform::ObjectRef<SplinePath> sharedSpline;
    platform::ObjectRef<platform::GameObject> explosion;
    platform::ObjectRef<platform::GameObject> smoke;

    template <class V>
    void Visit(V& v) {
        GameMode::Visit(v);
        v("sharedSpline", sharedSpline);
        v("explosion", explosion);
        v("smoke", smoke);
    }

    // The health the first spawn of a match gets.
    static constexpr int32_t kStartHeal = 100;
    // What each new wave adds to the health growth per spawn.
    static constexpr int32_t kHealGrowthPerWave = 10;

    int32_t CardPoint = 0;
    int32_t CardAddValue = 1;
    const gatehold::CoopModeConfig* CoopModeConfig = nullptr;
    // The health of the next spawn, and what each spawn adds to it; both saturate at 32 bits.
    int32_t Heal = kStartHeal;
    int32_t AddHeal = 0;
    // The current group's data of each board's wave driver.
    HeroCoopMobData* MainCharacterMobData = nullptr;
    HeroCoopMobData* OpponentMobData = nullptr;

    // Every field back to its value before a match; the gate effects hidden.
    void Reset();
    void SetUp() override;
    std::unique_ptr<WaveController> CreateWaveController(CharacterController& board) override;
    void OnUpdateGroup() override;
    void UpdatePreSpawnMob() override;
    void UpdatePostSpawnMob() override;
    // The base step, then the health growth and the card points of the new wave.
    void UpdateNextWave(bool noDelay) override;

    // A mob at the end of a private path goes on along the shared path, fought by both boards; one
    // at the end of the shared path (the common gate) makes its board lose.
    void OnModReachGate(CharacterController* owner, MobController* mob) override;
    void UpdateKillingBoss(MobController* mob) { UpdateBossKilled(mob); }
    // The common gate's end-of-match effects.
    void PlayExplose();

    int32_t CardPointValue() const override { return CardPoint; }
    int32_t CardAddValueNow() const override { return CardAddValue; }

protected:
    void OnCreated() override;
    // Both boards fight the kind's one boss data, which keeps what their leftovers added.
    bool EachBoardOwnBossCopy() const override { return false; }
    float ResumeDelay() const override { return 1.0f; }
    const char* ModeName() const override { return "CoopMode"; }

private:
    // The asset's Coop settings, taken again (the asset may have been reloaded).
    void TakeConfig();
};

}  // namespace gatehold
