/*
 * Plays a currency counter's queued requests and moves its displayed number with the arrivals.
 * PlayAnim sets the starting value, and each arrival then passes through ShowProgress.
 */
#include "presentation/effects/CurrencyAnim.h"

#include <vector>

#include "framework/items/UserCurrency.h"
#include "presentation/effects/AnimRequestManager.h"

namespace gatehold {

void CurrencyAnim::OnCreated() {
    // A counter's handler serves currency requests whatever its stored type says.
    type = RewardType::Currency;
    AnimRequestHandler::OnCreated();
}

void CurrencyAnim::PlayAnim() {
    UICurrency* counter = uiCurrency.Get();
    if (!counter) return;
    const int32_t currencyId = counter->currencyId.id;
    const std::vector<CurrencyAnimRequest> found = AnimRequestManager::FindByCurrency(currencyId);
    if (found.empty()) return;
    // Set before the icons start, so the count rises from the old balance.
    counter->ShowLastValue();
    // Copying into the base type drops the currency id, which has already done its work in the
    // lookup.
    DoPlay(std::vector<AnimRequest>(found.begin(), found.end()));
    AnimRequestManager::RemoveByCurrency(currencyId);
}

void CurrencyAnim::ShowProgress(float percent) {
    if (UICurrency* counter = uiCurrency.Get()) counter->ShowLastValueWithPercent(percent);
    if (UserCurrency* block = UserCurrency::Ins()) block->dirty = true;
}

void CurrencyAnim::OnAnimDone(int32_t count, float percent) {
    PlayArrivalSound(count);
    ShowProgress(percent);
    if (percent >= 1 && onEnd) onEnd();
}

void CurrencyAnim::OnNothingToFly() {
    ShowProgress(1);
    AnimRequestHandler::OnNothingToFly();
}

}  // namespace gatehold
