#pragma once
// "Power: N": the mode's local board's power ("Damage").
#include "battle/views/BrokerWidget.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"

namespace gatehold {

class UITotalDamage : public BrokerWidget {
    GATEHOLD_TYPE(UITotalDamage)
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
