#include "services/analytics/TrackingController.h"

#include <cmath>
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

void TrackingController::TrackingStatusMatch(const std::string& status) {
    if (TrackingManager* tracking = TrackingManager::Ins()) tracking->sendTrackingMatchStatus(Level(), status);
}

void TrackingController::TrackingCountWave() {
    if (TrackingManager* tracking = TrackingManager::Ins()) tracking->sendTrackingMatchModeWave(Level());
}

void TrackingController::TrackingCoinResult(int32_t coin, bool x2) {
    TrackingManager* tracking = TrackingManager::Ins();
    if (!tracking) return;
    // The amount doubles in float, as the back-ends take it: an int32 coin count can double past int32.
    if (x2)
        tracking->sendTrackingCurrencyEarn("Coin", static_cast<float>(coin) * 2.0f, "Ads", "Result_Rewardx2", 1, "");
    else
        tracking->sendTrackingCurrencyEarn("Coin", static_cast<float>(coin), "Result", "Result_Reward", 1, "");
}

void TrackingController::TrackingCurrencyInit(double coin, double diamond) {
    TrackingManager* tracking = TrackingManager::Ins();
    if (!tracking) return;
    // Whole parts only: the starting balances are reported as counts.
    tracking->sendTrackingCurrencyEarn("Coin", Amount(std::trunc(coin)), "Init_Money", "Init_Coin", Level(), "");
    if (diamond != 0)
        tracking->sendTrackingCurrencyEarn("Diamond", Amount(std::trunc(diamond)), "Init_Money", "Init_Diamond", Level(), "");
}

void TrackingController::TrackingDualCardResult(int32_t card) {
    if (TrackingManager* tracking = TrackingManager::Ins())
        tracking->sendTrackingCurrencyEarn("Dual_Card", static_cast<float>(card), "Dual_Match", "Result_Reward", Level(), "");
}

void TrackingController::TrackingDimondBuyDual(int32_t value) {
    if (TrackingManager* tracking = TrackingManager::Ins())
        tracking->sendTrackingCurrencySpent("Diamond", static_cast<float>(value), "Dual_Match", "Refresh", Level(), "");
}

void TrackingController::TrackingAdsBuyDual() {
    if (TrackingManager* tracking = TrackingManager::Ins())
        tracking->sendTrackingCurrencyEarn("Dual", 1, "Ads", "Dual_Match", Level(), "");
}

// Filled in with the reporters.
void TrackingController::TrackingIAP(const std::string&) {}
void TrackingController::TrackingShopIAP(const IAPPackage&, const RewardResults&) {}
void TrackingController::TrackingOpenChest(const ChestDetail&, const RewardResults&) {}
void TrackingController::TrackingBuyChest(const Currency&, const ChestDetail&, int64_t, const ChestKey*) {}
void TrackingController::TrackingBattlePassOpenCard(const RewardResults&) {}
void TrackingController::TrackingRemane(int32_t) {}

}  // namespace gatehold
