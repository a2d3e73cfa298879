#include "presentation/widgets/UICurrency.h"

#include <cmath>

#include "framework/items/Currency.h"
#include "framework/util/NumberExt.h"
#include "framework/items/UserCurrency.h"

namespace gatehold {

Currency* UICurrency::GetCurrency() const {
    UserCurrency* block = UserCurrency::Ins();
    return block ? block->Get(currencyId.id) : nullptr;
}

void UICurrency::OnEnable() {
    Currency* currency = GetCurrency();
    if (!currency) return;
    // At the front, so that this display is current before the other observers of the currency
    // (the reward fly-ins among them) read it.
    subscription_.Unsubscribe(this);
    subscription_.Remember(UserCurrency::Ins());
    currency->Subscibe(this, true);
}

void UICurrency::OnDisable() { subscription_.Unsubscribe(this); }

// A destroyed widget is never called back, even if it was taken away without being disabled.
void UICurrency::OnDestroy() { subscription_.Unsubscribe(this); }

void UICurrency::OnNotify(IObservable*, const Scopes&) { UpdateUI(); }

void UICurrency::UpdateUI() {
    Currency* currency = GetCurrency();
    if (!currency) return;
    if (icon) icon->sprite = currency->Icon().path;
    if (valueText) ShowValue(currency->Value());
}

void UICurrency::ShowLastValue() {
    if (Currency* currency = GetCurrency()) ShowValue(currency->LastValue());
}

void UICurrency::ShowLastValueWithPercent(float percent) {
    Currency* currency = GetCurrency();
    if (!currency) return;
    const double shown = currency->LastValue() + currency->DiffFromLastValue() * percent;
    // Written so that NaN (a percent that is not a number) shows 0 too.
    ShowValue(shown > 0 ? shown : 0);
}

void UICurrency::ShowValue(double value) {
    if (valueText) valueText->SetText(NumberExt::ToShortString(value, digit, 0));
}

}  // namespace gatehold
