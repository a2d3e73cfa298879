// The game-side reporters: each one's facts exactly as the analytics facade is asked for them,
// read back from the game-analytics back-end, whose text holds every argument of a currency fact
// (level, earned or spent, item type, item id, currency, amount), and the life of the chest and
// card context a claim leaves for the opening that follows.
#include "services/analytics/TrackingController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/BasicUserData.h"
#include "framework/data/UserSaveData.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/ChestKey.h"
#include "framework/items/UserCurrency.h"
#include "framework/rewards/RewardDetail.h"
#include "framework/rewards/RewardResults.h"
#include "platform/services/AnalyticsLog.h"
#include "progression/ChestDetail.h"
#include "progression/quests/QuestAsset.h"
#include "services/IAPPackage.h"
#include "services/analytics/TrackingManager.h"
#include "tests/services/ServicesFixture.h"

namespace gatehold {
namespace {

// These ids have to match the ids in the three JSON texts below, since the reward rows carry just
// the number. CardBox, id 3, has no constant; the last skin case passes the bare 3.
constexpr int32_t kCoinId = 1;
constexpr int32_t kCashId = 2;
constexpr int32_t kKnightCard = 41;
constexpr int32_t kGoldChest = 1;

// The currency names double as lookup keys for Wallet and as report text. "Coin" goes out
// unchanged, while "Cash" is expected as "Diamond" in most of the facts below, so renaming an
// entry breaks both the lookups and the expected strings.
constexpr const char* kDefinitions = R"({
  "currencies": [
    {"id": 1, "name": "Coin", "type": "Soft"},
    {"id": 2, "name": "Cash", "type": "Hard"},
    {"id": 3, "name": "CardBox", "type": "Soft"}
  ],
  "items": [{"id": 1, "name": "Hero"}]
})";
constexpr const char* kItems = R"({"items": [
    {"id": 41, "name": "Knight Card", "definitionId": 1},
    {"id": 42, "name": "Archer Card", "definitionId": 1}]})";
// The name and display name are equal, so a fact such as "Premium_Gold Chest" does not tell which
// of them was used. The tracking id "gold" appears in none of the expected facts.
constexpr const char* kChests = R"({"chests": [
    {"id": 1, "name": "Gold Chest", "displayName": "Gold Chest", "trackingId": "gold"}]})";

// A granted row of the kind the reporters tell apart, without the content behind it.
class Result : public RewardResult {
public:
    // The base constructor takes just the name and amount, so the type is assigned in the body.
    Result(RewardType type, std::string name, int32_t amount) : RewardResult(std::move(name), amount) { type_ = type; }
};

std::shared_ptr<RewardResult> Card(const std::string& name, int32_t amount) {
    return std::make_shared<Result>(RewardType::Item, name, amount);
}
std::shared_ptr<RewardResult> Coins(int32_t amount) { return std::make_shared<Result>(RewardType::Currency, "Coin", amount); }
// The name is empty and the amount 0, so the "Remove Ads!0" expected for this row cannot have come
// from its name. The label has to be chosen from the Stat type.
std::shared_ptr<RewardResult> Stat() { return std::make_shared<Result>(RewardType::Stat, "", 0); }

RewardResults Results(std::vector<std::shared_ptr<RewardResult>> rows) {
    RewardResults results;
    results.rewards = std::move(rows);
    return results;
}

// The type of a row decides which of its members is read and which Add overload takes it. A row of
// a type other than these three is dropped without a sign, so a test that needs a new kind must
// extend the loop first.
RewardDetail Bundle(std::vector<RewardObject> rows) {
    RewardDetail bundle;
    for (const RewardObject& row : rows) {
        if (row.type == RewardType::Chest) bundle.Add(row.chest);
        if (row.type == RewardType::Currency) bundle.Add(row.currency);
        if (row.type == RewardType::Item) bundle.Add(row.item);
    }
    return bundle;
}
// Equal range ends leave one possible amount, so CoinRow(50) can be expected as exactly 50, or as
// 100 once doubled.
RewardObject CoinRow(int32_t amount) { return CurrencyReward(kCoinId, Range::By(amount, amount)); }
RewardObject CashRow(int32_t amount) { return CurrencyReward(kCashId, Range::By(amount, amount)); }
RewardObject GoldChestRow() { return ChestReward(kGoldChest, Range::By(1, 1)); }
RewardObject KnightCardRow() { return ItemReward(ItemRewardType::Specific, kKnightCard, Range::By(1, 1)); }

