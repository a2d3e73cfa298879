/*
 * Shows the button only when cheats are on and, on a click, looks up the named currency record and
 * adds the configured value to it.
 */
#include "services/cheats/CheatCurrencyBtn.h"

#include "framework/items/Currency.h"
#include "framework/items/UserCurrency.h"
#include "framework/values/UnitApplyType.h"
#include "platform/engine/GameObject.h"
#include "services/cheats/CheatBtn.h"

namespace gatehold {

void CheatCurrencyBtn::OnCreated() {
    gameObject().SetActive(CheatBtn::CheatsEnabled());
    // The handler tests this reference before using it, so a click that finds it empty does
    // nothing.
    platform::Ref<CheatCurrencyBtn> self(this);
    if (auto* button = GetComponent<platform::Button>()) button->onClick.Add([self] {
        if (self) self->CheatMoney();
    });
}

bool CheatCurrencyBtn::CheatMoney() {
    UserCurrency* block = UserCurrency::Ins();
    Currency* record = block ? block->Get(currencyName) : nullptr;
    // Covers both a missing currency block and an unknown name.
    if (!record) return false;
    record->AddValue(value, true, UnitApplyType::Single);
    return true;
}

}  // namespace gatehold
