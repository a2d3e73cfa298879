/*
 * Builds the collection once, on creation, by pairing fragment definitions with the inventory's
 * heroes and handing each pair to a card cell. Cells already in the layout are used first, then
 * copies are added, with both kinds tracked in vectors of Refs. The cells' callbacks are passed on
 * through this object's own two callbacks. Each time it is enabled, it decides again whether the
 * locked section shows, from the active state of the locked cells.
 */
#include "progression/decks/UICardInventory.h"

#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/ItemAsset.h"
#include "framework/items/UserInventory.h"
#include "platform/Log.h"
#include "platform/engine/Resources.h"
#include "progression/decks/HeroCards.h"
#include "progression/decks/UICard.h"
#include "progression/decks/UILockedCard.h"

namespace gatehold {
namespace {
constexpr const char* kFragmentDefinition = "Card Fragment";

template <class T>
std::vector<T*> Live(const std::vector<platform::Ref<T>>& cells) {
    // Gone cells are skipped, so an index in the result can differ from the index in the stored
    // vector.
    std::vector<T*> out;
    for (const auto& cell : cells)
        if (cell) out.push_back(cell.Get());
    return out;
}

// A copy of the container's first cell of kind T, added under it; none without a first cell.
template <class T>
T* CopyFirst(const std::vector<platform::Ref<T>>& cells, platform::GameObject& container) {
    // If the first cell is gone no copy is made, even when later cells are still alive.
    T* first = cells.empty() ? nullptr : cells.front().Get();
    if (!first) return nullptr;
    platform::GameObject* copy = platform::Resources::Instantiate(&first->gameObject(), &container);
    return copy ? copy->GetComponent<T>() : nullptr;
}
}  // namespace

void UICardInventory::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "unlockedContainer", unlockedContainer);
    Need(missing, "lockedContainer", lockedContainer);
}

std::vector<UICard*> UICardInventory::UnlockedCards() const { return Live(unlockedCards_); }
std::vector<UILockedCard*> UICardInventory::LockedCards() const { return Live(lockedCards_); }

void UICardInventory::OnCreated() { Build(); }

void UICardInventory::OnEnable() {
    platform::GameObject* section = lockedNode.Get();
    platform::GameObject* container = lockedContainer.Get();
    if (!section || !container) return;
    bool anyLocked = false;
    // Looks at the container's direct children and their own active flags, so a hidden locked cell
    // does not keep the section open.
    for (const platform::GameObject* child : container->Children())
        if (child->ActiveSelf() && child->GetComponent<UILockedCard>()) anyLocked = true;
    section->SetActive(anyLocked);
}

void UICardInventory::Build() {
    // The layout's cells are collected before any copy is made, including inactive ones, so
    // indexes below the layout's count refer to them.
    if (platform::GameObject* container = unlockedContainer.Get())
        for (UICard* cell : container->GetComponentsInChildren<UICard>(true)) unlockedCards_.emplace_back(cell);
    if (platform::GameObject* container = lockedContainer.Get())
        for (UILockedCard* cell : container->GetComponentsInChildren<UILockedCard>(true)) {
            lockedCards_.emplace_back(cell);
            // Hidden before heroes are assigned, so a layout cell left without a hero does not
            // count as active in OnEnable.
            cell->gameObject().SetActive(false);
        }
    const ItemAsset* asset = ItemAsset::Ins();
    UserInventory* inventory = UserInventory::Ins();
    if (!asset || !inventory) return;
    size_t index = 0;
    for (const ItemDetail* detail : asset->FindByDefinition(std::string(kFragmentDefinition))) {
        CardFragment* fragment = inventory->Find<CardFragment>(detail->id);
        Hero* hero = fragment ? fragment->Hero() : nullptr;
        if (!hero) {
            platform::Log::Warning("UICardInventory: the fragment " + detail->name +
                                   " has no hero card in the inventory; the collection ends before it");
            // Cells filled so far stay. If the third definition has no hero, index is 2, and the
            // closing loop hides the cells from 2 on.
            break;
        }
        UICard* cell = CardAt(index++);
        if (!cell) {
            platform::Log::Error("UICardInventory: '" + gameObject().Name() + "' has no card cell to show heroes in");
            break;
        }
        // The cells hold these callbacks, so they capture a Ref and do nothing once the collection
        // is gone.
        platform::Ref<UICardInventory> self(this);
        cell->onCanUpgrade = [self](UICard& card) {
            if (self) self->OnCanUpgradeHero(card);
        };
        cell->onNewUnlocked = [self](UICard& card, bool isNew) {
            if (self) self->OnNewCardUnlocked(card, isNew);
        };
        // Comes after the callbacks are set, so a notification that follows from the subscription
        // finds them in place.
        cell->SetData(hero, fragment);
        // Both amounts must be zero: a hero with 0 cards but 3 fragments takes no locked cell. The
        // card cell is assigned in either case, so it can appear when the hero is unlocked later.
        if (hero->Amount() == 0 && fragment->Amount() == 0)
            if (UILockedCard* locked = NextLocked()) locked->SetData(hero, fragment);
    }
    // Cells of the layout beyond the heroes there are show no one.
    for (size_t rest = index; rest < unlockedCards_.size(); ++rest)
        if (UICard* cell = unlockedCards_[rest].Get()) cell->gameObject().SetActive(false);
}

UICard* UICardInventory::CardAt(size_t index) {
    // Build asks for indexes in rising order without gaps, so the first one past the end equals
    // the vector's size and the appended copy lands on it: with 3 layout cells, index 3 becomes
    // entry 3. A null result makes Build stop.
    if (index < unlockedCards_.size()) return unlockedCards_[index].Get();
    platform::GameObject* container = unlockedContainer.Get();
    UICard* copy = container ? CopyFirst(unlockedCards_, *container) : nullptr;
    if (copy) unlockedCards_.emplace_back(copy);
    return copy;
}

UILockedCard* UICardInventory::NextLocked() {
    // lockedUsed_ counts the cells handed out, so no cell is given to two heroes.
    if (lockedUsed_ < lockedCards_.size()) return lockedCards_[lockedUsed_++].Get();
    platform::GameObject* container = lockedContainer.Get();
    UILockedCard* copy = container ? CopyFirst(lockedCards_, *container) : nullptr;
    if (!copy) return nullptr;
    // Storing the copy and counting it together keeps lockedUsed_ equal to the vector's size, so
    // the next call makes another copy instead of returning this one.
    lockedCards_.emplace_back(copy);
    ++lockedUsed_;
    return copy;
}

void UICardInventory::OnCanUpgradeHero(UICard& card) {
    if (!onHaveCardUpgrade) return;
    auto handler = onHaveCardUpgrade;
    handler(card);
}

void UICardInventory::OnNewCardUnlocked(UICard& card, bool isNew) {
    if (!onNewCardUnlocked) return;
    auto handler = onNewCardUnlocked;
    handler(card, isNew);
}

}  // namespace gatehold