// An opened chest is built by hand and need not exist in kChests. The tests open an "Oak Chest"
// after claiming the "Gold Chest", so the text shows whether a fact was named by the claim or by
// the chest that was opened.
ChestDetail Chest(const std::string& name, const std::string& trackingId) {
    ChestDetail chest(name);
    chest.trackingId = trackingId;
    return chest;
}

// The product id decides which kind of pack is reported, and the tracking id is the text that is
// sent. Cases such as "com.gate.CASH" with "upper" keep the two different, so a mix-up shows.
IAPPackage Package(const std::string& productId, const std::string& trackingId) {
    IAPPackage package;
    package.productId = productId;
    package.trackingId = trackingId;
    return package;
}

using Facts = std::vector<std::string>;

// The report is held as a callable and not run while the table is built, because Check has to
// restart the run and empty the list of facts before it.
struct Case {
    const char* what;
    std::function<void()> report;
    Facts facts;
};

class TrackingControllerTest : public test::ServicesFixture {
protected:
    // The three files are written before Fresh, which reloads the definitions from them.
    void SetUp() override {
        ServicesFixture::SetUp();
        test::Put(config_ / "GameAssets/GameDefinitionAsset.json", kDefinitions);
        test::Put(config_ / "GameAssets/ItemAsset.json", kItems);
        test::Put(config_ / "GameAssets/ChestAsset.json", kChests);
        Fresh();
    }
    // The user values are set after the restart so that they belong to the new run. They are the
    // source of the leading "7!" and of "Season_3" in the expected facts. A restart also clears
    // pending claim contexts, so one case cannot name the chest of the next.
    void Fresh() {
        Restart();
        GameDefinitionAsset::Reload();
        BasicUserData::Ins()->matchNum = 7;
        UserSaveData::Ins()->battlePass.season = 3;
    }
    // The game-analytics texts sent since the last call.
    Facts Sent() {
        // Each new line is read through its "progression" parameter, so a test here can send
        // progression facts but not design events, which carry an event id and a value instead. If
        // the log has become shorter than seen_, nothing is returned and the count drops to the
        // new length.
        Facts out;
        const auto lines = platform::AnalyticsLog::Lines("GameAnalytics");
        for (size_t i = seen_; i < lines.size(); ++i) out.push_back(lines[i]["params"]["progression"].get<std::string>());
        seen_ = lines.size();
        return out;
    }
    // Moves the mark past what has been sent so far, so the next Sent returns just the facts that
    // follow.
    void Forget() { Sent(); }
    // Each case in a run of its own.
    void Check(const std::vector<Case>& cases) {
        // The order matters: Forget comes after Fresh, so facts sent by the restart itself are not
        // counted against the case. Whole lists are compared, so a missing, extra or reordered
        // fact fails, and an empty list states that nothing may be sent.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Fresh();
            Forget();
            c.report();
            EXPECT_EQ(Sent(), c.facts);
        }
    }
    // The result of Get is dereferenced at once, so the name must be one of the currencies in
    // kDefinitions. The cases call this inside their lambdas, after Fresh, and so receive the
    // wallet of the current run.
    static Currency& Wallet(const char* name) { return *UserCurrency::Ins()->Get(name); }

    // How many game-analytics lines have already been handed out by Sent.
    size_t seen_ = 0;
};

