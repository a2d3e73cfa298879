#pragma once
// What the bullet effects, timed effects, traps and abilities did in a match: per board, how
// often each fired and the damage it dealt. The `result:` line sums the firings by family,
// `gatehold play pvp --stats` prints every row, and while the trace listens each firing is a line
// of it.
#include <array>
#include <cstdint>
#include <string>

namespace gatehold {

class CharacterController;
class MobController;

enum class EffectKind : uint8_t {
    // Bullet effects.
    BulletPoison,
    BulletSlow,
    BulletSplash,
    BulletDamageChain,
    BulletArmorCrack,
    BulletDeath,
    BulletInfect,
    BulletNuclear,
    BulletTeleport,
    // Timed effects.
    Poison,
    Frost,
    Infect,
    ArmorCrack,
    // Traps.
    ThornTrap,
    InfectTrap,
    LandmineTrap,
    Obstacle,
    // Abilities.
    ASPDBuff,
    CritChanceBuff,
    GoldMiner,
    LandminePlaceMine,
    ThornThrowTrap,
    TransformSpeed,
    NuclearStarUp,
    ObstacleInstall,
    StackDamage,
    TransformAttack,
    Count
};

enum class EffectFamily : uint8_t { BulletEffect, TimedEffect, Trap, Ability };

constexpr size_t kEffectKinds = static_cast<size_t>(EffectKind::Count);

// The class name of the kind ("BulletPoison", "Frost", "ThornTrap", "GoldMiner", ...).
const char* EffectName(EffectKind kind);
EffectFamily FamilyOf(EffectKind kind);

struct EffectTally {
    int64_t firings = 0;
    int64_t damage = 0;
};

struct EffectTallies {
    std::array<EffectTally, kEffectKinds> rows{};

    void Reset() { rows.fill({}); }
    const EffectTally& operator[](EffectKind kind) const { return rows[static_cast<size_t>(kind)]; }
    EffectTally& operator[](EffectKind kind) { return rows[static_cast<size_t>(kind)]; }
    int64_t Firings(EffectFamily family) const;
};

class EffectLog {
public:
    EffectLog() = delete;

    // One firing of `kind` on `board`, by the hero of definition `heroId`, on `mob` when it acted
    // on one, with the damage it dealt (0 for those that deal none). A firing of nobody's board
    // is not counted. `text` replaces the trace's "damage N" when given (built by the caller only
    // while MatchTrace::On()).
    static void Fired(CharacterController* board, EffectKind kind, int32_t heroId, const MobController* mob, int64_t damage,
                      const std::string& text = {});
};

}  // namespace gatehold
