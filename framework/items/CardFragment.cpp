/*
 * Links a stack of hero fragments to the hero's card in both directions, matching on the hero's
 * item detail id.
 */
#include "framework/items/CardFragment.h"

#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"

namespace gatehold {

const CardFragmentDetail& CardFragment::CardFragmentDetail() const {
    // A cached value without a Detail is looked up again on each call, so a detail that reaches
    // the asset later is still found.
    if (detail_.Id != DetailId() || !detail_.Detail) detail_ = gatehold::CardFragmentDetail(DetailId());
    return detail_;
}

Hero* CardFragment::Hero() const {
    const int32_t hero = CardFragmentDetail().HeroId();
    const UserInventory* inventory = Inventory() ? Inventory() : UserInventory::Ins();
    // Zero counts as a real id here; only a negative one, such as the -1 of a missing reference,
    // skips the search.
    return hero >= 0 && inventory ? inventory->Find<gatehold::Hero>(hero) : nullptr;
}

CardFragment* CardFragment::Of(const gatehold::Hero& hero) {
    UserInventory* inventory = hero.Inventory() ? hero.Inventory() : UserInventory::Ins();
    if (!inventory) return nullptr;
    for (CardFragment* fragment : inventory->FindAll<CardFragment>())
        if (fragment->CardFragmentDetail().HeroId() == hero.DetailId()) return fragment;
    return nullptr;
}

}  // namespace gatehold
