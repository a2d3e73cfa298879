#pragma once
// The Coop mode: the player's board and a recorded partner's defend one common gate. Each board
// has a private path; a mob at its end moves onto the shared path, where both boards' heroes
// can hit it, and the first mob to reach the end of the shared path ends the match. No hearts,
// no winner: the pair is judged by the wave reached and the card points earned. Mob health grows
// with every spawn and faster from wave to wave.
#include <cstdint>
#include <map>

#include "battle/GameModeConfig.h"
#include "battle/bosses/BossData.h"
#include "battle/views/UICardPoint.h"
#include "battle/waves/GameMode.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/world/SplinePath.h"

namespace gatehold {

class HeroCoopMobData;
class MobController;

class CoopMode : public GameMode, public CoopCardPoints {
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

    int32_t CardPoint = 0;
    int32_t CardAddValue = 1;
    const gatehold::CoopModeConfig* CoopModeConfig = nullptr;
    int32_t Heal = 100;
    int32_t AddHeal = 0;
    HeroCoopMobData* MainCharacterMobData = nullptr;
    HeroCoopMobData* OpponentMobData = nullptr;
    bool KillingBoss = false;
    int32_t BossLevel = 0;
    std::map<int32_t, BossData> bossMap;
    int32_t bossKilled = 0;
    // Mobs the partner board's heroes killed in this match (the local board counts its own).
    int32_t OpponentKillCount = 0;

    // Every field back to its value before a match; the gate effects hidden.
    void Reset();
    std::unique_ptr<WaveController> CreateWaveController(CharacterController& board) override;

    int32_t CardPointValue() const override { return CardPoint; }
    int32_t CardAddValueNow() const override { return CardAddValue; }

protected:
    void OnCreated() override;
};

}  // namespace gatehold
