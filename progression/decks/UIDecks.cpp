/*
 * Ties the saved decks to their widgets and the tab strip to the deck in use. While enabled it
 * follows deck edits and redraws the widgets from the save data. A selected tab writes its index
 * to the save data and notifies kUsingDeck, which is how UIDeck3D learns of the switch.
 */
#include "progression/decks/UIDecks.h"

#include <algorithm>

#include "framework/data/UserSaveData.h"
#include "platform/engine/GameObject.h"
#include "progression/decks/HeroCards.h"
#include "progression/decks/UIDeck.h"

namespace gatehold {

const std::vector<UIDeck*>& UIDecks::Decks() {
    if (!found_) {
        found_ = true;
        for (UIDeck* deck : gameObject().GetComponentsInChildren<UIDeck>(true)) decks_.emplace_back(deck);
    }
    live_.clear();
    for (const auto& deck : decks_)
        if (deck) live_.push_back(deck.Get());
    return live_;
}

void UIDecks::OnCreated() {
    Decks();
    if (UITab* tab = GetComponent<UITab>()) {
        platform::Ref<UIDecks> self(this);
        tab->onTabSelected = [self](UITabLabel& label) {
            if (self) self->OnTabSelected(label);
        };
    }
}

void UIDecks::OnEnable() {
    UserSaveData* save = UserSaveData::Ins();
    if (UITab* tab = GetComponent<UITab>(); tab && save) tab->SelectTab(save->usingDeckIdx);
    // Follows kDeck alone: a change of the deck in use alters no deck's heroes, so the widgets
    // need no redraw for it.
    saveSub_.Subscribe(save, this, false, {UserSaveData::kDeck});
}

void UIDecks::OnDisable() { saveSub_.Unsubscribe(this); }

void UIDecks::OnDestroy() { saveSub_.Unsubscribe(this); }

void UIDecks::OnNotify(IObservable*, const Scopes&) {
    UserSaveData* save = UserSaveData::Ins();
    if (!save) return;
    const std::vector<UIDeck*>& decks = Decks();
    // Pairs widgets and saved decks by index and stops at the shorter list: 5 widgets and 3 decks
    // redraw 3 widgets.
    const size_t count = std::min(decks.size(), save->decks.size());
    for (size_t i = 0; i < count; ++i) decks[i]->SetHeroes(HeroCards::ByIds(save->decks[i].heroIds));
}

void UIDecks::OnTabSelected(UITabLabel& label) {
    UserSaveData* save = UserSaveData::Ins();
    if (!save) return;
    // Labels must stand in the order of save->decks: the third label has sibling index 2 and
    // selects decks[2].
    const int32_t index = label.gameObject().SiblingIndex();
    // Opening the switcher selects the tab of the deck in use again: that changes nothing to save.
    if (save->usingDeckIdx != index) {
        save->usingDeckIdx = index;
        save->dirty = true;
    }
    // Sent even when the index is unchanged, so followers refresh at each selection.
    save->Notify({UserSaveData::kUsingDeck});
}

}  // namespace gatehold
