/*
 * Tallies what each kind of effect did on a board and, while the match trace is on, writes a line
 * per firing. Fired adds to the board's row for the kind, and Firings sums the rows of one family.
 * Names and families both depend on the order of EffectKind, so a new kind has to fit kNames and
 * the bounds in FamilyOf as well.
 */
#include "battle/match/EffectTally.h"

#include "battle/HeroDetail.h"
#include "battle/board/CharacterController.h"
#include "battle/match/MatchTrace.h"
#include "battle/mobs/MobController.h"
#include "platform/Math.h"

namespace gatehold {

namespace {
// Indexed by the kind's value. Too many names would not compile, but too few would leave null
// pointers at the end.
constexpr std::array<const char*, kEffectKinds> kNames{
    "BulletPoison", "BulletSlow",     "BulletSplash", "BulletDamageChain", "BulletArmorCrack",  "BulletDeath",    "BulletInfect",
    "BulletNuclear", "BulletTeleport", "Poison",      "Frost",             "Infect",            "ArmorCrack",     "ThornTrap",
    "InfectTrap",   "LandmineTrap",   "Obstacle",     "ASPDBuff",          "CritChanceBuff",    "GoldMiner",      "LandminePlaceMine",
    "ThornThrowTrap", "TransformSpeed", "NuclearStarUp", "ObstacleInstall", "StackDamage",      "TransformAttack"};

constexpr const char* kFamilyWords[] = {"effect", "timed", "trap", "ability"};
}  // namespace

const char* EffectName(EffectKind kind) {
    const auto i = static_cast<size_t>(kind);
    return i < kNames.size() ? kNames[i] : "?";
}

EffectFamily FamilyOf(EffectKind kind) {
    // Each bound is the first kind of the next family, so the tests must stay in ascending order:
    // Frost is not below Poison but is below ThornTrap, which makes it a TimedEffect.
    if (kind < EffectKind::Poison) return EffectFamily::BulletEffect;
    if (kind < EffectKind::ThornTrap) return EffectFamily::TimedEffect;
    if (kind < EffectKind::ASPDBuff) return EffectFamily::Trap;
    return EffectFamily::Ability;
}

int64_t EffectTallies::Firings(EffectFamily family) const {
    int64_t sum = 0;
    for (size_t i = 0; i < kEffectKinds; ++i)
        if (FamilyOf(static_cast<EffectKind>(i)) == family) sum = platform::math::AddSaturated(sum, rows[i].firings);
    return sum;
}

void EffectLog::Fired(CharacterController* board, EffectKind kind, int32_t heroId, const MobController* mob, int64_t damage,
                      const std::string& text) {
    if (!board) return;
    EffectTally& row = board->Tallies[kind];
    row.firings = platform::math::AddSaturated(row.firings, 1);
    row.damage = platform::math::AddSaturated(row.damage, damage);
    // The tally is already updated here, so turning the trace off saves only the text building.
    if (!MatchTrace::On()) return;
    std::string line = std::string(kFamilyWords[static_cast<int>(FamilyOf(kind))]) + " " + MatchTrace::Side(*board) + " " +
                       EffectName(kind) + " by " + HeroDetail(heroId).Name();
    if (mob) line += " on #" + std::to_string(mob->SpawnNumber);
    line += ": " + (text.empty() ? "damage " + std::to_string(damage) : text);
    MatchTrace::Line(line);
}

}  // namespace gatehold
