#pragma once
// A card fragment's item detail as a value: its id and the detail, with what the card screens
// read of it. Made from an id (looked up in the item asset) or from a detail; a detail that is
// gone answers empty texts, no hero and the first rarity.
#include <cstdint>
#include <string>

#include "battle/Rarity.h"
#include "framework/items/ItemDetail.h"
#include "framework/util/SpriteRef.h"
#include "framework/util/TemplateRef.h"

namespace gatehold {

class Hero;

class CardFragmentDetail {
public:
    // The reference column naming the hero card whose fragments these are.
    static constexpr const char* kHero = "Hero";

    int32_t Id = -1;
    const ItemDetail* Detail = nullptr;

    CardFragmentDetail() = default;
    explicit CardFragmentDetail(int32_t id);
    explicit CardFragmentDetail(const ItemDetail& detail) : Id(detail.id), Detail(&detail) {}

    std::string Name() const;
    SpriteRef Icon() const;
    TemplateRef UITemplate() const;
    // The id of the hero card's item detail; -1 without the reference.
    int32_t HeroId() const;
    // The player's card of that hero; none when the reference, the card or the inventory is missing.
    gatehold::Hero* Hero() const;
    // The detail's own rarity when it names one, else its hero's (fragments of the shipped
    // content carry none of their own), else Common.
    gatehold::Rarity Rarity() const;
};

}  // namespace gatehold
