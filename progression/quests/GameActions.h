#pragma once
// The quest-action vocabulary: every place that does something a quest may ask for builds one
// ActionData here and hands it, with an amount, to UserQuest::DoAction.
#include <cstdint>
#include <string>

namespace gatehold {

// One raised action: its name and three arguments, -1 meaning "any".
struct ActionData {
    std::string name;
    int32_t arg1 = -1;
    int32_t arg2 = -1;
    int32_t arg3 = -1;
};

class GameActions {
public:
    GameActions() = delete;

    static constexpr const char* kFirstDayLogin = "First Day Login";
    static constexpr const char* kPlayBattleMatch = "Play Battle Match";
    static constexpr const char* kPlayDualMatch = "Play Dual Match";
    static constexpr const char* kOpenChest = "Open Chest";
    // Nothing raises it: a quest that asks for it never progresses.
    static constexpr const char* kKillCount = "Kill Count";
    static constexpr const char* kWatchVideoAds = "Watch video ads";
    static constexpr const char* kUseCurrency = "Use Currency";
    static constexpr const char* kClaimTheRewardInBattlePass = "Claim the reward in Battle Pass";
    static constexpr const char* kGetTrophies = "Get trophies";
    static constexpr const char* kUpgradeMonsterCard = "Upgrade Monster Card";
    static constexpr const char* kClaimOrPurchaseDaillyOffer = "Claim or Purchase Dailly Offer";

    // The eleven names, in the order above.
    static constexpr const char* kAll[] = {kFirstDayLogin,      kPlayBattleMatch, kPlayDualMatch,
                                           kOpenChest,          kKillCount,       kWatchVideoAds,
                                           kUseCurrency,        kClaimTheRewardInBattlePass,
                                           kGetTrophies,        kUpgradeMonsterCard,
                                           kClaimOrPurchaseDaillyOffer};

    static ActionData FirstDayLogin() { return {kFirstDayLogin}; }
    static ActionData PlayBattleMatch() { return {kPlayBattleMatch}; }
    static ActionData PlayDualMatch() { return {kPlayDualMatch}; }
    // `chestDetailId`: the opened chest's id.
    static ActionData OpenChest(int32_t chestDetailId) { return {kOpenChest, chestDetailId}; }
    static ActionData KillCount() { return {kKillCount}; }
    static ActionData WatchVideoAds() { return {kWatchVideoAds}; }
    // `currencyDetailId`: the spent currency's id.
    static ActionData UseCurrency(int32_t currencyDetailId) { return {kUseCurrency, currencyDetailId}; }
    static ActionData ClaimTheRewardInBattlePass() { return {kClaimTheRewardInBattlePass}; }
    static ActionData GetTrophies() { return {kGetTrophies}; }
    static ActionData UpgradeMonsterCard() { return {kUpgradeMonsterCard}; }
    static ActionData ClaimOrPurchaseDaillyOffer() { return {kClaimOrPurchaseDaillyOffer}; }
};

}  // namespace gatehold