// The leading number is part of what is tested. Most reporters use the match number, 7 here, while
// the coin-pack spend, the rename, the daily-offer slot and the PVP coins send 1. Since matchNum
// is not 1, a reporter that moved from one to the other would fail.
TEST_F(TrackingControllerTest, EachMatchPackageAndCurrencyReporterSendsItsFacts) {
    // Price and content differ, so the two facts cannot be swapped unnoticed: 100 is the diamonds
    // spent and 1000 the coins received.
    auto coinPack = [] {
        ShopItemReport item;
        item.trackingId = "coin_pack_1";
        item.price = 100;
        item.contentValue = 1000;
        return item;
    };
    // The definition name becomes "Ground_Desert" and the price the amount spent. The second fact
    // of a skin purchase has a fixed amount of 1 and does not depend on the price.
    auto skin = [] {
        ShopItemReport item;
        item.definitionName = "Desert";
        item.price = 500;
        return item;
    };
    // The table captures this by reference, which holds because Check runs the lambdas before the
    // test body ends. The two rows keep their own labels, Coin for 50 and Diamond for 2, unlike
    // those of the key reward below.
    QuestDetail dayThree;
    dayThree.name = "Day 3";
    dayThree.reward = Bundle({CoinRow(50), CashRow(2)});
    // The 20 goes into the text as "Chest_Required_20". The first row is coins, yet it is expected
    // as "Diamond!100", which shows that the label here does not follow the currency of the row.
    // With a factor of 2 the rows read 200 and 10, and the item type changes from Daily_Quest to
    // Ads.
    QuestReward keyReward;
    keyReward.keyRequired = 20;
    keyReward.reward = Bundle({CoinRow(100), CashRow(5)});

    // Two cases pin number handling. Balances of 120.9 and 5.5 lose their fractions and read 120
    // and 5, and a diamond balance of 0 sends no fact. Doubling 2000000000 would give 4000000000,
    // past the int32 limit of 2147483647, so the amount stops there. That expected text is built
    // with NumberText because a float cannot hold 2147483647 exactly and its text depends on the
    // formatter.
    const std::vector<Case> cases = {
        {"a match starts", [] { TrackingController::TrackingStatusMatch("Start"); }, {"7!Battle!Start"}},
        {"the wave a Coop match ended on",
         [] {
             // The reporter takes no arguments and reads the mode and wave from these statics, so
             // both must be set before the call.
             TrackingManager::mode = "Dual";
             TrackingManager::wave = 9;
             TrackingController::TrackingCountWave();
         },
         {"7!Mode!Dual!9"}},
        {"a package by its tracking id", [] { TrackingController::TrackingIAP("starter"); }, {"7!IAP!starter"}},
        {"starting balances, whole parts", [] { TrackingController::TrackingCurrencyInit(120.9, 5.5); },
         {"7!Source!Init_Money!Init_Coin!Coin!120", "7!Source!Init_Money!Init_Diamond!Diamond!5"}},
        {"starting balances without diamonds", [] { TrackingController::TrackingCurrencyInit(100, 0); },
         {"7!Source!Init_Money!Init_Coin!Coin!100"}},
        {"a key reward claimed: every row as diamonds",
         [&] { TrackingController::TrackingDailyQuestReward(keyReward, 1); },
         {"7!Source!Daily_Quest!Chest_Required_20!Diamond!100", "7!Source!Daily_Quest!Chest_Required_20!Diamond!5"}},
        {"a key reward doubled by a video", [&] { TrackingController::TrackingDailyQuestReward(keyReward, 2); },
         {"7!Source!Ads!DQ_Rewardx2_Chest_Required_20!Diamond!200",
          "7!Source!Ads!DQ_Rewardx2_Chest_Required_20!Diamond!10"}},
        {"a daily gift, its odd item type kept", [&] { TrackingController::TrackingDailyGiftReward(dayThree, 1); },
         {"7!Source!Daily _Gift!Day 3!Coin!50", "7!Source!Daily _Gift!Day 3!Diamond!2"}},
        {"a daily gift doubled by a video", [&] { TrackingController::TrackingDailyGiftReward(dayThree, 2); },
         {"7!Source!Ads!DG_Rewardx2_Day 3!Coin!100", "7!Source!Ads!DG_Rewardx2_Day 3!Diamond!4"}},
        {"a coin pack: the spend at level 1, the coins at the match number",
         [&] { TrackingController::TrackingBuyCoin(coinPack()); },
         {"1!Sink!Shop_Coins!coin_pack_1!Diamond!100", "7!Source!Shop_Coins!coin_pack_1!Coin!1000"}},
        {"diamonds exchanged", [] { TrackingController::TrackingExchange(50, 500); },
         {"7!Sink!Exchange!Exchange_Coin!Diamond!50", "7!Source!Exchange!Diamond_To_Coin!Coin!500"}},
        {"a Coop play from a video", [] { TrackingController::TrackingAdsBuyDual(); }, {"7!Source!Ads!Dual_Match!Dual!1"}},
        {"Coop plays refilled", [] { TrackingController::TrackingDimondBuyDual(30); },
         {"7!Sink!Dual_Match!Refresh!Diamond!30"}},
        {"a rename, at level 1", [] { TrackingController::TrackingRemane(100); }, {"1!Sink!Setting!Rename!Diamond!100"}},
        {"a coin gift", [] { TrackingController::TrackingReviceBonus(Wallet("Coin"), 40); },
         {"7!Source!Ads!Bonus_Coin!Coin!40"}},
        {"a diamond gift", [] { TrackingController::TrackingReviceBonus(Wallet("Cash"), 4); },
         {"7!Source!Ads!Bonus_Diamond!Diamond!4"}},
        {"a daily-offer item taken", [] { TrackingController::TrackingDailyOffer("Coin", 200, "Shop_DO", "DO_Coin"); },
         {"7!Source!Shop_DO!DO_Coin!Coin!200"}},
        {"a daily-offer slot bought, at level 1",
         [] {
             // The slot number ends up in the item id as "DO_Slot_2" and the price is the amount.
             // The currency label is the text passed by the caller, and no tracking id is needed.
             ShopItemReport slot;
             slot.price = 30;
             slot.slot = 2;
             TrackingController::TrakingBuyDailyOffer("Diamond", slot);
         },
         {"1!Sink!Shop_DO!DO_Slot_2!Diamond!30"}},
        {"the daily offer refreshed", [] { TrackingController::TrackingResetDO(); }, {"7!Source!Ads!Refresh_DO!RefreshDO!1"}},
        {"Coop card points", [] { TrackingController::TrackingDualCardResult(12); },
         {"7!Source!Dual_Match!Result_Reward!Dual_Card!12"}},
        {"PVP coins, at level 1", [] { TrackingController::TrackingCoinResult(60, false); },
         {"1!Source!Result!Result_Reward!Coin!60"}},
        {"PVP coins doubled", [] { TrackingController::TrackingCoinResult(60, true); },
         {"1!Source!Ads!Result_Rewardx2!Coin!120"}},
        {"PVP coins doubled past the largest count stop at it",
         [] { TrackingController::TrackingCoinResult(2000000000, true); },
         {"1!Source!Ads!Result_Rewardx2!Coin!" + TrackingManager::NumberText(2147483647.0f)}},
        {"a hero upgraded", [] { TrackingController::TrackingUpgradeHero("Coin", 300, "Upgrade_Hero", "Knight"); },
         {"7!Sink!Upgrade_Hero!Knight!Coin!300"}},
        {"a battle-pass currency row at once", [] { TrackingController::TrackingBattlePass(Bundle({CoinRow(200)}), true); },
         {"7!Source!Battle_Pass!Season_3_Premium_Coin!Coin!200"}},
        {"a trophy-road currency row at once", [] { TrackingController::TrackingPremium(Bundle({CashRow(10)}), false); },
         {"7!Source!Shop_Premium!Free_Cash!Diamond!10"}},
        {"a map skin for coins", [&] { TrackingController::TrackingBuySkinMap(skin(), kCoinId); },
         {"7!Sink!Skin!Ground_Desert!Coin!500", "7!Source!Skin!Ground_Desert!Ground!1"}},
        {"a map skin for diamonds", [&] { TrackingController::TrackingBuySkinMap(skin(), kCashId); },
         {"7!Sink!Skin!Ground_Desert!Diamond!500", "7!Source!Skin!Ground_Desert!Ground!1"}},
        {"a map skin for another currency has no label", [&] { TrackingController::TrackingBuySkinMap(skin(), 3); },
         {"7!Sink!Skin!Ground_Desert!!500", "7!Source!Skin!Ground_Desert!Ground!1"}},
    };
    Check(cases);
}

