/*
 * Runs one card drag from press to release. OnBegin clones the pressed card under the same parent,
 * OnDrag moves the clone with the pointer, and OnEnd swaps the clone's hero with the one on the
 * target slot. They share one DragState, whose target is set from outside through SetUIHero while
 * the drag runs. DropCopy clears that state at both the start and the end, so no drag inherits
 * anything from the one before.
 */
#include "progression/decks/DragCardHandler.h"

#include "framework/data/UserSaveData.h"
#include "framework/items/Hero.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineScopedState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UICamera.h"
#include "presentation/views/ViewManager.h"
#include "progression/decks/UIDeckSlot.h"
#include "progression/decks/UIDraggableCard.h"

namespace gatehold {
namespace {
// Held as Refs and tested at use, because the objects may be destroyed while a drag is still
// running.
struct DragState {
    platform::Ref<platform::RectTransform> container;
    platform::Ref<UIDraggableCard> dragging;
    platform::Ref<UIDeckSlot> target;
};
DragState& S() { return platform::EngineScopedState<DragState>(); }

// The anchored position, with both anchors at the middle of `container`, of the point that
// `local` (relative to the container's pivot) names.
platform::Vector2 Anchored(const platform::RectTransform& container, platform::Vector2 local) {
    const platform::Vector2 size = container.Size();
    const platform::Vector2 pivot = container.Pivot();
    // With a width of 200 and a pivot of 0 the middle lies 100 from the pivot, so a local x of 150
    // becomes 50. With a pivot of 0.5 nothing changes.
    return {local.x - (0.5f - pivot.x) * size.x, local.y - (0.5f - pivot.y) * size.y};
}

void DropCopy() {
    DragState& s = S();
    if (UIDraggableCard* copy = s.dragging.Get()) platform::Engine::Destroy(&copy->gameObject());
    // Reset even when the copy is already gone, so that no old target or container is left behind.
    s.dragging.Reset();
    s.target.Reset();
    s.container.Reset();
}
}  // namespace

platform::RectTransform* DragCardHandler::Container() { return S().container.Get(); }
UIDraggableCard* DragCardHandler::DraggingCard() { return S().dragging.Get(); }
UIDeckSlot* DragCardHandler::UIHero() { return S().target.Get(); }
void DragCardHandler::SetUIHero(UIDeckSlot* slot) { S().target = platform::Ref<UIDeckSlot>(slot); }

void DragCardHandler::OnBegin(const platform::PointerEventData& eventData, UIDraggableCard& card) {
    DropCopy();
    platform::GameObject* parent = card.gameObject().Parent();
    platform::RectTransform* container = parent ? parent->GetComponent<platform::RectTransform>() : nullptr;
    // With no rectangle to move in, no drag starts, and OnDrag and OnEnd then find no copy.
    if (!container) return;
    platform::GameObject* copyObject = platform::Resources::Instantiate(&card.gameObject(), parent);
    auto* copy = copyObject ? copyObject->GetComponent<UIDraggableCard>() : nullptr;
    if (!copy) {
        // A clone without the card component cannot be tracked in the state and would stay on the
        // screen.
        if (copyObject) platform::Engine::Destroy(copyObject);
        return;
    }
    copyObject->SetName(card.gameObject().Name() + " (dragged)");
    // Nothing of the copy may catch the pointer: the slot below it must see the finger.
    for (platform::Graphic* graphic : copyObject->GetComponentsInChildren<platform::Graphic>(true)) graphic->raycastTarget = false;
    auto& rect = platform::RectTransform::Of(*copyObject);
    const platform::Vector2 size = platform::RectTransform::Of(card.gameObject()).Size();
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    // With both anchors at one point the size delta is the size itself, so the copy stays as large
    // as the card even when the card stretches with its parent.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(Anchored(*container, container->ScreenToLocal(eventData.position)));
    // OnEnd reads the hero from the copy, so the copy needs the card's data and not just its
    // looks.
    copy->SetData(card.Hero(), card.Fragment());
    DragState& s = S();
    s.container = platform::Ref<platform::RectTransform>(container);
    s.dragging = platform::Ref<UIDraggableCard>(copy);
    s.target.Reset();
}

void DragCardHandler::OnDrag(const platform::PointerEventData& eventData) {
    DragState& s = S();
    UIDraggableCard* copy = s.dragging.Get();
    platform::RectTransform* container = s.container.Get();
    if (!copy || !container) return;
    platform::Vector2 local;
    const platform::UICamera* camera = ViewManager::Exists() ? ViewManager::Ins()->CameraUI() : nullptr;
    if (camera) {
        // A pointer position that cannot be mapped into the rectangle leaves the copy where it
        // was.
        if (!camera->ScreenPointToLocalPointInRectangle(*container, eventData.position, local)) return;
    } else {
        local = container->ScreenToLocal(eventData.position);
    }
    platform::RectTransform::Of(copy->gameObject()).SetAnchoredPosition(Anchored(*container, local));
}

bool DragCardHandler::OnEnd(const platform::PointerEventData&) {
    DragState& s = S();
    UIDraggableCard* copy = s.dragging.Get();
    if (!copy) {
        // The copy may be gone in the middle of a drag while the container and the target are
        // still set.
        DropCopy();
        return false;
    }
    bool changed = false;
    const UIDeckSlot* slot = s.target.Get();
    const Hero* placed = copy->Hero();
    const Hero* onSlot = slot ? slot->Hero() : nullptr;
    // The save is fetched only when both heroes exist, so a release away from the slots or over an
    // empty one changes no deck and returns false.
    UserSaveData* save = placed && onSlot ? UserSaveData::Ins() : nullptr;
    if (save) {
        save->DoSwapHero(placed->DetailId(), onSlot->DetailId());
        changed = true;
    }
    // Dropped last, since the swap above still needs the copy's hero and the target slot.
    DropCopy();
    return changed;
}

}  // namespace gatehold
