#pragma once
// The period's remaining time, never below 00:00 ("Time").
#include "battle/views/BrokerLabel.h"

namespace gatehold {

class UIGameTime : public BrokerLabel {
    GATEHOLD_TYPE(UIGameTime)
protected:
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;
};

}  // namespace gatehold
