#pragma once
// The local board's used slots of its MaxSlot, "7/10" ("Slot").
#include "battle/views/BrokerWidget.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"

namespace gatehold {

class UIMaxSlot : public BrokerWidget {
    GATEHOLD_TYPE(UIMaxSlot)
public:
    // The label; when not set, the first one on the widget or below it.
    platform::ObjectRef<platform::Text> text;

    template <class V>
    void Visit(V& v) {
        v("text", text);
    }

protected:
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;
};

}  // namespace gatehold
