#include "matches/CurrencyCallback.h"

#include <cmath>
#include <limits>

#include "framework/items/UserCurrency.h"
#include "matches/FireStore.h"
#include "progression/quests/UserQuest.h"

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

void CurrencyCallback::OnCurrencyUsed(Currency& currency, UnitApplyType) {
    // The amount spent, cut toward zero (12.7 counts 12) and held to what a count can take.
    const double spent = std::trunc(std::fabs(currency.DiffFromLastValue()));
    const double limit = std::numeric_limits<int32_t>::max();
    UserQuest::DoAction(GameActions::UseCurrency(currency.Id()), static_cast<int32_t>(spent < limit ? spent : limit));
    FireStore::UpdateCurrency(currency);
}

// Every gain, a bundle's too: the bundle's own write carries only Cash of the three balances.
void CurrencyCallback::OnCurrencyAdded(Currency& currency, UnitApplyType) { FireStore::UpdateCurrency(currency); }

}  // namespace gatehold