// The product id is searched for "cash", "value" and "patron", and "cash" wins when "value" is
// there too. The package fact comes first in each case, whether or not a marker matches. The
// diamond pack reports one row: from 100 and 7 just the 100 is sent, labelled Diamond although the
// row is named Coin. With no rows there is no first one to read, so the package fact stands alone.
TEST_F(TrackingControllerTest, APackageIsReportedByTheMarkersOfItsProductId) {
    const std::vector<Case> cases = {
        {"a diamond pack: its first result",
         [] { TrackingController::TrackingShopIAP(Package("com.gate.cash_small", "cash_small"), Results({Coins(100), Coins(7)})); },
         {"7!IAP!cash_small", "7!Source!Shop_Diamonds!cash_small!Diamond!100"}},
        {"both markers: a diamond pack only",
         [] {
             TrackingController::TrackingShopIAP(Package("com.gate.value.cash", "both"),
                                                 Results({Coins(100), Card("Knight Card", 3)}));
         },
         {"7!IAP!both", "7!Source!Shop_Diamonds!both!Diamond!100"}},
        {"a value pack: every result by name",
         [] {
             // Names pass through as they are here, so the card reads "Knight Card". The same card
             // from an opened chest is reported as "Hero_Card_Knight".
             TrackingController::TrackingShopIAP(Package("com.gate.value_1", "value_1"),
                                                 Results({Coins(500), Card("Knight Card", 3)}));
         },
         {"7!IAP!value_1", "7!Source!Value_Pack!value_1!Coin!500", "7!Source!Value_Pack!value_1!Knight Card!3"}},
        {"the ad removal: a stat result reads Remove Ads",
         [] { TrackingController::TrackingShopIAP(Package("com.gate.patron", "patron"), Results({Stat(), Coins(50)})); },
         {"7!IAP!patron", "7!Source!Promote_Pack!patron!Remove Ads!0", "7!Source!Promote_Pack!patron!Coin!50"}},
        {"markers are case-sensitive", [] { TrackingController::TrackingShopIAP(Package("com.gate.CASH", "upper"), Results({Coins(1)})); },
         {"7!IAP!upper"}},
        {"a diamond pack that granted nothing: the package alone",
         [] { TrackingController::TrackingShopIAP(Package("com.gate.cash_small", "cash_small"), Results({})); },
         {"7!IAP!cash_small"}},
    };
    Check(cases);
}

