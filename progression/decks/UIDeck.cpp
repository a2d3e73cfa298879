/*
 * Lays a deck's heroes over a row of slots, adding slots when the deck is longer. Heros searches
 * the children once, then rebuilds the list of live slots at each call; SetHeroes builds on it.
 * Slots hidden by SetHeroes stay in the list and can show again for a longer deck.
 */
#include "progression/decks/UIDeck.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "progression/decks/UIDeckSlot.h"

namespace gatehold {

const std::vector<UIDeckSlot*>& UIDeck::Heros() {
    if (!found_) {
        found_ = true;
        for (UIDeckSlot* slot : gameObject().GetComponentsInChildren<UIDeckSlot>(true))
            if (slot->gameObject().ActiveSelf()) slots_.emplace_back(slot);
    }
    live_.clear();
    for (const auto& slot : slots_)
        if (slot) live_.push_back(slot.Get());
    return live_;
}

void UIDeck::SetHeroes(const std::vector<Hero*>& heroes) {
    // A copy, so it can grow along with slots_ while live_ is left alone.
    std::vector<UIDeckSlot*> slots = Heros();
    // With 3 slots and 5 heroes two copies are added. An empty row has nothing to copy and stays
    // empty.
    while (!slots.empty() && slots.size() < heroes.size()) {
        UIDeckSlot* last = slots.back();
        platform::GameObject* copy = platform::Resources::Instantiate(&last->gameObject(), last->gameObject().Parent());
        auto* slot = copy ? copy->GetComponent<UIDeckSlot>() : nullptr;
        if (!slot) break;
        slots_.emplace_back(slot);
        slots.push_back(slot);
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        UIDeckSlot* slot = slots[i];
        // A null hero hides its own slot without moving the others: {A, null, B} shows places 1
        // and 3.
        const bool used = i < heroes.size() && heroes[i];
        slot->gameObject().SetActive(used);
        if (!used) continue;
        if (platform::Button* button = slot->button.Get()) button->interactable = selectable;
        slot->onClick = onClick;
        slot->SetHero(heroes[i], static_cast<int32_t>(i) + 1);
    }
}

}  // namespace gatehold
