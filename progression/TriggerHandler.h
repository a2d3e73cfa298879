#pragma once
// The popup triggers' names, and the component of the main scene that registers their actions
// with TriggerManager when it is created. "Active Remove Ads Package" is left to the ad-removal
// package's widget, which registers it itself.
#include "framework/boot/SingletonMono.h"

namespace gatehold {

class TriggerHandler : public SingletonMono<TriggerHandler> {
    GATEHOLD_TYPE(TriggerHandler)
public:
    static constexpr const char* kFirstDayLogin = "First Day Login";
    static constexpr const char* kNewValuePack = "New Value Pack";
    static constexpr const char* kRankUpdate = "Rank Update";
    static constexpr const char* kCurrencyGift = "Currency Gift";
    static constexpr const char* kDailyBattlePassGift = "Daily Battle Pass Gift";
    static constexpr const char* kActiveRemoveAdsPack = "Active Remove Ads Package";
    static constexpr const char* kOfferRemoveAdsPack = "Offer Remove Ads";
    static constexpr const char* kShowRating = "Show Rating";

    // What "Daily Battle Pass Gift" grants each day the paid pass is held.
    static constexpr double kDailyPassCoins = 500;
    static constexpr double kDailyPassCash = 20;

    // True while no dialog is showing: the gentler popups wait their turn behind any other.
    static bool NoDialogShowing();
    // The "Currency Gift" action: with ads on and no dialog showing, a draw in [0, 1] from the
    // game's random source below GameConfig::giftProbability opens "CurrencyGift".
    static void ShowCurrencyGift();
    // The "Daily Battle Pass Gift" action: 500 coins and 20 cash for each gift the save block
    // counts as due (UserSaveData::dailyPassGiftsDue), and the count back to 0, in one write of
    // both blocks; each currency's observers hear of it; then "RewardInfo" shows what was paid
    // (with other dialogs showing too). Nothing is due: nothing is given.
    static void GrantDailyPassGift();

protected:
    // Registers, in this order: "First Day Login", "New Value Pack", "Offer Remove Ads", "Rank
    // Update", "Currency Gift", "Daily Battle Pass Gift", "Show Rating".
    void Init() override;
};

}  // namespace gatehold
