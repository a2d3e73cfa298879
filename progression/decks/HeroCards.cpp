/*
 * Turns deck ids and rarities into what the card widgets draw, reading the inventory and the
 * tuning config afresh at each call. Missing singletons, rows or heroes give null entries, empty
 * sprites or empty text, so callers must accept those.
 */
#include "progression/decks/HeroCards.h"

#include <string>

#include "battle/GameConfig.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "progression/RarityConfig.h"

namespace gatehold::HeroCards {
namespace {
const RarityConfig* Row(Rarity rarity) {
    const GameConfig* config = GameConfig::Ins();
    return config ? config->FindRarity(rarity) : nullptr;
}
}  // namespace

std::vector<Hero*> ByIds(const std::vector<int32_t>& heroIds) {
    UserInventory* inventory = UserInventory::Ins();
    std::vector<Hero*> heroes;
    heroes.reserve(heroIds.size());
    // A null keeps the place: ids {7, 9} with no card for 9 give {hero 7, null}. UIDeck and
    // UIDeck3D match heroes to places by index.
    for (int32_t id : heroIds) heroes.push_back(inventory ? inventory->Find<Hero>(id) : nullptr);
    return heroes;
}

SpriteRef Border(Rarity rarity) {
    const RarityConfig* row = Row(rarity);
    return row ? row->border : SpriteRef{};
}

SpriteRef OnDeckBorder(Rarity rarity) {
    const RarityConfig* row = Row(rarity);
    return row ? row->onDeckBorder : SpriteRef{};
}

std::string ClassText(const Hero* hero) { return hero ? std::to_string(hero->Class()) : std::string(); }

}  // namespace gatehold::HeroCards
