/*
 * Ties a hero card to its definition and falls back to the definition's class when the card has
 * none.
 */
#include "framework/items/Hero.h"

namespace gatehold {

void Hero::Init(const ItemDetail& detail) {
    Item::Init(detail);
    heroDetail_ = gatehold::HeroDetail();
}

const gatehold::HeroDetail& Hero::HeroDetail() const {
    // An Id of 0 is never taken as cached, whatever the card's detailId.
    if (heroDetail_.Id == 0 || heroDetail_.Id != detailId || !heroDetail_.Detail)
        heroDetail_ = gatehold::HeroDetail(detailId);
    return heroDetail_;
}

int32_t Hero::Class() const {
    auto it = stats.find(kClass);
    return it != stats.end() ? it->second.ToInt() : HeroDetail().Class();
}

void Hero::SetClass(int32_t value) { SetStat(kClass, StatValue(value)); }

}  // namespace gatehold
