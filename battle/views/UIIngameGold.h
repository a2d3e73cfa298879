#pragma once
// The gold of the mode's local board ("Gold").
#include "battle/views/BrokerLabel.h"

namespace gatehold {

class UIIngameGold : public BrokerLabel {
    GATEHOLD_TYPE(UIIngameGold)
protected:
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;
};

}  // namespace gatehold
