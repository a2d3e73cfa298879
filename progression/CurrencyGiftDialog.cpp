/*
 * Offers one gift and grants it after a rewarded video. Show picks the currency and amount before
 * opening, OnWillShow stores them, and DoReceive starts the video whose success callback calls
 * Receive. The gift lives only as long as the showing, so each later step checks that the dialog
 * is still shown and looks the record up again by id.
 */
#include "progression/CurrencyGiftDialog.h"

#include <algorithm>

#include "framework/items/Currency.h"
#include "framework/items/UserCurrency.h"
#include "framework/rewards/RewardType.h"
#include "framework/util/NumberExt.h"
#include "presentation/effects/AnimRequestManager.h"
#include "presentation/effects/CurrencyAnimRequest.h"
#include "presentation/views/DialogManager.h"
#include "progression/CurrencyExchangeRules.h"
#include "progression/CurrencyFacade.h"
#include "services/AdsManager.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

CurrencyGiftDialog* CurrencyGiftDialog::Show() {
    int32_t amount = 0;
    Currency* picked = RandomCurrency(amount);
    if (!picked) return nullptr;
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    // OnWillShow reads these by position and type: the record first, then the int32 amount.
    return dynamic_cast<CurrencyGiftDialog*>(manager->ShowWithParams(kName, {picked, amount}));
}

Currency* CurrencyGiftDialog::RandomCurrency(int32_t& value) { return CurrencyGift::RandomCurrency(value); }
Currency* CurrencyGiftDialog::ReturnCoin(int32_t& value) { return CurrencyGift::ReturnCoin(value); }
Currency* CurrencyGiftDialog::ReturnCash(int32_t& value) { return CurrencyGift::ReturnCash(value); }

void CurrencyGiftDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    currency = ParamOr<Currency*>(params, 0, nullptr);
    value = std::max(0, ParamOr<int32_t>(params, 1, 0));
    // Keeps the id beside the pointer so that the record can be found again after the video; 0
    // stands for no gift.
    currencyId_ = currency ? currency->Id() : 0;
    // The null check matters when there is no coin record: two null pointers would compare equal
    // and show the coin picture.
    if (icon) icon->sprite = currency && currency == Coin::Currency() ? coinImage : diamondImage;
    if (valueText) valueText->text = NumberExt::ToShortString(value, 6);
}

// Clears the gift so that a late reward finds nothing to grant.
void CurrencyGiftDialog::OnWillHide() {
    Dialog::OnWillHide();
    currency = nullptr;
    value = 0;
    currencyId_ = 0;
}

Currency* CurrencyGiftDialog::GiftCurrency() const {
    UserCurrency* block = UserCurrency::Ins();
    return block && currencyId_ != 0 ? block->Get(currencyId_) : nullptr;
}

void CurrencyGiftDialog::DoReceive() {
    // Checked before the video starts, so the player never watches one for a gift that is already
    // gone.
    if (!IsShown() || !GiftCurrency()) return;
    AdsManager* ads = AdsManager::Ins();
    if (!ads) return;
    platform::Ref<CurrencyGiftDialog> self(this);
    ads->ShowRewardedAds([self](bool success, AdsManager::AdError) {
        // The dialog may be gone by the time the video ends, hence the test of `self`.
        if (success && self) self->Receive();
    });
}

void CurrencyGiftDialog::Receive() {
    // Granted once: the first reward closes the dialog, and a closed dialog holds no gift.
    if (!IsShown()) return;
    Currency* gift = GiftCurrency();
    if (!gift) return;
    // Copied before Hide, because OnWillHide sets `value` to 0 and the animation and tracking
    // below still need the amount.
    const int32_t amount = value;
    CurrencyGift::Receive(*gift, amount);
    Hide();
    AnimRequestManager::AddRequest(CurrencyAnimRequest(*gift, amount));
    AnimRequestManager::Notify(RewardType::Currency);
    TrackingController::TrackingReviceBonus(*gift, amount);
}

}  // namespace gatehold
