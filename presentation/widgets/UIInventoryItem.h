#pragma once
// One owned item as a cell: its icon, name and amount, following the item while the cell is
// enabled.
#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

class Item;

class UIInventoryItem : public platform::Component, public IObserver {
    GATEHOLD_TYPE(UIInventoryItem)
public:
    platform::ObjectRef<platform::Image> icon;
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<platform::Text> amountText;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("nameText", nameText);
        v("amountText", amountText);
    }

    Item* GetItem() const { return item_; }

    // Shows `item` at once and follows it (under its detail id) while the cell is enabled; the
    // item shown before is no longer followed. None shows nothing more and follows nothing.
    void SetData(Item* item);

    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Follow();
    void Refresh();

    Item* item_ = nullptr;
    BlockSubscription subscription_;
};

}  // namespace gatehold
