/*
 * Applies reward bundles, chests and store packages, and checks the balances, items, keys and
 * stats they change, the result lines they return and the listeners they call. Each application
 * fills one shared result list, saves currencies and inventory, and then announces itself, so a
 * returned reference holds only until the next application. The fixture takes the live currency
 * and inventory objects and installs listeners that record what they saw at the moment of the
 * call. Balances add up within a test, so loops over cases wipe the saves and attach again before
 * each one.
 */
#include "framework/rewards/RewardHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/items/Currency.h"
#include "framework/items/UserCurrency.h"
#include "framework/data/UserData.h"
#include "framework/items/UserInventory.h"
#include "platform/Random.h"
#include "services/IAPPackage.h"
#include "tests/support/Capture.h"
#include "tests/framework/RewardContent.h"

namespace gatehold {
namespace {

using platform::LogLevel;
using namespace test;

// Copies the text out of the results. The list behind them is shared and refilled by the next
// application, so a copy is the only way to keep earlier lines for a later comparison.
std::vector<std::string> Lines(const RewardResults& results) {
    std::vector<std::string> lines;
    for (const auto& result : results.rewards) lines.push_back(result->ToString());
    return lines;
}

class RewardHandlerTest : public RewardContent {
protected:
    void SetUp() override {
        // The content has to be set up first, because Attach asks for the currencies and the
        // inventory, and these are loaded from it.
        RewardContent::SetUp();
        Attach();
    }
    // A first run on a device without save files, listeners set again.
    void Fresh() {
        // After the wipe the old currency and inventory pointers must no longer be used. Attach
        // fetches new ones and sets the listeners again.
        Wipe();
        Attach();
    }
    void Attach() {
        received_ = 0;
        opened_.clear();
        currencies_ = UserCurrency::Ins();
        inventory_ = UserInventory::Ins();
        // An ASSERT here leaves only Attach, before the listeners are set. The failure is
        // recorded, but the test body would still run.
        ASSERT_NE(UserData::Ins(), nullptr);
        ASSERT_TRUE(currencies_ && inventory_);
        // Runs inside Apply, which is the point: looking at the dirty flag after Apply returns
        // could not show whether the save came before or after the announcement. The heard fields
        // keep the last announcement only; received_ tells how many there were.
        RewardHandler::onReceivedReward = [this](RewardResults& results) {
            ++received_;
            // Listeners see the data changed and saved.
            heardCoin_ = Balance(kCoin);
            heardSaved_ = !currencies_->dirty;
            heardLines_ = Lines(results);
        };
        // With a listener set, finishing is the listener's job, so this one has to call done
        // itself. The callback may be empty, hence the check before calling it.
        RewardHandler::onChestOpened = [this](const ChestDetail& chest, RewardResults&, RewardHandler::CompletedCallback done) {
            opened_.push_back(chest.name);
            if (done) done(RewardHandler::Results());
        };
    }

    // Dereferences the lookup without a check, as Owned does, so both take only ids that the
    // shared content defines.
    double Balance(int32_t currency) const { return currencies_->Get(currency)->Value(); }
    int64_t Owned(int32_t item) const { return inventory_->Find(item)->Amount(); }
    int32_t Keys(int32_t chest) const {
        // Key records are made on first use, so a missing record is normal and counts as zero
        // keys.
        const ChestKey* key = inventory_->FindChestKey(chest);
        return key ? key->Amount() : 0;
    }

