#include "progression/decks/HeroCards.h"

#include <string>

#include "battle/GameConfig.h"
#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "progression/RarityConfig.h"

namespace gatehold::HeroCards {
namespace {
constexpr const char* kHeroReference = "Hero";

const RarityConfig* Row(Rarity rarity) {
    const GameConfig* config = GameConfig::Ins();
    return config ? config->FindRarity(rarity) : nullptr;
}
}  // namespace

Hero* Of(const CardFragment& fragment) {
    const ReferenceDetail* reference = fragment.Reference(kHeroReference);
    UserInventory* inventory = UserInventory::Ins();
    return reference && inventory ? inventory->Find<Hero>(reference->referenceId) : nullptr;
}

std::vector<Hero*> ByIds(const std::vector<int32_t>& heroIds) {
    UserInventory* inventory = UserInventory::Ins();
    std::vector<Hero*> heroes;
    heroes.reserve(heroIds.size());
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

std::string RarityName(Rarity rarity) {
    for (const auto& [value, name] : platform::EnumNames<Rarity>::kValues)
        if (value == rarity) return name;
    return {};
}

std::string ClassText(const Hero* hero) { return hero ? std::to_string(hero->Class()) : std::string(); }

}  // namespace gatehold::HeroCards
