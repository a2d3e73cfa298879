/*
 * Turns a deck's hero ids into owned cards through the inventory, either to sum their power or to
 * list them. Both methods look the cards up again on each call and store nothing, so the result
 * follows the inventory and config of that moment.
 */
#include "framework/items/UserDeck.h"

#include <string>

#include "battle/GameConfig.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "platform/Log.h"

namespace gatehold {
namespace {

// A value without a listed name is shown as its number, so the warning still tells which rarity it
// was.
std::string RarityName(Rarity rarity) {
    for (const auto& [member, text] : platform::EnumNames<Rarity>::kValues)
        if (member == rarity) return text;
    return std::to_string(static_cast<int32_t>(rarity));
}

}  // namespace

float UserDeck::Power() const {
    const UserInventory* inventory = UserInventory::Ins();
    const GameConfig* config = GameConfig::Ins();
    float power = 0;
    // Terms are added in deck order because float addition can round differently in another order.
    // A factor of 1.5 with class 3 gives a term of 4.5.
    for (const int32_t id : heroIds) {
        const Hero* hero = inventory ? inventory->Find<Hero>(id) : nullptr;
        if (!hero) {
            platform::Log::Warning("Deck power: the deck's hero " + std::to_string(id) +
                                   " is not an owned hero card; it adds nothing");
            continue;
        }
        const Rarity rarity = hero->Rarity();
        const RarityConfig* row = config ? config->FindRarity(rarity) : nullptr;
        if (!row) {
            platform::Log::Warning("Deck power: the deck's hero " + std::to_string(id) + " has the rarity " +
                                   RarityName(rarity) + ", which has no row in " +
                                   GameConfig::ResourcePath() + "; it adds nothing");
            continue;
        }
        // Kept apart from the sum so that the product is rounded to float before it is added.
        const float term = row->powerFactor * static_cast<float>(hero->Class());
        power += term;
    }
    return power;
}

std::vector<Hero*> UserDeck::ToHeroes() const {
    const UserInventory* inventory = UserInventory::Ins();
    std::vector<Hero*> heroes;
    heroes.reserve(heroIds.size());
    // A null is pushed for a missing card, so index i of the result still matches heroIds[i].
    for (const int32_t id : heroIds) heroes.push_back(inventory ? inventory->Find<Hero>(id) : nullptr);
    return heroes;
}

}  // namespace gatehold
