#pragma once
// The game-side reporters: each screen or handler calls one per player action, and the reporter
// turns it into the analytics facade's currency facts with the game's fixed names of currencies,
// item types and item ids. The level each fact carries is the player's match count.
#include <cstdint>
#include <optional>
#include <string>

namespace gatehold {

class ChestDetail;
class ChestKey;
class Currency;
class IAPPackage;
class QuestDetail;
class QuestReward;
class RewardDetail;
class RewardResults;

// What a shop cell holds that its purchase report reads: a coin pack's price, coins and id, a
// daily-offer slot's price and place, a map skin's price and definition name.
struct ShopItemReport {
    std::string trackingId;
    std::string definitionName;
    int32_t price = 0;
    // The coins a coin pack holds.
    int32_t contentValue = 0;
    // The daily-offer slot, counted from 1.
    int32_t slot = 0;
};

// The context of a chest or card reward from its claim until its contents are known.
struct PremiumChestInfo {
    std::string typePremium;
    std::string chestType;
};
struct BattlePassChestInfo {
    std::string typeBattlePass;
    std::string chestType;
    int32_t season = 0;
};

class TrackingController {
public:
    TrackingController() = delete;

    // Diamonds exchanged for coins.
    static void TrackingExchange(double valueSpend, double valueGet);
    // A currency gift taken after a rewarded video: the coin record reports coins, any other
    // record diamonds.
    static void TrackingReviceBonus(const Currency& currency, int32_t value);

    // A match's status ("Start", "Win", "Lose") in the current mode.
    static void TrackingStatusMatch(const std::string& status);
    // The wave the match ended on.
    static void TrackingCountWave();
    // The coins a PVP result paid: the plain amount, or (x2) twice it after a rewarded video.
    static void TrackingCoinResult(int32_t coin, bool x2);
    // The balances a new player starts with, once the first name is chosen.
    static void TrackingCurrencyInit(double coin, double diamond);

    // The card points a Coop match earned.
    static void TrackingDualCardResult(int32_t card);
    // Coop plays refilled for `value` diamonds.
    static void TrackingDimondBuyDual(int32_t value);
    // A Coop play earned by a rewarded video.
    static void TrackingAdsBuyDual();

    // The key reward of a daily-quest group claimed: every row of its bundle as diamonds, twice
    // the amount when claimed after a rewarded video (`multiply` other than 1).
    static void TrackingDailyQuestReward(const QuestReward& reward, int32_t multiply);
    // A daily gift claimed: every row of the quest's bundle, twice after a rewarded video.
    static void TrackingDailyGiftReward(const QuestDetail& quest, int32_t multiply);
    // A coin pack bought for diamonds.
    static void TrackingBuyCoin(const ShopItemReport& item);
    // A daily-offer item or currency taken.
    static void TrackingDailyOffer(const std::string& currency, int32_t value, const std::string& itemType,
                                   const std::string& itemID);
    // A daily-offer slot bought.
    static void TrakingBuyDailyOffer(const std::string& currency, const ShopItemReport& shopDetail);
    // The daily offer refreshed by a rewarded video.
    static void TrackingResetDO();
    // A hero card upgraded.
    static void TrackingUpgradeHero(const std::string& currency, int32_t value, const std::string& itemType,
                                    const std::string& itemID);
    // A battle-pass level's reward claimed, before it is applied: a chest or card row stores the
    // context its opening reports under; any other row is reported at once.
    static void TrackingBattlePass(const RewardDetail& levelReward, bool paid);
    // A trophy-road reward claimed, before it is applied: a chest row stores the context its
    // opening reports under; any other row is reported at once.
    static void TrackingPremium(const RewardDetail& rewardDetail, bool isVip);
    // A map skin bought with the currency of that definition id.
    static void TrackingBuySkinMap(const ShopItemReport& item, int32_t currencyID);

    // A package fact by its tracking id.
    static void TrackingIAP(const std::string& trackingId);
    // A package was granted: the package fact, then its currency facts by product id.
    static void TrackingShopIAP(const IAPPackage& iapPackage, const RewardResults& rewardResults);
    // A chest was opened: one fact per result, named by the pending context (if any).
    static void TrackingOpenChest(const ChestDetail& chest, const RewardResults& rewardResults);
    // A chest bought, or opened with a held key (`chestKey` may be null).
    static void TrackingBuyChest(const Currency& currency, const ChestDetail& chestDetail, int64_t priceValue,
                                 const ChestKey* chestKey);
    // A reward applied while a battle-pass card is pending; with the card's context gone it
    // reports nothing. Either way the card is no longer pending.
    static void TrackingBattlePassOpenCard(const RewardResults& rewardResults);
    // The player's name changed for `value` diamonds.
    static void TrackingRemane(int32_t value);

    static inline std::optional<PremiumChestInfo> premiumChestInfo;
    static inline std::optional<BattlePassChestInfo> battlePassChestInfo;
    static inline bool isOpenCardBattlePass = false;
};

}  // namespace gatehold