TEST_F(TrackingControllerTest, ABoughtChestReportsItsPriceOrTheKeyThatOpenedIt) {
    // Two keys are held but the fact expects an amount of 1, so the amount is the key used for
    // this opening and not the number owned.
    ChestKey twoKeys(kGoldChest);
    twoKeys.SetAmount(2);
    // No amount is set, so this is a non-null key record that holds nothing. The report must test
    // the amount and not just the pointer, and then fall back to the price of 50.
    ChestKey noKeys(kGoldChest);
    const ChestDetail silver = Chest("Silver Chest", "silver");
    // The wallet is what separates the first case: CardBox leads to Dual_Chest and the card
    // points, whatever the chest is. For the others the text is either a key with amount 1 or
    // Diamond with the price, even when the wallet is Coin. A price of 1 with no key record gives
    // the same text as a held key.
    const std::vector<Case> cases = {
        {"card points", [&] { TrackingController::TrackingBuyChest(Wallet("CardBox"), silver, 20, nullptr); },
         {"7!Sink!Dual_Chest!Open_Chest!Dual_Card!20"}},
        {"bought for 50 coins reads Diamond",
         [&] { TrackingController::TrackingBuyChest(Wallet("Coin"), silver, 50, nullptr); },
         {"7!Sink!Shop_Chests!silver!Diamond!50"}},
        {"opened with a held key", [&] { TrackingController::TrackingBuyChest(Wallet("Cash"), silver, 50, &twoKeys); },
         {"7!Sink!Shop_Chests!silver!Silver Key!1"}},
        {"a key record at 0 is no key", [&] { TrackingController::TrackingBuyChest(Wallet("Cash"), silver, 50, &noKeys); },
         {"7!Sink!Shop_Chests!silver!Diamond!50"}},
        {"a price of 1 reads as a key", [&] { TrackingController::TrackingBuyChest(Wallet("Cash"), silver, 1, nullptr); },
         {"7!Sink!Shop_Chests!silver!Silver Key!1"}},
    };
    Check(cases);
}

