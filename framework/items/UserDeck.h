#pragma once
// One deck of hero cards: the hero item detail ids in deck order.
#include <cstdint>
#include <utility>
#include <vector>

namespace gatehold {

class Hero;

class UserDeck {
public:
    std::vector<int32_t> heroIds;

    UserDeck() = default;
    explicit UserDeck(std::vector<int32_t> ids) : heroIds(std::move(ids)) {}

    // The sum over the deck of its rarity's powerFactor times the card's class, in single
    // precision and deck order, as every deck power compared with it was computed. A card the
    // player does not own, or whose rarity has no row, adds nothing (with a warning).
    float Power() const;
    // The owned Hero of each id, in deck order; none where the player owns no such hero.
    std::vector<Hero*> ToHeroes() const;

    template <class V>
    void Visit(V& v) {
        v("heroIds", heroIds);
    }
};

}  // namespace gatehold