    UserCurrency* currencies_ = nullptr;
    UserInventory* inventory_ = nullptr;
    int received_ = 0;
    double heardCoin_ = 0;
    bool heardSaved_ = false;
    std::vector<std::string> heardLines_;
    std::vector<std::string> opened_;
};

// A bundle of every row kind with fixed amounts.
RewardDetail EveryKind() {
    RewardDetail bundle("Every kind");
    // The rows are added out of kind order on purpose; the results are expected in the order
    // chest, currency, item, stat. The iron chest row carries an amount of 7 while the chest
    // itself holds 3 Cash, which tells apart granting the contents from using the row's amount.
    bundle.Add(StatReward(kTrophy, ApplyType::Addition, StatValue(1)));
    bundle.Add(ItemReward(ItemRewardType::Specific, kKnight, Range::By(2, 2)));
    bundle.Add(CurrencyReward(kCoin, Range::By(50, 50)));
    bundle.Add(ChestReward(kOakChest, Range::By(3, 3), true));
    bundle.Add(ChestReward(kIronChest, Range::By(7, 7)));
    bundle.Add(StatReward(kRemoveAds, ApplyType::Override, StatValue(1)));
    return bundle;
}

TEST_F(RewardHandlerTest, ABundleOfEveryKindIsGrantedTimesTheMultiplierSavedAndAnnouncedOnce) {
    for (int32_t multiply : {1, 2}) {
        SCOPED_TRACE("multiply " + std::to_string(multiply));
        Fresh();
        const int32_t m = multiply;
        // The reference points at the shared list and stays good for this pass only, since the
        // next pass applies another bundle.
        const RewardResults& results = RewardHandler::Apply(EveryKind(), m);

        // The player starts with 100 Coin, no Cash and a Trophy stat of 5. With a multiplier of 2
        // this gives 200 Coin, 6 Cash, 6 oak keys, 4 knights and Trophy 7.
        EXPECT_EQ(Balance(kCoin), 100 + 50 * m);
        EXPECT_EQ(Balance(kCash), 3 * m) << "the opened chest's rows, not the chest row's amount";
        EXPECT_EQ(Keys(kOakChest), 3 * m);
        EXPECT_EQ(Owned(kKnight), 2 * m);
        EXPECT_EQ(UserData::GetStatValue(kRemoveAds), StatValue(m)) << "Override scales too";
        EXPECT_EQ(UserData::GetStatValue(kTrophy), StatValue(5 + m));
        // Stat lines show the value after the grant, 5 + m for Trophy, while the other lines show
        // the amount granted. The Cash line stands where the iron chest row was, because an opened
        // chest adds its own rows in place.
        const std::vector<std::string> expected{
            "Chest Key: Oak\t" + std::to_string(3 * m),     "Currency: Cash\t" + std::to_string(3 * m),
            "Currency: Coin\t" + std::to_string(50 * m),    "Item: Knight - " + std::to_string(2 * m),
            "User Stat: Trophy - " + std::to_string(5 + m), "User Stat: Remove Ads - " + std::to_string(m)};
        EXPECT_EQ(Lines(results), expected);
        // Each line ends in a newline, the last one included.
        EXPECT_EQ(results.ToString(), expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n" + expected[3] + "\n" +
                                          expected[4] + "\n" + expected[5] + "\n");

        EXPECT_EQ(received_, 1);
        EXPECT_TRUE(opened_.empty()) << "a chest row inside a bundle raises no chest event";
        EXPECT_EQ(heardLines_, expected);
        EXPECT_EQ(heardCoin_, 100 + 50 * m);
        EXPECT_TRUE(heardSaved_);
        EXPECT_FALSE(currencies_->dirty);
        EXPECT_FALSE(inventory_->dirty);
        EXPECT_TRUE(UserData::Ins()->dirty) << "stats wait for the autosave";
        EXPECT_TRUE(results.Contains(RewardType::Stat));
        EXPECT_FALSE(results.Contains(RewardType::None));
        // One is the Coin row and the other the Cash that came out of the iron chest.
        EXPECT_EQ(results.FindAll(RewardType::Currency).size(), 2u);
    }
}

TEST_F(RewardHandlerTest, ResultsCarryWhatWasGranted) {
    const RewardResults& results = RewardHandler::Apply(EveryKind(), 1);
    // Six rows give six results because the iron chest holds a single row; a chest with more rows
    // would shift the indexes used below.
    ASSERT_EQ(results.rewards.size(), 6u);
    // Casting to a reference throws when the type is wrong, so each cast is also a check on the
    // class of the result at that index.
    const auto& key = dynamic_cast<const KeyRewardResult&>(*results.rewards[0]);
    EXPECT_EQ(key.Type(), RewardType::Chest);
    EXPECT_EQ(key.Chest().id, kOakChest);
    EXPECT_EQ(key.Icon().path, "Icons/OakKey");
    EXPECT_EQ(key.Name(), "Oak");
    const auto& cash = dynamic_cast<const CurrencyRewardResult&>(*results.rewards[1]);
    // Compares pointers: the result refers to the player's live currency, not to a copy, and the
    // item result below does the same.
    EXPECT_EQ(cash.Currency(), currencies_->Get(kCash));
    EXPECT_EQ(cash.Icon().path, "Icons/Cash");
    EXPECT_EQ(cash.Name(), "Cash");
    const auto& knight = dynamic_cast<const ItemRewardResult&>(*results.rewards[3]);
    EXPECT_EQ(knight.Item(), inventory_->Find(kKnight));
    EXPECT_EQ(knight.Icon().path, "Icons/Knight");
    EXPECT_EQ(knight.Template().path, "UI/Cards/Knight");
    EXPECT_EQ(knight.Amount(), 2);
    EXPECT_FALSE(knight.New());
    const auto& trophy = dynamic_cast<const StatRewardResult&>(*results.rewards[4]);
    EXPECT_EQ(trophy.StatId(), kTrophy);
    // A stat result carries the new total, 5 + 1, and reports an amount of 0 and no name. Code
    // that shows results has to treat stats separately.
    EXPECT_EQ(trophy.StatValue(), StatValue(6));
    EXPECT_EQ(trophy.Amount(), 0);
    EXPECT_EQ(trophy.Name(), "");
}

TEST_F(RewardHandlerTest, EveryChangeIsABundleChangeOnTheBlocksHooks) {
    std::vector<std::string> heard;
    currencies_->onCurrencyAdded = [&](Currency& c, UnitApplyType t) {
        heard.push_back("currency " + c.Name() + (t == UnitApplyType::Bundle ? " bundle" : " single"));
    };
    inventory_->onItemAdded = [&](Item& i, UnitApplyType t) {
        heard.push_back("item " + std::to_string(i.DetailId()) + (t == UnitApplyType::Bundle ? " bundle" : " single"));
    };
    inventory_->onChestKeyAdded = [&](ChestKey& k, UnitApplyType t) {
        heard.push_back("key " + std::to_string(k.ChestId()) + (t == UnitApplyType::Bundle ? " bundle" : " single"));
    };
    RewardHandler::Apply(EveryKind(), 1);
    // The Cash from the chest inside the bundle is marked as a bundle change too. The hooks fire
    // in row order, and the two stat rows raise none of these three.
    EXPECT_EQ(heard, (std::vector<std::string>{"key 1 bundle", "currency Cash bundle", "currency Coin bundle", "item 41 bundle"}));
}

TEST_F(RewardHandlerTest, ALoneChestRowOpensTheChestInsteadOfAnnouncingAReward) {
    RewardDetail bundle;
    bundle.Add(ChestReward(kOakChest, Range::By(5, 5)));
    // The row's amount of 5 plays no part. The chest holds 10 Coin and 2 knight fragments, and the
    // multiplier of 2 makes that 20 and 4.
    const RewardResults& results = RewardHandler::Apply(bundle, 2);
    EXPECT_EQ(Lines(results), (std::vector<std::string>{"Currency: Coin\t20", "Item: Knight Fragment - 4"}));
    EXPECT_EQ(Balance(kCoin), 120);
    EXPECT_EQ(Owned(kKnightFragment), 4);
    EXPECT_EQ(opened_, (std::vector<std::string>{"Oak Chest"}));
    EXPECT_EQ(received_, 0);

    // With one more row it is a bundle again.
    bundle.Add(CurrencyReward(kCash, Range::By(1, 1)));
    // The chest is now granted as part of a bundle: its rows come first in the results and the
    // reward listener is called instead of the chest listener. From here on, the results reference
    // above shows this new list.
    RewardHandler::Apply(bundle, 1);
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_EQ(received_, 1);
    EXPECT_EQ(heardLines_, (std::vector<std::string>{"Currency: Coin\t10", "Item: Knight Fragment - 2", "Currency: Cash\t1"}));

    // A lone key row is no chest opening.
    RewardDetail keys;
    keys.Add(ChestReward(kOakChest, Range::By(1, 1), true));
    // What decides is whether the single row opens a chest. A key row only adds a key, so it is
    // announced as an ordinary reward.
    RewardHandler::Apply(keys, 1);
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_EQ(received_, 2);
    EXPECT_EQ(Keys(kOakChest), 1);
}

TEST_F(RewardHandlerTest, ALoneChestRowNamingNoChestIsReportedAndGrantsNothing) {
    LogRecorder log;
    RewardDetail bundle;
    bundle.Add(ChestReward(9, Range::By(1, 1)));
    const RewardResults& results = RewardHandler::Apply(bundle, 1);
    EXPECT_TRUE(results.rewards.empty());
    // Even on failure the caller gets the shared list, emptied, and never has to deal with a null.
    // Neither listener is called, as nothing was opened or granted.
    EXPECT_EQ(&results, &RewardHandler::Results());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can not apply Chest Reward with id 9")) << "not a silent success";
    EXPECT_EQ(received_, 0);
    EXPECT_TRUE(opened_.empty());
}

TEST_F(RewardHandlerTest, ABadRowIsSkippedAndLoggedWhileTheRestIsGrantedSavedAndAnnouncedOnce) {
    struct Case {
        const char* what;
        RewardObject bad;
        const char* logged;
    };
    // Each row fails for its own reason, and the expected log text names the row's id, not the id
    // drawn from a table, so the message leads back to the authored row. For the broken table,
    // both numbers appear: row 403 and drawn item 999.
    const Case cases[] = {
        {"an item nobody owns", ItemReward(ItemRewardType::Specific, 999, Range::By(1, 1)),
         "Can not apply Item Reward with id 999: the player owns no such item"},
        {"an unknown random table", ItemReward(ItemRewardType::Random, 888, Range::By(1, 1)),
         "Can not apply Item Reward with id 888: no random table has that id"},
        {"an empty random table", ItemReward(ItemRewardType::Random, kEmptyTable, Range::By(1, 1)),
         "Can not apply Item Reward with id 402: the random table has no entry to draw"},
        {"a table drawing an item nobody owns", ItemReward(ItemRewardType::Random, kBrokenTable, Range::By(1, 1)),
         "Can not apply Item Reward with id 403: the drawn item 999 is not owned"},
        {"an unknown currency", CurrencyReward(77, Range::By(1, 1)), "Can not apply Currency Reward with id 77"},
        {"an unknown chest", ChestReward(9, Range::By(1, 1)), "Can not apply Chest Reward with id 9"},
        {"keys of an unknown chest", ChestReward(9, Range::By(1, 1), true), "Can not apply Chest Reward with id 9"},
        {"an unknown stat", StatReward(99, ApplyType::Addition, StatValue(1)), "Can not apply Stat Reward with id 99"},
        {"a Float stat value", StatReward(kRemoveAds, ApplyType::Override, StatValue(1.5f)),
         "Can not apply Stat Reward with id 16: its value 1.5 is not an Int"},
        {"an Int row on a Float stat", StatReward(kSpeed, ApplyType::Addition, StatValue(1)),
         "Can not apply Stat Reward with id 17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        RewardDetail bundle;
        bundle.Add(CurrencyReward(kCoin, Range::By(50, 50)));
        bundle.Add(ItemReward(ItemRewardType::Specific, kKnight, Range::By(1, 1)));
        bundle.Add(StatReward(kTrophy, ApplyType::Addition, StatValue(2)));
        // Pushed straight into the mixed list to stand last, after the three good rows.
        // OnBeforeSerialize then refills the kind lists, so that both views of the bundle hold the
        // bad row, as Add would have ensured.
        bundle.rewards.push_back(c.bad);
        bundle.OnBeforeSerialize();
        LogRecorder log;
        const RewardResults& results = RewardHandler::Apply(bundle, 1);
        EXPECT_TRUE(log.Has(LogLevel::Error, c.logged));
        // The three good rows leave their usual results and the bad row leaves none, so the number
        // of results can be lower than the number of rows.
        EXPECT_EQ(Lines(results), (std::vector<std::string>{"Currency: Coin\t50", "Item: Knight - 1", "User Stat: Trophy - 7"}));
        EXPECT_EQ(Balance(kCoin), 150);
        EXPECT_EQ(Owned(kKnight), 1);
        // The targets of the bad stat rows keep their starting values, and no key record is
        // created for the unknown chest 9: a refused row leaves no trace in the data.
        EXPECT_EQ(UserData::GetStatValue(kSpeed), StatValue(1.0f));
        EXPECT_EQ(UserData::GetStatValue(kRemoveAds), StatValue(0));
        EXPECT_EQ(inventory_->FindChestKey(9), nullptr);
        EXPECT_FALSE(currencies_->dirty);
        EXPECT_FALSE(inventory_->dirty);
        EXPECT_EQ(received_, 1);
    }
}

TEST_F(RewardHandlerTest, AmountsThatWouldWrapOrSpendAreRefused) {
    struct Case {
        const char* what;
        RewardObject row;
        int32_t multiply;
    };
    // The limit is the 32-bit maximum, 2147483647, applied after multiplying: 2000000000 times 2
    // and 1500000000 times 2 both exceed it. The range from 1 to 1e10 is refused although its
    // minimum would fit. Negative amounts and factors are refused because a reward must not take
    // anything away.
    const Case cases[] = {
        {"currency past 32 bits", CurrencyReward(kCoin, Range::By(2000000000, 2000000000)), 2},
        {"a negative currency amount", CurrencyReward(kCoin, Range::By(-5, -5)), 1},
        {"a negative factor", CurrencyReward(kCoin, Range::By(5, 5)), -1},
        {"an amount beyond any 32-bit number", CurrencyReward(kCoin, Range::By(1, 1e10f)), 1},
        {"items past 32 bits", ItemReward(ItemRewardType::Specific, kKnight, Range::By(1500000000, 1500000000)), 2},
        {"keys past 32 bits", ChestReward(kOakChest, Range::By(1500000000, 1500000000), true), 2},
        {"a stat past 32 bits", StatReward(kTrophy, ApplyType::Addition, StatValue(2000000000)), 2},
        {"a stat times a negative factor", StatReward(kTrophy, ApplyType::Addition, StatValue(1)), -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        RewardDetail bundle;
        // The Cash row of zero shows that the bundle goes on after the refused row. Zero is used
        // because it stays valid under the negative factors as well: 0 times -3 is still 0.
        bundle.rewards = {c.row, RewardObject(CurrencyReward(kCash, Range::By(0, 0)))};
        bundle.OnBeforeSerialize();
        LogRecorder log;
        const RewardResults& results = RewardHandler::Apply(bundle, c.multiply);
        EXPECT_TRUE(log.Has(LogLevel::Error, "the row is skipped"));
        EXPECT_EQ(Lines(results), (std::vector<std::string>{"Currency: Cash\t0"}));
        EXPECT_EQ(Balance(kCoin), 100);
        EXPECT_EQ(Owned(kKnight), 0);
        EXPECT_EQ(Keys(kOakChest), 0);
        EXPECT_EQ(UserData::GetStatValue(kTrophy), StatValue(5));
        EXPECT_EQ(received_, 1);
    }
    // A large grant that fits goes through.
    RewardDetail most;
    most.Add(CurrencyReward(kCash, Range::By(1000000000, 1000000000)));
    RewardHandler::Apply(most, 2);
    // 1000000000 times 2 stays below the limit. Cash starts from 0 here without a wipe, since the
    // cases above only ever added zero Cash.
    EXPECT_EQ(Balance(kCash), 2000000000.0);
}

TEST_F(RewardHandlerTest, ACurrencyRowOfZeroIsRecordedButChangesNothing) {
    int added = 0;
    currencies_->onCurrencyAdded = [&](Currency&, UnitApplyType) { ++added; };
    RewardDetail bundle;
    bundle.Add(CurrencyReward(kCoin, Range::By(0, 0)));
    const RewardResults& results = RewardHandler::Apply(bundle, 3);
    EXPECT_EQ(Lines(results), (std::vector<std::string>{"Currency: Coin\t0"}));
    EXPECT_EQ(Balance(kCoin), 100);
    // The hook stays silent, so something that counts additions through it will not see the row,
    // while the result list still shows it.
    EXPECT_EQ(added, 0);
}

TEST_F(RewardHandlerTest, AnItemRowIsGrantedByItsChanceOnly) {
    // Apply takes no generator, so the shared default one is seeded to make the draws repeatable.
    platform::Random::Default().Seed(11);
    RewardDetail bundle;
    bundle.Add(ItemReward(ItemRewardType::Specific, kKnight, Range::By(1, 1), 0.25f));
    int granted = 0;
    for (int i = 0; i < 400; ++i) {
        const RewardResults& results = RewardHandler::Apply(bundle, 2);
        ASSERT_LE(results.rewards.size(), 1u);
        granted += static_cast<int>(results.rewards.size());
    }
    // 400 tries at 0.25 give about 100 hits with a standard deviation near 9, so the bounds lie
    // more than three deviations away on both sides.
    EXPECT_GT(granted, 70);
    EXPECT_LT(granted, 130);
    // Each hit grants 1 times the multiplier 2, so the total must be exactly twice the number of
    // results. A grant without a result, or a result without a grant, would break this.
    EXPECT_EQ(Owned(kKnight), 2 * granted) << "a row that misses its chance records nothing and grants nothing";
    EXPECT_EQ(received_, 400) << "the bundle is announced even when its row missed";
}

TEST_F(RewardHandlerTest, ARandomTableRowGrantsTheWholeAmountOfOneDrawnItem) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        Fresh();
        // Seeded after the wipe, so that whatever the new start does cannot shift the draw.
        // Several seeds are tried to give both heroes of the table a chance to come up.
        platform::Random::Default().Seed(seed);
        RewardDetail bundle;
        bundle.Add(ItemReward(ItemRewardType::Random, kHeroTable, Range::By(2, 2)));
        const RewardResults& results = RewardHandler::Apply(bundle, 3);
        ASSERT_EQ(results.rewards.size(), 1u);
        EXPECT_EQ(results.rewards[0]->Amount(), 6);
        const int64_t knights = Owned(kKnight);
        const int64_t archers = Owned(kArcher);
        // The amount is 2 times 3, and all 6 go to one hero. A draw per unit or per multiplier
        // step could split them, for example 4 and 2, and would fail here.
        EXPECT_TRUE((knights == 6 && archers == 0) || (knights == 0 && archers == 6)) << knights << " " << archers;
    }
}

TEST_F(RewardHandlerTest, StatRowsOverrideOrAddTimesTheMultiplier) {
    RewardDetail set;
    set.Add(StatReward(kRemoveAds, ApplyType::Override, StatValue(1)));
    // Override replaces the old value of 0 with 1 times 2. The multiplier counts even here, so a
    // switch-like stat can end up above 1.
    EXPECT_EQ(Lines(RewardHandler::Apply(set, 2)), (std::vector<std::string>{"User Stat: Remove Ads - 2"}));
    EXPECT_EQ(UserData::GetStatValue(kRemoveAds), StatValue(2));

    RewardDetail add;
    add.Add(StatReward(kTrophy, ApplyType::Addition, StatValue(1)));
    EXPECT_EQ(Lines(RewardHandler::Apply(add, 1)), (std::vector<std::string>{"User Stat: Trophy - 6"}));
    EXPECT_EQ(UserData::GetStatValue(kTrophy), StatValue(6));
}

TEST_F(RewardHandlerTest, OpenChestHandsItsResultsToTheListenerOrTheCompletionCallback) {
    const ChestDetail* oak = ChestAsset::Ins()->Find(kOakChest);
    ASSERT_NE(oak, nullptr);

    // The fixture's listener is removed, so that the completion callback is called directly by
    // OpenChest and not through a listener.
    RewardHandler::onChestOpened = nullptr;
    const RewardResults* completed = nullptr;
    const RewardResults& returned = RewardHandler::OpenChest(*oak, [&](RewardResults& r) { completed = &r; });
    EXPECT_EQ(completed, &returned) << "the same object, not a copy";
    EXPECT_EQ(Lines(returned), (std::vector<std::string>{"Currency: Coin\t10", "Item: Knight Fragment - 2"}));
    EXPECT_FALSE(currencies_->dirty);
    EXPECT_FALSE(inventory_->dirty);
    // Opening a chest directly does not raise the reward event, though the changes are saved all
    // the same.
    EXPECT_EQ(received_, 0);

    // A listener is given the callback and calls it itself, once.
    int calls = 0;
    // Replaces the fixture's listener. Calls ending at 1 shows that OpenChest does not also call
    // the callback when a listener has been given it.
    RewardHandler::onChestOpened = [&](const ChestDetail& chest, RewardResults& results, RewardHandler::CompletedCallback done) {
        EXPECT_EQ(chest.id, kOakChest);
        EXPECT_EQ(results.rewards.size(), 2u);
        done(results);
    };
    RewardHandler::OpenChest(*oak, 3, [&](RewardResults&) { ++calls; });
    EXPECT_EQ(calls, 1);
    // The start of 100, then 10 from the first opening and 3 times 10 from the second. The
    // overload with a number multiplies the chest's contents.
    EXPECT_EQ(Balance(kCoin), 100 + 10 + 30);

    // Without either, it just grants.
    RewardHandler::onChestOpened = nullptr;
    RewardHandler::OpenChest(*oak, nullptr);
    // Fragments from all three openings: 2, then 2 times 3, then 2 again. With neither listener
    // nor callback the grant still happens.
    EXPECT_EQ(Owned(kKnightFragment), 2 + 6 + 2);
}

TEST_F(RewardHandlerTest, EveryApplicationRefillsTheOneSharedList) {
    RewardDetail coins;
    coins.Add(CurrencyReward(kCoin, Range::By(1, 1)));
    RewardResults& first = RewardHandler::Apply(coins, 1);
    ASSERT_EQ(first.rewards.size(), 1u);
    RewardDetail nothing;
    RewardResults& second = RewardHandler::Apply(nothing, 1);
    // Both references name the same object, so the empty bundle also clears what first showed. A
    // caller that needs results for longer has to copy them before the next application.
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(first.rewards.empty());
    // The flag follows the latest application only: the Coin granted just before no longer counts.
    EXPECT_FALSE(RewardHandler::CurrencyChanged());
}

TEST_F(RewardHandlerTest, APackageGrantsItsBundleOnceEvenALoneChestWithoutTheChestEvent) {
    IAPPackage package;
    package.name = "Oak Pack";
    package.reward.Add(ChestReward(kOakChest, Range::By(1, 1)));
    int consumed = 0;
    // Attach sets no listener for packages, so this test brings its own. It captures locals, and
    // is called before ConsumeIAPPackage returns, as the count right after shows.
    RewardHandler::onConsumedIAPPackage = [&](const IAPPackage& p, RewardResults& results) {
        ++consumed;
        EXPECT_EQ(p.name, "Oak Pack");
        EXPECT_EQ(Lines(results), (std::vector<std::string>{"Currency: Coin\t10", "Item: Knight Fragment - 2"}));
    };
    RewardHandler::ConsumeIAPPackage(package);
    EXPECT_EQ(consumed, 1);
    // A lone chest row given to Apply would raise the chest event. Through a package, only the
    // package listener hears of it, so one purchase does not set off two announcements.
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(received_, 0);
    EXPECT_FALSE(currencies_->dirty);
}

TEST_F(RewardHandlerTest, TheVerboseLogListsTheResultsUnderTheScope) {
    RewardDetail bundle;
    bundle.Add(CurrencyReward(kCoin, Range::By(5, 5)));
    bundle.Add(ItemReward(ItemRewardType::Specific, kKnight, Range::By(1, 1)));
    {
        // The block ends this recorder before verbose logging is switched on, so that the quiet
        // check covers only the first Apply.
        LogRecorder quiet;
        RewardHandler::Apply(bundle, 1);
        EXPECT_FALSE(quiet.Has(LogLevel::Info, "Apply Reward"));
    }
    SetVerboseLog(true);
    LogRecorder log;
    RewardHandler::Apply(bundle, 1);
    // The iron chest holds 3 Cash. Its lines come under "Open Chest", a different heading from
    // Apply's, though the result lines have the same form.
    RewardHandler::OpenChest(*ChestAsset::Ins()->Find(kIronChest), nullptr);
    std::vector<std::string> info;
    // Keeps the Info lines only, so messages of other levels cannot upset the exact list compared
    // below.
    for (const auto& [level, line] : log.lines)
        if (level == LogLevel::Info) info.push_back(line);
    EXPECT_EQ(info, (std::vector<std::string>{"Apply Reward", "\tCurrency: Coin\t5", "\tItem: Knight - 1", "Open Chest",
                                              "\tCurrency: Cash\t3"}));
}

TEST_F(RewardHandlerTest, AClearStartForgetsTheListeners) {
    // The listeners are static and the fixture's capture this, so they would outlive the test
    // object. A reset that kept them would let a later run call into a destroyed fixture.
    ResetProcess();
    EXPECT_FALSE(RewardHandler::onReceivedReward);
    EXPECT_FALSE(RewardHandler::onChestOpened);
    EXPECT_FALSE(RewardHandler::onConsumedIAPPackage);
}

}  // namespace
}  // namespace gatehold
