// The reward receiver: what follows a grant, whoever made it. The VIP and cash-pack dialogs
// belong to other screens: the receiver asks for them through its table of dialogs, which these
// tests replace with counters; "RewardInfo" is looked for among the showing dialogs.
#include "progression/RewardCallbackReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/items/UserCurrency.h"
#include "matches/FireStore.h"
#include "presentation/effects/AnimRequestManager.h"
#include "progression/rewards/RewardInfoDialog.h"
#include "services/IAPPackageAsset.h"
#include "services/UserStore.h"
#include "tests/progression/rewards/RewardDialogFixture.h"

namespace gatehold {
namespace {

using test::kArcher;
using test::kArcherFragment;
using test::kKnight;
using test::kKnightFragment;

// Stands in for the player and the screens around the receiver: a signed-in document so that cloud
// writes are recorded, one extra package in the asset, and counters in place of two dialogs. The
// reward list dialog is real and is looked for by name.
class RewardCallbackReceiverTest : public test::RewardDialogFixture {
protected:
    void SetUp() override {
        RewardDialogFixture::SetUp();
        // The offer is not active on load, so the store has no record of it at first. One test
        // relies on that to compare a grant without a record to one with it.
        test::Put(config_ / "GameAssets/IAPPackageAsset.json", R"({"groups": [{"id": 1, "name": "Offers"}], "datas": [
            {"id": 77, "name": "Coin Offer", "groupId": 1, "productId": "test.offer", "activeOnLoad": false,
             "reward": {"id": 9077, "name": "Coin Offer", "currencies": [{"contentId": 11, "amount": {"min": 50, "max": 50}}]}}]})");
        IAPPackageAsset::Reload();
        // The table is taken by reference, so assigning to it replaces the dialogs the receiver
        // will ask for. The lambdas count into the fixture of the running test.
        auto& dialogs = RewardCallbackReceiver::Dialogs();
        dialogs.showVipConfirm = [this] { ++vipConfirms; };
        dialogs.showCashPackageInfo = [this](const IAPPackage&, const RewardResults& results) {
            ++cashInfos;
            cashRows = results.rewards.size();
        };
        // A signed-in player: the cloud writes are recorded as sent.
        FireStore::SetHasDocument(true);
        FireStore::LoadedUserData()->Id = "player-1";
    }

    // The first field path of each cloud update sent from `from` on.
    static std::vector<std::string> CloudWrites(size_t from) {
        std::vector<std::string> firsts;
        const auto& sent = FireStore::SentUpdates();
        // An update without paths still adds an empty string, so an unexpected write changes the
        // length of the list and fails the comparison instead of going unseen.
        for (size_t i = from; i < sent.size(); ++i) firsts.push_back(sent[i].paths.empty() ? "" : sent[i].paths.front());
        return firsts;
    }
    // Currency and item animations wait in two separate lists. Their sum only serves as a
    // baseline, because the tests compare it before and after a grant.
    static size_t FlyIns() {
        return AnimRequestManager::Ins()->currencyRequests.size() + AnimRequestManager::Ins()->requests.size();
    }

    // The counters start at 0 for each test, since every test gets its own fixture. Within a test
    // they add up unless a case resets them.
    int vipConfirms = 0;
    int cashInfos = 0;
    size_t cashRows = 0;
};

// Every package gets id 1 and differs only in product id and reward, so these are what decide the
// dialogs and cloud writes in the cases below.
IAPPackage Package(const std::string& productId, std::vector<StatReward> stats, std::vector<CurrencyReward> currencies = {},
                   std::vector<ItemReward> items = {}) {
    IAPPackage package(1, productId);
    package.productId = productId;
    package.reward.stats = std::move(stats);
    package.reward.currencies = std::move(currencies);
    package.reward.items = std::move(items);
    return package;
}

// Overriding with 1 switches a stat on and gives the same result however often it is granted.
StatReward Set(int32_t stat) { return StatReward(stat, ApplyType::Override, StatValue(1)); }

// The handler's three events are plain callables, and an unset one would convert to false. The
// test does nothing itself, so they must have been set while the fixture came up.
TEST_F(RewardCallbackReceiverTest, TheReceiverTakesTheHandlersThreeEventsOver) {
    EXPECT_TRUE(RewardHandler::onReceivedReward);
    EXPECT_TRUE(RewardHandler::onConsumedIAPPackage);
    EXPECT_TRUE(RewardHandler::onChestOpened);
}