// The daily-offer flag and the Coop chest come ahead of a pending claim, then the trophy-road
// claim, then the battle-pass claim, and the plain shop slot is what remains. The first two are
// shown to pass over a claim in the next test. A new context has to be given a place in this
// order.
TEST_F(TrackingControllerTest, AnOpenedChestIsNamedByTheFirstContextThatFits) {
    const ChestDetail oak = Chest("Oak Chest", "chest_oak");
    const ChestDetail dual = Chest("Dual Chest", "dual");
    const RewardResults knight = Results({Card("Knight Card", 4)});
    const std::vector<Case> cases = {
        {"a shop chest", [&] { TrackingController::TrackingOpenChest(oak, Results({Coins(10), Card("Archer Card", 2)})); },
         {"7!Source!Shop_Chests!Chest_Slot_chest_oak!Coin!10", "7!Source!Shop_Chests!Chest_Slot_chest_oak!Hero_Card_Archer!2"}},
        {"a daily-offer chest of one result",
         [&] {
             // The flag is a static that the caller raises before the opening, and the opening
             // lowers it again. If it stayed up, the next chest would be reported as a daily offer
             // too.
             TrackingManager::chestDO = true;
             TrackingController::TrackingOpenChest(oak, knight);
             EXPECT_FALSE(TrackingManager::chestDO);
         },
         {"7!Source!Shop_DO!DO_Slot_1!Hero_Card_Knight!4"}},
        {"a daily-offer chest of three results",
         [&] {
             // The slot in the text follows the number of results: one result reads DO_Slot_1 and
             // three read DO_Slot_6. The coin row also takes the card form here, "Hero_Card_Coin",
             // while a shop chest reports it as plain "Coin".
             TrackingManager::chestDO = true;
             TrackingController::TrackingOpenChest(oak, Results({Coins(5), Card("Knight Card", 1), Card("Archer Card", 2)}));
         },
         {"7!Source!Shop_DO!DO_Slot_6!Hero_Card_Coin!5", "7!Source!Shop_DO!DO_Slot_6!Hero_Card_Knight!1",
          "7!Source!Shop_DO!DO_Slot_6!Hero_Card_Archer!2"}},
        {"a Coop chest", [&] { TrackingController::TrackingOpenChest(dual, Results({Coins(30), Card("Archer Card", 2)})); },
         {"7!Source!Dual_Chest!Reward!Coin!30", "7!Source!Dual_Chest!Reward!Hero_Card_Archer!2"}},
        {"a trophy-road chest",
         [&] {
             // Claiming a chest sends nothing by itself; it stores a context for the opening. The
             // fact then joins both sides: "Premium_Gold Chest" from the claimed row and
             // "Hero_Card_Knight" from what the opened chest gave.
             TrackingController::TrackingPremium(Bundle({GoldChestRow()}), true);
             TrackingController::TrackingOpenChest(oak, knight);
         },
         {"7!Source!Shop_Premium!Premium_Gold Chest!Hero_Card_Knight!4"}},
        {"a free-track battle-pass chest of season 3",
         [&] {
             TrackingController::TrackingBattlePass(Bundle({GoldChestRow()}), false);
             TrackingController::TrackingOpenChest(oak, knight);
         },
         {"7!Source!Battle_Pass!Season_3_Free_Gold Chest!Hero_Card_Knight!4"}},
        {"the trophy road's context comes before the battle pass's",
         [&] {
             // The battle pass is claimed first but named second, so reporting in order of
             // claiming would fail. Each opening uses up one context: the first takes the trophy
             // road's and leaves the battle pass's for the second.
             TrackingController::TrackingBattlePass(Bundle({GoldChestRow()}), false);
             TrackingController::TrackingPremium(Bundle({GoldChestRow()}), false);
             TrackingController::TrackingOpenChest(oak, knight);
             TrackingController::TrackingOpenChest(oak, knight);
         },
         {"7!Source!Shop_Premium!Free_Gold Chest!Hero_Card_Knight!4",
          "7!Source!Battle_Pass!Season_3_Free_Gold Chest!Hero_Card_Knight!4"}},
        {"a chest that gave nothing", [&] { TrackingController::TrackingOpenChest(oak, Results({})); }, {}},
    };
    Check(cases);
}

