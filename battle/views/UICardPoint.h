#pragma once
// The Coop mode's card points and what the next wave adds ("Card Point"). The mode that keeps
// them says so by being a CoopCardPoints.
#include <cstdint>

#include "battle/views/BrokerWidget.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"

namespace gatehold {

class CoopCardPoints {
public:
    virtual ~CoopCardPoints() = default;
    virtual int32_t CardPointValue() const = 0;
    virtual int32_t CardAddValueNow() const = 0;
};

class UICardPoint : public BrokerWidget {
    GATEHOLD_TYPE(UICardPoint)
public:
    platform::ObjectRef<platform::Text> currentCardText;
    platform::ObjectRef<platform::Text> addCardText;

    template <class V>
    void Visit(V& v) {
        v("currentCardText", currentCardText);
        v("addCardText", addCardText);
    }

protected:
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;
};

}  // namespace gatehold
