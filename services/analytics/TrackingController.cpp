/*
 * Turns game actions into currency, match and purchase facts and passes them to TrackingManager;
 * with no manager the facts are dropped. Most reporters send at once through Earn or Spend. Chest
 * and card rewards take two steps, because their contents are unknown at the claim:
 * TrackingBattlePass or TrackingPremium stores a context, and TrackingOpenChest or
 * TrackingBattlePassOpenCard later uses it to name the facts and clears it. Those contexts are
 * static and hold one claim each, so the claim must be reported before the opening, and a second
 * claim of the same kind overwrites the first.
 */
#include "services/analytics/TrackingController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "framework/data/BasicUserData.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/ChestKey.h"
#include "framework/items/Currency.h"
#include "framework/rewards/RewardDetail.h"
#include "framework/rewards/RewardResults.h"
#include "platform/Math.h"
#include "platform/engine/Engine.h"
#include "progression/ChestDetail.h"
#include "progression/CurrencyFacade.h"
#include "progression/quests/QuestAsset.h"
#include "services/IAPPackage.h"
#include "services/analytics/TrackingManager.h"

namespace gatehold {
namespace {

// A claim's pending context belongs to one run.
const bool kContextReset = [] {
    // The initializer runs once during static initialization, purely to register this hook.
    // Without it, a chest claimed but not opened before a reset would lend its context to the
    // first matching opening afterwards.
    platform::Engine::RegisterReset([] {
        TrackingController::premiumChestInfo.reset();
        TrackingController::battlePassChestInfo.reset();
        TrackingController::isOpenCardBattlePass = false;
    });
    return true;
}();

// Reads 0 when there is no user record, so facts can still be sent without one.
int32_t Level() {
    auto* basic = BasicUserData::Ins();
    return basic ? basic->matchNum : 0;
}

// Amounts are whole numbers; the back-ends take them as floats.
float Amount(double value) { return static_cast<float>(value); }

// Twice the amount, in float: an int32 amount can double past int32.
float Doubled(int32_t value) { return static_cast<float>(value) * 2.0f; }

// Doubles in 64 bits and then clamps: 1,500,000,000 becomes 3,000,000,000 and is cut to
// 2,147,483,647, where a 32-bit product would overflow. Doubled above does not clamp, so the two
// differ for large amounts.
int32_t SaturatedDouble(int32_t value) {
    const int64_t doubled = int64_t{value} * 2;
    return static_cast<int32_t>(std::clamp<int64_t>(doubled, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The level is a parameter because some reporters pass a fixed 1 instead of the match count.
void Earn(const std::string& currency, float amount, const std::string& itemType, const std::string& itemId,
          int32_t level) {
    if (TrackingManager* tracking = TrackingManager::Ins())
        tracking->sendTrackingCurrencyEarn(currency, amount, itemType, itemId, level, "");
}

void Spend(const std::string& currency, float amount, const std::string& itemType, const std::string& itemId,
           int32_t level) {
    if (TrackingManager* tracking = TrackingManager::Ins())
        tracking->sendTrackingCurrencySpent(currency, amount, itemType, itemId, level, "");
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would match at every position and
// the loop would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// "Archer Card" reads "Hero_Card_Archer".
std::string CardName(const RewardResult& result) { return "Hero_Card_" + ReplaceAll(result.Name(), " Card", ""); }

// "Coin" for a currency result, else the card name.
std::string CoinOrCardName(const RewardResult& result) {
    // Any currency result reads "Coin", whichever currency it holds.
    return result.Type() == RewardType::Currency ? std::string("Coin") : CardName(result);
}

// A bundle row's amount as its claim shows it: a ranged row reads its least amount. Nothing is
// drawn, so a report never moves the game's random stream.
int32_t RowAmount(const RewardObject& row) {
    // The row's type tells which of its members is filled in, so only that member's amount is
    // read, through the base they share.
    const BaseReward* base = nullptr;
    switch (row.type) {
        case RewardType::Currency: base = &row.currency; break;
        case RewardType::Item: base = &row.item; break;
        case RewardType::Chest: base = &row.chest; break;
        // Other row types report an amount of 0; the callers still send their fact.
        default: return 0;
    }
    return platform::math::RoundToInt(base->amount.min);
}

int32_t Season() {
    const UserSaveData* save = UserSaveData::Ins();
    return save ? save->battlePass.season : 0;
}

// Season 3, track "Free" and reward "Gold Chest" give "Season_3_Free_Gold Chest". The season comes
// from the context, so an opening after a season change still reports the season of the claim.
std::string BattlePassItemId(const BattlePassChestInfo& info) {
    return "Season_" + std::to_string(info.season) + "_" + info.typeBattlePass + "_" + info.chestType;
}

}  // namespace

void TrackingController::TrackingExchange(double valueSpend, double valueGet) {
    TrackingManager* tracking = TrackingManager::Ins();
    if (!tracking) return;
    // One exchange makes two facts, the diamonds paid first and then the coins received; both
    // share the item type "Exchange", which ties them together.
    tracking->sendTrackingCurrencySpent("Diamond", Amount(valueSpend), "Exchange", "Exchange_Coin", Level(), "");
    tracking->sendTrackingCurrencyEarn("Coin", Amount(valueGet), "Exchange", "Diamond_To_Coin", Level(), "");
}

void TrackingController::TrackingReviceBonus(const Currency& currency, int32_t value) {
    TrackingManager* tracking = TrackingManager::Ins();
    if (!tracking) return;
    // Only the exact record name "Coin" selects the coin labels; both the currency and the item id
    // follow from this one test.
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
    // Both facts below carry the fixed level 1 rather than the match count.
    if (!tracking) return;
    // The doubling saturates as the doubled payment does, so the fact tells the coins received.
    if (x2)
        tracking->sendTrackingCurrencyEarn("Coin", static_cast<float>(SaturatedDouble(coin)), "Ads", "Result_Rewardx2",
                                           1, "");
    else
        tracking->sendTrackingCurrencyEarn("Coin", static_cast<float>(coin), "Result", "Result_Reward", 1, "");
}

void TrackingController::TrackingCurrencyInit(double coin, double diamond) {
    TrackingManager* tracking = TrackingManager::Ins();
    if (!tracking) return;
    // Whole parts only: the starting balances are reported as counts.
    tracking->sendTrackingCurrencyEarn("Coin", Amount(std::trunc(coin)), "Init_Money", "Init_Coin", Level(), "");
    // The coin fact goes out even for a zero balance, the diamond fact only for a nonzero one.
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

void TrackingController::TrackingDailyQuestReward(const QuestReward& reward, int32_t multiply) {
    const std::string required = std::to_string(reward.keyRequired);
    // One fact per row, so an empty bundle reports nothing. With keyRequired 20 and a row of 15,
    // multiply 1 reports 15 under "Chest_Required_20"; any other value reports 30 under
    // "DQ_Rewardx2_Chest_Required_20", whatever the multiplier's size.
    for (const RewardObject& row : reward.reward.rewards) {
        if (multiply == 1)
            Earn("Diamond", static_cast<float>(RowAmount(row)), "Daily_Quest", "Chest_Required_" + required, Level());
        else
            Earn("Diamond", Doubled(RowAmount(row)), "Ads", "DQ_Rewardx2_Chest_Required_" + required, Level());
    }
}

void TrackingController::TrackingDailyGiftReward(const QuestDetail& quest, int32_t multiply) {
    // Here each row is reported under its own display name, unlike the daily-quest rows, which all
    // count as diamonds. The item type changes to "Ads" when doubled, so gifts claimed after a
    // video can be told apart.
    for (const RewardObject& row : quest.reward.rewards) {
        if (multiply == 1)
            Earn(row.DisplayName(), static_cast<float>(RowAmount(row)), "Daily _Gift", quest.name, Level());
        else
            Earn(row.DisplayName(), Doubled(RowAmount(row)), "Ads", "DG_Rewardx2_" + quest.name, Level());
    }
}

void TrackingController::TrackingBuyCoin(const ShopItemReport& item) {
    // The spend carries level 1 while the earn below carries the match count; the shared tracking
    // id links the two.
    Spend("Diamond", static_cast<float>(item.price), "Shop_Coins", item.trackingId, 1);
    Earn("Coin", static_cast<float>(item.contentValue), "Shop_Coins", item.trackingId, Level());
}

void TrackingController::TrackingDailyOffer(const std::string& currency, int32_t value, const std::string& itemType,
                                            const std::string& itemID) {
    Earn(currency, static_cast<float>(value), itemType, itemID, Level());
}

void TrackingController::TrakingBuyDailyOffer(const std::string& currency, const ShopItemReport& shopDetail) {
    // Slot 1 gives "DO_Slot_1", the same form TrackingOpenChest uses when it reports a daily-offer
    // chest's contents.
    Spend(currency, static_cast<float>(shopDetail.price), "Shop_DO", "DO_Slot_" + std::to_string(shopDetail.slot), 1);
}

void TrackingController::TrackingResetDO() { Earn("RefreshDO", 1, "Ads", "Refresh_DO", Level()); }

void TrackingController::TrackingUpgradeHero(const std::string& currency, int32_t value, const std::string& itemType,
                                             const std::string& itemID) {
    Spend(currency, static_cast<float>(value), itemType, itemID, Level());
}

void TrackingController::TrackingBattlePass(const RewardDetail& levelReward, bool paid) {
    // Only the first row is reported, so an empty reward has nothing to tell, and the early return
    // keeps front() from being called on an empty list.
    if (levelReward.rewards.empty()) return;
    const std::string track = paid ? "Premium" : "Free";
    const RewardObject& row = levelReward.rewards.front();
    if (row.type == RewardType::Chest || row.type == RewardType::Item) {
        // A card pends until its reward is applied; a chest until it is opened.
        if (row.type == RewardType::Item) isOpenCardBattlePass = true;
        // Chests and cards share this one slot. Season and track are stored now because the
        // opening report receives only the results and could not work them out.
        battlePassChestInfo = BattlePassChestInfo{track, row.DisplayName(), Season()};
        return;
    }
    // A currency row needs no second step: 100 of "Coin" on the free track in season 2 is reported
    // as "Season_2_Free_Coin".
    Earn(row.DisplayName(), static_cast<float>(RowAmount(row)), "Battle_Pass",
         "Season_" + std::to_string(Season()) + "_" + track + "_" + row.DisplayName(), Level());
}

void TrackingController::TrackingPremium(const RewardDetail& rewardDetail, bool isVip) {
    if (rewardDetail.rewards.empty()) return;
    const std::string track = isVip ? "Premium" : "Free";
    const RewardObject& row = rewardDetail.rewards.front();
    // Only chests wait here. A card row is reported at once under its display name, where
    // TrackingBattlePass would hold it back.
    if (row.type == RewardType::Chest) {
        premiumChestInfo = PremiumChestInfo{track, row.DisplayName()};
        return;
    }
    Earn(row.DisplayName(), static_cast<float>(RowAmount(row)), "Shop_Premium", track + "_" + row.DisplayName(),
         Level());
}

void TrackingController::TrackingBuySkinMap(const ShopItemReport& item, int32_t currencyID) {
    std::string label;
    // Either currency record may be missing, so each pointer is tested before its id is compared.
    // An id that matches neither leaves the label empty, and both facts still go out.
    const Currency* coin = Coin::Currency();
    const Currency* cash = Cash::Currency();
    if (coin && coin->Id() == currencyID)
        label = "Coin";
    else if (cash && cash->Id() == currencyID)
        label = "Diamond";
    Spend(label, static_cast<float>(item.price), "Skin", "Ground_" + item.definitionName, Level());
    Earn("Ground", 1, "Skin", "Ground_" + item.definitionName, Level());
}

void TrackingController::TrackingIAP(const std::string& trackingId) {
    if (TrackingManager* tracking = TrackingManager::Ins()) tracking->sendTrackingIAP(Level(), trackingId);
}

void TrackingController::TrackingShopIAP(const IAPPackage& iapPackage, const RewardResults& rewardResults) {
    // The package fact is sent for every product, even one whose id matches none of the branches
    // below and so gets no currency facts.
    TrackingIAP(iapPackage.trackingId);
    const std::string& product = iapPackage.productId;
    const auto& results = rewardResults.rewards;
    // The first match wins, so an id that contains both "cash" and "value" is reported as a
    // diamond pack. That branch reports only the first result; the other two report all of them.
    if (product.find("cash") != std::string::npos) {
        if (!results.empty())
            Earn("Diamond", static_cast<float>(results.front()->Amount()), "Shop_Diamonds", iapPackage.trackingId,
                 Level());
    } else if (product.find("value") != std::string::npos) {
        for (const auto& result : results)
            Earn(result->Name(), static_cast<float>(result->Amount()), "Value_Pack", iapPackage.trackingId, Level());
    } else if (product.find("patron") != std::string::npos) {
        // A stat result stands for the ad removal in these packs, so it is reported under that
        // fixed name instead of its own.
        for (const auto& result : results)
            Earn(result->Type() == RewardType::Stat ? std::string("Remove Ads") : result->Name(),
                 static_cast<float>(result->Amount()), "Promote_Pack", iapPackage.trackingId, Level());
    }
}

void TrackingController::TrackingOpenChest(const ChestDetail& chest, const RewardResults& rewardResults) {
    const auto& results = rewardResults.rewards;
    // The order of these tests decides who owns the opening: daily offer, then Dual chest, then
    // trophy road, then battle pass, then a plain shop chest. Each branch clears at most its own
    // context, so with both a premium and a battle-pass context pending, the first such opening
    // takes the premium one and the next takes the battle pass.
    if (TrackingManager::chestDO) {
        // The slot is worked out from the number of results: exactly one means slot 1, any other
        // count slot 6.
        const std::string slot = results.size() == 1 ? "DO_Slot_1" : "DO_Slot_6";
        for (const auto& result : results)
            Earn(CardName(*result), static_cast<float>(result->Amount()), "Shop_DO", slot, Level());
        // Cleared even when there were no results; otherwise the next chest of any kind would be
        // reported as a daily offer.
        TrackingManager::chestDO = false;
        return;
    }
    // Recognized by the chest's name, not by a stored context, so opening one leaves pending
    // premium and battle-pass contexts for their own chests.
    if (chest.name.find("Dual") != std::string::npos) {
        for (const auto& result : results)
            Earn(CoinOrCardName(*result), static_cast<float>(result->Amount()), "Dual_Chest", "Reward", Level());
        return;
    }
    if (premiumChestInfo) {
        // Built before the loop because the reset that follows destroys the strings it is made of.
        const std::string itemId = premiumChestInfo->typePremium + "_" + premiumChestInfo->chestType;
        for (const auto& result : results)
            Earn(CardName(*result), static_cast<float>(result->Amount()), "Shop_Premium", itemId, Level());
        premiumChestInfo.reset();
        return;
    }
    // A pending card fills this slot as well. A chest that gets this far first uses up the card's
    // context, and TrackingBattlePassOpenCard then finds none and reports nothing.
    if (battlePassChestInfo) {
        const std::string itemId = BattlePassItemId(*battlePassChestInfo);
        for (const auto& result : results)
            Earn(CardName(*result), static_cast<float>(result->Amount()), "Battle_Pass", itemId, Level());
        battlePassChestInfo.reset();
        return;
    }
    // No context is left, so this is an ordinary shop chest, named by its own tracking id.
    for (const auto& result : results)
        Earn(CoinOrCardName(*result), static_cast<float>(result->Amount()), "Shop_Chests",
             "Chest_Slot_" + chest.trackingId, Level());
}

void TrackingController::TrackingBuyChest(const Currency& currency, const ChestDetail& chestDetail, int64_t priceValue,
                                          const ChestKey* chestKey) {
    // Chests paid with card points are a separate kind and return before the key and diamond
    // logic.
    if (currency.Name() == CardBox::kName) {
        Spend("Dual_Card", static_cast<float>(priceValue), "Dual_Chest", "Open_Chest", Level());
        return;
    }
    // The key count is read at this moment, so the report has to come before the key is used up;
    // afterwards the count could be 0 and the opening would read as a diamond purchase.
    const bool keyUsed = chestKey && chestKey->Amount() > 0;
    const int64_t amount = keyUsed ? 1 : priceValue;
    // An amount of 1 selects the key's name, made from the chest's: "Gold Chest" opened with a key
    // reports 1 "Gold Key", while a price of 300 reports 300 "Diamond".
    const std::string reported = amount == 1 ? ReplaceAll(chestDetail.name, "Chest", "Key") : std::string("Diamond");
    Spend(reported, static_cast<float>(amount), "Shop_Chests", chestDetail.trackingId, Level());
}

void TrackingController::TrackingBattlePassOpenCard(const RewardResults& rewardResults) {
    // The card stops pending whatever is reported: a later reward is no card of the pass.
    const std::optional<BattlePassChestInfo> info = battlePassChestInfo;
    isOpenCardBattlePass = false;
    battlePassChestInfo.reset();
    // The context was copied above, so it is still readable after the reset. Only the first result
    // is reported, as a card claim stands for a single row.
    if (!info || rewardResults.rewards.empty()) return;
    const RewardResult& first = *rewardResults.rewards.front();
    Earn(CardName(first), static_cast<float>(first.Amount()), "Battle_Pass", BattlePassItemId(*info), Level());
}

void TrackingController::TrackingRemane(int32_t value) {
    // Uses the fixed level 1, as the shop spends do, not the match count.
    Spend("Diamond", static_cast<float>(value), "Setting", "Rename", 1);
}

}  // namespace gatehold
