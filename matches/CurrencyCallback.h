#pragma once
#include "framework/values/UnitApplyType.h"
#include "platform/engine/Component.h"

namespace gatehold {

class Currency;

// Mirrors currency changes into the player's cloud document and counts spending for quests
// ("Use Currency"). It takes the currency block's two hooks when created; until the cloud
// document exists its handlers have nothing to write to. Every rise and fall of a stored balance
// is written, whether it came alone or in a bundle.
class CurrencyCallback : public platform::Component {
    GATEHOLD_TYPE(CurrencyCallback)
public:
    void OnCurrencyUsed(Currency& currency, UnitApplyType type);
    void OnCurrencyAdded(Currency& currency, UnitApplyType type);

protected:
    void OnCreated() override;
};

}  // namespace gatehold
