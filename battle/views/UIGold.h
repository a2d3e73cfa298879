#pragma once
// The local board's gold ("Gold").
#include "battle/views/BrokerLabel.h"

namespace gatehold {

class UIGold : public BrokerLabel {
    GATEHOLD_TYPE(UIGold)
protected:
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;
};

}  // namespace gatehold
