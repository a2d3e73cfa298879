#pragma once
// The local board's used slots of its MaxSlot, "7/10" ("Slot").
#include "battle/views/BrokerLabel.h"

namespace gatehold {

class UIMaxSlot : public BrokerLabel {
    GATEHOLD_TYPE(UIMaxSlot)
protected:
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;
};

}  // namespace gatehold
