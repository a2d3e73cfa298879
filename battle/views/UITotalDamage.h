#pragma once
// "Power: N": the mode's local board's power ("Damage").
#include "battle/views/BrokerLabel.h"

namespace gatehold {

class UITotalDamage : public BrokerLabel {
    GATEHOLD_TYPE(UITotalDamage)
protected:
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;
};

}  // namespace gatehold
