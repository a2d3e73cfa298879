/*
 * Keeps the tab's dot in step with the collection by two routes: callbacks from the card
 * inventory, which can light it at once, and inventory notifications, which recompute it from the
 * unlocked cells. The callbacks are installed at creation; the subscription lasts from enable to
 * disable. In this class only OnNotify can turn the dot off.
 */
#include "progression/decks/UIHeroTabLabel.h"

#include "framework/items/UserInventory.h"
#include "progression/decks/UICard.h"
#include "progression/decks/UICardInventory.h"

namespace gatehold {

void UIHeroTabLabel::OnCreated() {
    UITabLabel::OnCreated();
    UICardInventory* collection = cardInventory.Get();
    if (!collection) return;
    // The callbacks can run long after this method returns, so they hold a Ref and test it before
    // each use.
    platform::Ref<UIHeroTabLabel> self(this);
    collection->onHaveCardUpgrade = [self](UICard& card) {
        if (self) self->OnHaveCardUpgrade(card);
    };
    collection->onNewCardUnlocked = [self](UICard& card, bool isNew) {
        if (self) self->OnNewCardUnlocked(card, isNew);
    };
}

void UIHeroTabLabel::OnEnable() {
    UITabLabel::OnEnable();
    // No scope: every inventory change, after the cells that watch that item.
    inventorySub_.Subscribe(UserInventory::Ins(), this, false, {});
}

void UIHeroTabLabel::OnDisable() {
    inventorySub_.Unsubscribe(this);
    UITabLabel::OnDisable();
}

void UIHeroTabLabel::OnDestroy() {
    inventorySub_.Unsubscribe(this);
    UITabLabel::OnDestroy();
}

void UIHeroTabLabel::Show(bool shown) {
    if (platform::GameObject* dot = notify.Get()) dot->SetActive(shown);
}

void UIHeroTabLabel::OnHaveCardUpgrade(UICard&) { Show(true); }

void UIHeroTabLabel::OnNewCardUnlocked(UICard&, bool isNew) {
    if (isNew) {
        Show(true);
        return;
    }
    // A card that is not new settles nothing, since another cell may still be waiting, so the
    // whole collection is scanned again. OnNotify ignores both arguments.
    OnNotify(nullptr, {});
}

void UIHeroTabLabel::OnNotify(IObservable*, const Scopes&) {
    bool waiting = false;
    if (const UICardInventory* collection = cardInventory.Get())
        for (const UICard* cell : collection->UnlockedCards())
            if (cell->CanUpgrade() || cell->NewCard()) waiting = true;
    Show(waiting);
}

}  // namespace gatehold