// The steps share one run with no Fresh between them, so each starts from what the previous one
// left, and their order matters. The trace messages also pile up until the test ends; the one
// entered last names the step that failed.
TEST_F(TrackingControllerTest, AClaimsContextLivesUntilTheOpeningItNames) {
    const ChestDetail oak = Chest("Oak Chest", "chest_oak");
    const RewardResults knight = Results({Card("Knight Card", 4)});

    SCOPED_TRACE("a battle-pass chest waits through a daily-offer and a Coop chest");
    TrackingController::TrackingBattlePass(Bundle({GoldChestRow()}), true);
    // An ASSERT, because the openings below say nothing about waiting if no context was stored.
    ASSERT_TRUE(TrackingController::battlePassChestInfo.has_value());
    EXPECT_FALSE(TrackingController::isOpenCardBattlePass) << "a chest is no card";
    // Neither of these two openings may use the battle-pass context. Their own facts are dropped
    // by the Forget below, so that the next Sent shows the third opening alone.
    TrackingManager::chestDO = true;
    TrackingController::TrackingOpenChest(oak, knight);
    TrackingController::TrackingOpenChest(Chest("Dual Chest", "dual"), knight);
    Forget();
    TrackingController::TrackingOpenChest(oak, knight);
    EXPECT_EQ(Sent(), Facts{"7!Source!Battle_Pass!Season_3_Premium_Gold Chest!Hero_Card_Knight!4"});
    EXPECT_FALSE(TrackingController::battlePassChestInfo.has_value()) << "used once";
    // With the context gone, the same chest and results fall back to the shop slot text.
    TrackingController::TrackingOpenChest(oak, knight);
    EXPECT_EQ(Sent(), Facts{"7!Source!Shop_Chests!Chest_Slot_chest_oak!Hero_Card_Knight!4"});

    SCOPED_TRACE("a later claim of its kind replaces a pending context");
    // There is one pending context per kind and no queue. The free claim is overwritten, so the
    // opening reads "Premium_" and the free one is never reported.
    TrackingController::TrackingPremium(Bundle({GoldChestRow()}), false);
    TrackingController::TrackingPremium(Bundle({GoldChestRow()}), true);
    TrackingController::TrackingOpenChest(oak, knight);
    EXPECT_EQ(Sent(), Facts{"7!Source!Shop_Premium!Premium_Gold Chest!Hero_Card_Knight!4"});

    SCOPED_TRACE("an empty bundle claims nothing");
    // The earlier steps have used up both contexts, so finding them empty afterwards means these
    // calls stored nothing new.
    TrackingController::TrackingBattlePass(RewardDetail(), true);
    TrackingController::TrackingPremium(RewardDetail(), true);
    EXPECT_EQ(Sent(), Facts{});
    EXPECT_FALSE(TrackingController::battlePassChestInfo.has_value());
    EXPECT_FALSE(TrackingController::premiumChestInfo.has_value());

    SCOPED_TRACE("a new run forgets what was pending");
    // The card claim stores a context and raises the card flag, and the trophy-road claim stores
    // its own. These are statics that outlive the objects of a run, so the restart has to clear
    // each one explicitly.
    TrackingController::TrackingBattlePass(Bundle({KnightCardRow()}), true);
    TrackingController::TrackingPremium(Bundle({GoldChestRow()}), true);
    Restart();
    EXPECT_FALSE(TrackingController::battlePassChestInfo.has_value());
    EXPECT_FALSE(TrackingController::premiumChestInfo.has_value());
    EXPECT_FALSE(TrackingController::isOpenCardBattlePass);
}

// A claimed card sets both the battle-pass context and the card flag, and the next reward needs
// both to report. It sends the first result only: from five Knight Cards and three coins, just the
// cards appear. Whatever it sends, it must leave both cleared, or a later unrelated reward would
// be credited to the battle pass.
TEST_F(TrackingControllerTest, APendingBattlePassCardIsReportedByTheNextRewardOnce) {
    struct CardCase {
        const char* what;
        std::function<void()> between;  // after the claim, before the reward
        RewardResults reward;
        Facts facts;
    };
    // In the second case a chest opening with no results sends nothing but still uses up the
    // context, while the card flag stays raised. The reward that follows must therefore check that
    // a context is there before reading it. The third case shows that an empty reward also ends
    // the wait.
    const std::vector<CardCase> cases = {
        {"the card's reward", [] {}, Results({Card("Knight Card", 5), Coins(3)}),
         {"7!Source!Battle_Pass!Season_3_Premium_Knight Card!Hero_Card_Knight!5"}},
        {"the context used by a chest opening meanwhile",
         [] { TrackingController::TrackingOpenChest(Chest("Oak Chest", "chest_oak"), Results({})); },
         Results({Card("Knight Card", 5)}), {}},
        {"an empty reward", [] {}, Results({}), {}},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        TrackingController::TrackingBattlePass(Bundle({KnightCardRow()}), true);
        // A failure here leaves the whole test and not just this case, since ASSERT returns from
        // the function.
        ASSERT_TRUE(TrackingController::isOpenCardBattlePass);
        c.between();
        // Anything sent by the claim or by the step in between is dropped, so the comparison
        // covers the reward alone.
        Forget();
        TrackingController::TrackingBattlePassOpenCard(c.reward);
        EXPECT_EQ(Sent(), c.facts);
        EXPECT_FALSE(TrackingController::isOpenCardBattlePass) << "the card no longer pends";
        EXPECT_FALSE(TrackingController::battlePassChestInfo.has_value());
    }
}

}  // namespace
}  // namespace gatehold
