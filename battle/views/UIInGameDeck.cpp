/*
 * Spreads the local board's deck over the child cards. A "Deck" notification rebinds each card by
 * index, after which the cards follow the hub on their own; the end of a match just stops their
 * pending timers.
 */
#include "battle/views/UIInGameDeck.h"

#include <algorithm>

#include "battle/HeroData.h"
#include "battle/views/WidgetParts.h"

namespace gatehold {

const Scopes& UIInGameDeck::ObservedScopes() const {
    static const Scopes kScopes{"Deck", "Game-End"};
    return kScopes;
}

const std::vector<platform::Ref<UIIngameHero>>& UIInGameDeck::Heroes() {
    if (!found_) {
        found_ = true;
        for (UIIngameHero* hero : gameObject().GetComponentsInChildren<UIIngameHero>(true)) heroes_.emplace_back(hero);
    }
    return heroes_;
}

void UIInGameDeck::SetDiceIds(const std::vector<HeroData>& heroes) {
    const auto& cards = Heroes();
    for (size_t i = 0; i < cards.size(); ++i) {
        UIIngameHero* card = cards[i].Get();
        if (!card) continue;
        if (i < heroes.size()) {
            // Activated before binding, because SetData subscribes at once only on an active card.
            card->gameObject().SetActive(true);
            card->SetData(heroes[i]);
        } else {
            // Unbound first, so a card that is activated again later follows nothing until it gets
            // new data.
            card->Unbind();
            card->gameObject().SetActive(false);
        }
    }
}

void UIInGameDeck::CancelLevelUpRests() {
    for (auto& card : Heroes())
        if (card) card->CancelLevelUpRest();
}

void UIInGameDeck::Redraw(GameManager& manager, const Scopes& scopes) {
    // A notification naming both scopes still binds the deck; "Game-End" alone leaves the bindings
    // as they are.
    const bool deck = std::find(scopes.begin(), scopes.end(), "Deck") != scopes.end();
    const bool end = std::find(scopes.begin(), scopes.end(), "Game-End") != scopes.end();
    // At the end of a match no button comes back on by itself.
    if (end && !deck) {
        CancelLevelUpRests();
        return;
    }
    if (CharacterController* board = hud::LocalBoard(manager)) SetDiceIds(board->HeroDeckDatas);
}

}  // namespace gatehold
