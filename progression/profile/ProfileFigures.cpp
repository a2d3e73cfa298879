/*
 * Gathers the profile's numbers from the stats, the inventory and the item settings into one
 * struct, and formats the win rate and hero count from it. Current() takes a snapshot; later
 * changes need another call.
 */
#include "progression/profile/ProfileFigures.h"

#include <algorithm>
#include <cmath>

#include "framework/data/UserProperty.h"
#include "framework/items/Hero.h"
#include "framework/items/ItemAsset.h"
#include "framework/items/UserInventory.h"

namespace gatehold {

ProfileFigures ProfileFigures::Current() {
    ProfileFigures figures;
    figures.wins = UserProperty::WinCount().AsInt();
    figures.losses = UserProperty::LoseCount().AsInt();
    figures.maxTrophy = UserProperty::MaxTrophy().AsInt();
    figures.maxCoopWave = UserProperty::MaxCoopWave().AsInt();
    if (UserInventory* inventory = UserInventory::Ins())
        figures.heroesOwned = static_cast<int32_t>(inventory->FindAll<Hero>([](const Hero& hero) { return hero.Amount() > 0; }).size());
    if (const ItemAsset* items = ItemAsset::Ins())
        figures.heroes = static_cast<int32_t>(items->FindByDefinition(std::string("Hero")).size());
    return figures;
}

std::string ProfileFigures::WinRate(int32_t wins, int32_t losses) {
    // Doubles keep the fraction in the division below, and clamping comes before the sum: 5 wins
    // and -3 losses count as 5 of 5, "100%".
    const double won = std::max(0, wins);
    const double played = won + std::max(0, losses);
    if (played <= 0) return "0%";
    return std::to_string(static_cast<int64_t>(std::round(won / played * 100))) + "%";
}

std::string ProfileFigures::HeroesText() const { return std::to_string(heroesOwned) + "/" + std::to_string(heroes); }

}  // namespace gatehold
