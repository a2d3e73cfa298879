#pragma once
// The one place where rewards reach the player's data: applies a reward bundle, opens a chest or
// grants a store package's bundle, changing currencies, owned items, chest keys and user stats.
// What was granted is recorded in one shared result list and handed to the single listener of
// each event. Main thread only; one application at a time.
//
// A row that cannot be granted (a currency, item, random table, chest or stat that does not
// exist, an item the inventory does not own, an amount times the multiplier that is negative or
// does not fit 32 bits) is logged as an error and skipped; the rest of the bundle is granted,
// saved and announced as usual, so a bad row never leaves a bundle half applied.
#include <cstdint>
#include <functional>

#include "framework/rewards/RewardDetail.h"
#include "framework/rewards/RewardResults.h"
#include "progression/ChestDetail.h"

namespace gatehold {

class IAPPackage;

class RewardHandler {
public:
    using CompletedCallback = std::function<void(RewardResults&)>;

    // One listener each, set by the game-wide reward receiver at boot; setting one replaces the
    // earlier listener. Raised after the data changed and was saved.
    static std::function<void(RewardResults&)> onReceivedReward;
    static std::function<void(const IAPPackage&, RewardResults&)> onConsumedIAPPackage;
    // When set, it is responsible for calling the completion callback it is given.
    static std::function<void(const ChestDetail&, RewardResults&, CompletedCallback)> onChestOpened;

    RewardHandler() = delete;

    // Grants every row, each amount times `multiply`: chest rows, currencies, items, stats.
    // Raises onReceivedReward. A bundle that is one chest row (not a key row) opens that chest
    // through OpenChest instead (onChestOpened, not onReceivedReward); when that chest does not
    // exist an error is logged and the empty results come back.
    static RewardResults& Apply(const RewardDetail& reward, int32_t multiply = 1);
    // Grants the chest's currency rows, then its item rows, times `multiply`. Raises
    // onChestOpened, or calls `onCompleted` (when given) with the results when nobody listens.
    static RewardResults& OpenChest(const ChestDetail& chest, int32_t multiply, CompletedCallback onCompleted);
    static RewardResults& OpenChest(const ChestDetail& chest, CompletedCallback onCompleted);
    // Grants the package's bundle once (a lone chest row is opened as a chest row, without the
    // chest event) and raises onConsumedIAPPackage.
    static RewardResults& ConsumeIAPPackage(const IAPPackage& iapPackage);

    // The shared results: emptied and refilled by every application.
    static RewardResults& Results();
    // Whether the current (or last) application changed a currency / an owned item.
    static bool CurrencyChanged();
    static bool ItemChanged();

private:
    static void Reset();
    // Every row of the bundle, in the order chests, currencies, items, stats; then the saves.
    static void ApplyBundleOnce(const RewardDetail& reward, int32_t multiply);
    static void Apply(const ChestReward& row, int32_t multiply);
    static void Apply(const CurrencyReward& row, int32_t multiply);
    static void Apply(const ItemReward& row, int32_t multiply);
    static void Apply(const StatReward& row, int32_t multiply);
    static void ApplyChestContent(const ChestDetail& chest, int32_t multiply);
    static void Save();
    static void LogResult(const std::string& scope);
};

}  // namespace gatehold
