/*
 * Handles a press in the coin shop in one of two ways: a pack out of reach opens the package offer
 * for the shortfall, the rest go through the inherited Purchase. The coins' flight hangs on the
 * onBuyCurrency event, while the burst and the tracking follow Purchase directly.
 */
#include "progression/shops/ui/UICoinShop.h"

#include "framework/items/Currency.h"
#include "framework/rewards/RewardType.h"
#include "presentation/effects/AnimRequestManager.h"
#include "presentation/effects/CurrencyAnimRequest.h"
#include "presentation/effects/CurrencyParticle.h"
#include "progression/CurrencyFacade.h"
#include "progression/shops/ShopItem.h"
#include "progression/shops/ShopItemDetail.h"
#include "services/IAPOfferDialog.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

void UICoinShop::OnCreated() {
    UIShop::OnCreated();
    onBuyCurrency.Add([](ShopItem& item, Currency& currency) {
        AnimRequestManager::AddRequest(CurrencyAnimRequest(currency, item.Detail()->contentValue));
        AnimRequestManager::Notify(RewardType::Currency);
    });
}

void UICoinShop::OnBuyItem(UIShopItem& cell) {
    const ShopItemDetail* detail = cell.Detail();
    if (!detail) return;
    if (!cell.UserCanPay()) {
        const Currency* cash = Cash::Currency();
        // A price of 500 with 320 held asks for 180; without a cash record the whole 500 is asked
        // for.
        IAPOfferDialog::Show(static_cast<double>(detail->price.value) - (cash ? cash->Value() : 0.0));
        return;
    }
    const ShopItemReport report = detail->Report();
    // A failed purchase ends here, with neither burst nor report.
    if (!Purchase(cell)) return;
    if (CurrencyParticle::Exists()) CurrencyParticle::PlayCash(cell.gameObject().transform);
    TrackingController::TrackingBuyCoin(report);
}

}  // namespace gatehold
