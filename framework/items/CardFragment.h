#pragma once
// The player's fragments of one hero's card; the detail's "Hero" reference names the hero. The
// amount is the fragments held: they unlock a locked hero and, with coins, raise an owned card's
// class. It saves nothing beyond the item's members, but is saved under its own class name.
#include <string>

#include "battle/Rarity.h"
#include "framework/items/CardFragmentDetail.h"
#include "framework/items/Item.h"
#include "framework/util/SpriteRef.h"

namespace gatehold {

class Hero;

class CardFragment : public Item {
public:
    GATEHOLD_SAVE_CLASS(CardFragment)

    static constexpr const char* kHero = gatehold::CardFragmentDetail::kHero;

    CardFragment() = default;

    // The detail as a value, made again when the item's detail id has changed.
    const gatehold::CardFragmentDetail& CardFragmentDetail() const;
    // The card of the fragments' hero in the same inventory; none when the reference or the card
    // is missing.
    gatehold::Hero* Hero() const;
    gatehold::Rarity Rarity() const { return CardFragmentDetail().Rarity(); }
    std::string Name() const { return CardFragmentDetail().Name(); }
    SpriteRef Icon() const { return CardFragmentDetail().Icon(); }

    // The fragments of `hero` in its inventory (the first whose reference names it); none when
    // the hero has none.
    static CardFragment* Of(const gatehold::Hero& hero);

    template <class V>
    void Visit(V& v) {
        Item::Visit(v);
    }

private:
    // Not saved.
    mutable gatehold::CardFragmentDetail detail_;
};

}  // namespace gatehold
