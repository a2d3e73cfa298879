#pragma once
// Observes the whole inventory while enabled; screens derive from it or place it to keep an
// observer on every inventory change.
#include "platform/engine/ObjectRef.h"
#include "presentation/widgets/UIBlockObserver.h"
#include "presentation/widgets/UIInventoryItem.h"

namespace gatehold {

class UIInventory : public UIBlockObserver {
    GATEHOLD_TYPE(UIInventory)
public:
    // A cell template for screens that list items; the widget itself makes no cells.
    platform::ObjectRef<UIInventoryItem> itemPrefab;

    template <class V>
    void Visit(V& v) {
        v("itemPrefab", itemPrefab);
    }

    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    // No scope: every change of the inventory reaches it.
    BaseUserData* ObservedBlock() const override;
};

}  // namespace gatehold
