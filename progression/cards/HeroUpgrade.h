#pragma once
// A hero card's class step: what it costs, whether the player can take it now, and taking it.
// A step out of class c is the rarity's row reaching c + 1; past the last row the last row
// applies again, so a card has no top class. Taking a step is one change on disk: the coins, the
// class, the fragments, the player's "Crit Dmg" and the quest count are written together, so a
// kill at any write leaves all of it or none.
#include <cstdint>
#include <optional>
#include <string>

#include "progression/RarityConfig.h"

namespace gatehold {

class CardFragment;
class Hero;

enum class UpgradeRefusal {
    None,
    // The card is locked (or there is no card).
    NotOwned,
    // The card's rarity has no upgrade row.
    NoStep,
    CoinsShort,
    FragmentsShort,
};

struct UpgradeCheck {
    UpgradeRefusal refusal = UpgradeRefusal::NotOwned;
    // The step out of the card's class; none without one.
    const UpClassConfig* step = nullptr;
    int64_t fragments = 0;
    double coins = 0;

    bool Allowed() const { return refusal == UpgradeRefusal::None; }
    // The coins the player lacks for the step (0 when the coins cover it).
    double CoinsMissing() const;
};

// The card's numbers before a step, for the result's count-ups: the level-1 stats at the old
// class, "Crit Dmg", the fragments held and the fragments the step took.
struct UpgradeBefore {
    double attack = 0;
    double attackSpeed = 0;
    double heal = 0;
    double effect = 0;
    int32_t crit = 0;
    int64_t lastCard = 0;
    int64_t cardsSpent = 0;
};

class HeroUpgrade {
public:
    HeroUpgrade() = delete;

    // The analytics item type of both spends of a step.
    static constexpr const char* kItemType = "Upgrade_Hero";
    // The analytics currency of the fragments spent is this + the hero's name.
    static constexpr const char* kCardCurrencyPrefix = "Hero_Card_";
    // The cloud document's field that mirrors "Crit Dmg".
    static constexpr const char* kCriticalField = "Critical";

    // The step out of the card's class; none when its rarity has no row or no step.
    static const UpClassConfig* NextStep(const Hero& hero);
    // Whether the step can be taken now, in the order the upgrade button judges: a locked card,
    // then no step, then coins, then fragments. `fragment` may be none (no fragments held).
    static UpgradeCheck Check(const Hero* hero, const CardFragment* fragment);
    // Takes the step when Check allows it; none (nothing changed) otherwise. Also counts the
    // quest action, updates the cloud document's critical damage, tells the deck views and
    // reports both spends.
    static std::optional<UpgradeBefore> Apply(Hero& hero, CardFragment& fragment);
};

}  // namespace gatehold
