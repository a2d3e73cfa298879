/*
 * Resolves a fragment's item detail and follows its hero reference, either to the hero's authored
 * detail or to the player's card. The constructor keeps the id even when the lookup fails, and the
 * getters then fall back to defaults instead of reading through a null Detail.
 */
#include "framework/items/CardFragmentDetail.h"

#include "battle/HeroDetail.h"
#include "framework/items/Hero.h"
#include "framework/items/ItemAsset.h"
#include "framework/items/UserInventory.h"

namespace gatehold {

CardFragmentDetail::CardFragmentDetail(int32_t id) : Id(id) {
    const ItemAsset* asset = ItemAsset::Ins();
    Detail = asset ? asset->Find(id) : nullptr;
}

std::string CardFragmentDetail::Name() const { return Detail ? Detail->name : std::string(); }

SpriteRef CardFragmentDetail::Icon() const { return Detail ? Detail->icon : SpriteRef(); }

TemplateRef CardFragmentDetail::UITemplate() const { return Detail ? Detail->uiTemplate : TemplateRef(); }

int32_t CardFragmentDetail::HeroId() const {
    const ReferenceDetail* reference = Detail ? Detail->Reference(kHero) : nullptr;
    return reference ? reference->referenceId : -1;
}

gatehold::Hero* CardFragmentDetail::Hero() const {
    const int32_t hero = HeroId();
    const UserInventory* inventory = hero >= 0 ? UserInventory::Ins() : nullptr;
    return inventory ? inventory->Find<gatehold::Hero>(hero) : nullptr;
}

gatehold::Rarity CardFragmentDetail::Rarity() const {
    if (Detail && Detail->EnumByName(platform::EnumNames<gatehold::Rarity>::kTypeName)) return Detail->Type<gatehold::Rarity>();
    const ItemAsset* asset = ItemAsset::Ins();
    // With no rarity of its own, the fragment takes the one on the hero's item detail, so the
    // player need not own that hero. A HeroId of -1 skips the lookup and ends at Common.
    const ItemDetail* hero = asset && HeroId() >= 0 ? asset->Find(HeroId()) : nullptr;
    return hero ? HeroDetail(*hero).Rarity() : gatehold::Rarity::Common;
}

}  // namespace gatehold
