#pragma once
// Observes the whole inventory while enabled; screens derive from it or place it to keep an
// observer on every inventory change.
#include "framework/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/BlockSubscription.h"
#include "presentation/UIInventoryItem.h"

namespace gatehold {

class UIInventory : public platform::Component, public IObserver {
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
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    BlockSubscription subscription_;
};

}  // namespace gatehold