// Each package as granted by the store, on a player whose "Remove Ads" is as given.
TEST_F(RewardCallbackReceiverTest, AGrantedPackageShowsItsOwnDialogsRemovesAdsAndMirrorsItsFields) {
    // The fields after removeAdsBefore are all expectations. The cloud list holds the first path
    // of each update in the order sent, so a changed order fails too.
    struct Case {
        const char* what;
        IAPPackage package;
        int32_t removeAdsBefore;
        int vipConfirms;
        int cashInfos;
        bool rewardInfo;
        std::vector<std::string> cloud;
    };
    // These two writes follow each granted package in the table, in this order. The cash pack puts
    // "Cash" in front of them.
    const std::vector<std::string> plain = {"Cards", "RemoveAds"};
    const std::vector<Case> cases = {
        {"\"Vip\" alone: the welcome and no list", Package("test.vip", {Set(test::kVipStat)}), 0, 1, 0, false, plain},
        {"\"Vip\" and a row: the welcome and the list", Package("test.vip.coins", {Set(test::kVipStat)}, {CurrencyReward(test::kCoin, Range::By(2000, 2000))}),
         0, 1, 0, true, plain},
        {"another stat: no dialog", Package("test.pass", {Set(test::kPaidPassStat)}), 0, 0, 0, false, plain},
        {"\"Vip\" and another stat: the welcome, and no empty list", Package("test.vip.pass", {Set(test::kVipStat), Set(test::kPaidPassStat)}),
         0, 1, 0, false, plain},
        {"a cash pack: its own dialog only, and the cash record", Package("test.cash.100", {}, {CurrencyReward(test::kCash, Range::By(100, 100))}),
         0, 0, 1, false, {"Cash", "Cards", "RemoveAds"}},
        {"no stat: the list", Package("test.coins", {}, {CurrencyReward(test::kCoin, Range::By(5, 5))}), 0, 0, 0, true, plain},
        {"\"Remove Ads\" already 1 stays 1", Package("test.coins", {}, {CurrencyReward(test::kCoin, Range::By(5, 5))}), 1, 0, 0, true, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Dialogs left by the previous case are closed and a frame is run, so that a list still
        // showing is not taken for one opened by this grant.
        DialogManager::Ins()->HideAllDialogs();
        Frame();
        // The stat is set before the two baselines below are taken, so whatever the change itself
        // sends or starts is not counted as an effect of the grant.
        UserProperty::SetRemoveAds(StatValue(c.removeAdsBefore));
        vipConfirms = cashInfos = 0;
        const size_t sent = FireStore::SentUpdates().size();
        const size_t flyIns = FlyIns();

        const RewardResults& results = RewardHandler::ConsumeIAPPackage(c.package);

        EXPECT_EQ(vipConfirms, c.vipConfirms);
        EXPECT_EQ(cashInfos, c.cashInfos);
        // cashRows keeps its old value when the cash dialog is not asked for, so it means
        // something only in the case that expects one.
        if (c.cashInfos) {
            EXPECT_EQ(cashRows, 1u);
        }
        EXPECT_EQ(Showing(RewardInfoDialog::kName), c.rewardInfo);
        EXPECT_EQ(UserProperty::RemoveAds().AsInt(), 1) << "every granted package removes ads";
        EXPECT_EQ(CloudWrites(sent), c.cloud);
        // Stat results are left out because nothing flies in for them. The package with "Vip" and
        // 2000 coins has a stat row and a coin row, and only the coin row counts here.
        size_t flying = 0;
        for (const auto& result : results.rewards)
            if (result->Type() != RewardType::Stat) ++flying;
        EXPECT_EQ(FlyIns() - flyIns, flying) << "each currency and item result flies in";
    }
}

TEST_F(RewardCallbackReceiverTest, APackageActivatedByAnEventMirrorsItsRecord) {
    // The offer is taken from the loaded asset and not built with Package(), because the store
    // keeps its records for packages it knows.
    const IAPPackage* offer = IAPPackageAsset::Ins()->Find("test.offer");
    ASSERT_NE(offer, nullptr);
    const size_t before = FireStore::SentUpdates().size();
    RewardHandler::ConsumeIAPPackage(*offer);
    EXPECT_EQ(CloudWrites(before), (std::vector<std::string>{"Cards", "RemoveAds"})) << "no record yet: nothing to mirror";

    // From here on the store has a record for the offer. The grant is then repeated unchanged, so
    // the extra third write can only come from that record.
    ASSERT_NE(UserStore::Ins()->ActivePackage(offer), nullptr);
    const size_t after = FireStore::SentUpdates().size();
    RewardHandler::ConsumeIAPPackage(*offer);
    EXPECT_EQ(CloudWrites(after), (std::vector<std::string>{"Cards", "RemoveAds", "ActiveIAPPackages"}));
}

// The first fragment of a hero the player lacks unlocks the hero and marks its result new; the
// next fragment of that hero in the same grant, and any fragment of an owned hero, is not new.
TEST_F(RewardCallbackReceiverTest, TheFirstFragmentOfAnUnownedHeroUnlocksItOnce) {
    // The two vectors run in parallel: entry i of isNew is the flag expected on the result of
    // fragment i.
    struct Case {
        const char* what;
        bool package;
        std::vector<int32_t> fragments;
        std::vector<bool> isNew;
    };
    const std::vector<Case> cases = {
        {"a new hero's fragment twice, in a bundle", false, {kArcherFragment, kArcherFragment}, {true, false}},
        {"an owned hero's, then a new one's, in a package", true, {kKnightFragment, kArcherFragment}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has unlocked the archer, so the hero is taken away again. Otherwise no
        // fragment of the second case could be new.
        Owned(kArcher).SetAmount(0);
        RewardDetail bundle;
        // Each fragment becomes a row of its own with a fixed amount of 2. Listing the same
        // fragment twice therefore gives two results, and only the first may carry the flag.
        for (int32_t fragment : c.fragments) bundle.items.emplace_back(ItemRewardType::Specific, fragment, Range::By(2, 2));
        IAPPackage package = Package("test.heroes", {});
        package.reward = bundle;
        // A package and a bare bundle enter the handler through different calls, and the unlock
        // has to work the same on both paths.
        const RewardResults& results = c.package ? RewardHandler::ConsumeIAPPackage(package) : RewardHandler::Apply(bundle, 1);

        ASSERT_EQ(results.rewards.size(), c.isNew.size());
        for (size_t i = 0; i < c.isNew.size(); ++i) EXPECT_EQ(results.rewards[i]->New(), c.isNew[i]) << i;
        EXPECT_EQ(AmountOf(kArcher), 1) << "unlocked once";
        // The knight was owned before, so its fragment must not add a second hero.
        EXPECT_EQ(AmountOf(kKnight), 1);
        auto* dialog = Find<RewardInfoDialog>(RewardInfoDialog::kName);
        ASSERT_TRUE(dialog->IsShown());
        // The dialog must hold the same flags as the returned results, which means a hero is
        // marked as new in what the player sees and not only in what the caller gets back.
        for (size_t i = 0; i < c.isNew.size(); ++i) EXPECT_EQ(dialog->Results().rewards[i]->New(), c.isNew[i]) << i;
    }
    // Saved: the next run finds the hero owned.
    Restart();
    EXPECT_EQ(AmountOf(kArcher), 1);
}

TEST_F(RewardCallbackReceiverTest, AReceivedBundleShowsItsRowsUnlessItHoldsAStat) {
    struct Case {
        const char* what;
        RewardDetail bundle;
        bool rewardInfo;
    };
    RewardDetail stats;
    stats.stats = {Set(test::kVipStat)};
    RewardDetail coins;
    coins.currencies.emplace_back(test::kCoin, Range::By(3, 3));
    // The coin bundle is copied first and the stat added after, so the last two cases differ in
    // nothing but that stat.
    RewardDetail mixed = coins;
    mixed.stats = {Set(test::kPaidPassStat)};
    // A bundle is stricter than a package here. A package with "Vip" and coins still shows the
    // list, while a bundle with coins and any stat shows none.
    const std::vector<Case> cases = {
        {"stats only: no dialog", stats, false},
        {"a coin row: the list", coins, true},
        {"a coin row and a stat: no dialog", mixed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogManager::Ins()->HideAllDialogs();
        Frame();
        const size_t sent = FireStore::SentUpdates().size();
        RewardHandler::Apply(c.bundle, 1);
        EXPECT_EQ(Showing(RewardInfoDialog::kName), c.rewardInfo);
        // The count is not reset between cases, so it also covers the ones before. The first
        // bundle does grant the "Vip" stat, and still no welcome is asked for.
        EXPECT_EQ(vipConfirms, 0) << "only a package greets a member";
        EXPECT_EQ(UserProperty::RemoveAds().AsInt(), 0) << "only a package removes ads";
        // A package would add a "RemoveAds" write after this one, and a bundle must stop at the
        // cards.
        EXPECT_EQ(CloudWrites(sent), (std::vector<std::string>{"Cards"}));
    }
}

}  // namespace
}  // namespace gatehold
