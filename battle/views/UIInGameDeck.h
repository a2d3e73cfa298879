#pragma once
// The deck bar: its hero cards, in child order, bound at each "Deck" to the local board's deck
// entries by index. Cards past the deck's length are unbound and hidden (a new player's deck of
// three leaves seven of ten cards without an entry).
#include <vector>

#include "battle/views/BrokerWidget.h"
#include "battle/views/UIIngameHero.h"

namespace gatehold {

class HeroData;

class UIInGameDeck : public BrokerWidget {
    GATEHOLD_TYPE(UIInGameDeck)
public:
    // The cards, found once, in child order.
    const std::vector<platform::Ref<UIIngameHero>>& Heroes();
    // Binds card i to heroes[i]; the rest are unbound and hidden.
    void SetDiceIds(const std::vector<HeroData>& heroes);
    // Cancels every card's pending level-up re-enable (the match is over).
    void CancelLevelUpRests();

protected:
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;

private:
    bool found_ = false;
    std::vector<platform::Ref<UIIngameHero>> heroes_;
};

}  // namespace gatehold
