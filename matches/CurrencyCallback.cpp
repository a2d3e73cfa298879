#include "matches/CurrencyCallback.h"

#include "framework/items/UserCurrency.h"

namespace gatehold {

void CurrencyCallback::OnCreated() {
    UserCurrency* currencies = UserCurrency::Ins();
    if (!currencies) return;
    platform::Ref<CurrencyCallback> self(this);
    currencies->onCurrencyUsed = [self](Currency& c, UnitApplyType t) {
        if (self) self->OnCurrencyUsed(c, t);
    };
    currencies->onCurrencyAdded = [self](Currency& c, UnitApplyType t) {
        if (self) self->OnCurrencyAdded(c, t);
    };
}

void CurrencyCallback::OnCurrencyUsed(Currency&, UnitApplyType) {}
void CurrencyCallback::OnCurrencyAdded(Currency&, UnitApplyType) {}

}  // namespace gatehold
