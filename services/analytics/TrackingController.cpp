#include "services/analytics/TrackingController.h"

#include <string>

#include "framework/data/BasicUserData.h"
#include "framework/items/Currency.h"
#include "services/analytics/TrackingManager.h"

namespace gatehold {
namespace {

int32_t Level() {
    auto* basic = BasicUserData::Ins();
    return basic ? basic->matchNum : 0;
}

// Amounts are whole numbers; the back-ends take them as floats.
float Amount(double value) { return static_cast<float>(value); }

}  // namespace

void TrackingController::TrackingExchange(double valueSpend, double valueGet) {
    TrackingManager* tracking = TrackingManager::Ins();
    if (!tracking) return;
    tracking->sendTrackingCurrencySpent("Diamond", Amount(valueSpend), "Exchange", "Exchange_Coin", Level(), "");
    tracking->sendTrackingCurrencyEarn("Coin", Amount(valueGet), "Exchange", "Diamond_To_Coin", Level(), "");
}

void TrackingController::TrackingReviceBonus(const Currency& currency, int32_t value) {
    TrackingManager* tracking = TrackingManager::Ins();
    if (!tracking) return;
    const bool coin = currency.Name() == "Coin";
    tracking->sendTrackingCurrencyEarn(coin ? "Coin" : "Diamond", static_cast<float>(value), "Ads",
                                       coin ? "Bonus_Coin" : "Bonus_Diamond", Level(), "");
}

}  // namespace gatehold
