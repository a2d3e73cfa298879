/*
 * Checks reward bundles from their JSON form through to the text, icons and validation messages
 * made from them. A bundle keeps its rows twice: in one mixed list used by code, and in a list per
 * kind, which is what gets saved. Reading fills the mixed list from the kind lists, writing goes
 * the other way, and adding a row in code updates both. The later tests look ids up in shared
 * reward content, while the earlier ones need no assets.
 */
#include "framework/definitions/RecordClone.h"
#include "framework/rewards/RewardDetail.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/rewards/PriceConfig.h"
#include "platform/Random.h"
#include "tests/support/Capture.h"
#include "tests/framework/RewardContent.h"

namespace gatehold {
namespace {

using nlohmann::json;
using namespace test;

// Goes through the JSON reader so that the mixed rewards list is filled by loading and not by Add,
// which has a test of its own.
RewardDetail Read(const json& j) {
    RewardDetail bundle;
    platform::ReadJson(j, bundle, "bundle");
    return bundle;
}

// Reduces the rows to their types, so that one comparison covers both their order and their
// number.
std::vector<RewardType> Types(const RewardDetail& bundle) {
    std::vector<RewardType> types;
    for (const RewardObject& row : bundle.rewards) types.push_back(row.type);
    return types;
}

TEST(RewardDetailRows, AReadBundleListsItsRowsAsChestsCurrenciesItemsStatsWhateverTheAuthoredOrder) {
    const RewardDetail bundle = Read(json::parse(R"({
        "id": 7, "name": "Quest prize",
        "stats": [{"statId": 16, "applyType": "Addition", "value": {"m_Type": "Int", "m_IntValue": 1}}],
        "items": [{"contentId": 41}, {"contentId": 401, "type": "Random", "probability": 0.5}],
        "chests": [{"contentId": 1, "key": true}],
        "currencies": [{"contentId": 2, "amount": {"min": 5, "max": 10}, "useRange": true}]
    })"));
    // The JSON starts with stats and ends with currencies, yet the kinds come out in the fixed
    // order. Within a kind the authored order stays: item 41 before item 401.
    EXPECT_EQ(Types(bundle), (std::vector<RewardType>{RewardType::Chest, RewardType::Currency, RewardType::Item,
                                                      RewardType::Item, RewardType::Stat}));
    EXPECT_TRUE(bundle.rewards[0].chest.key);
    EXPECT_EQ(bundle.rewards[1].currency.amount, Range::By(5, 10));
    EXPECT_EQ(bundle.rewards[2].item.contentId, 41);
    EXPECT_EQ(bundle.rewards[3].item.type, ItemRewardType::Random);
    EXPECT_EQ(bundle.rewards[4].stat.applyType, ApplyType::Addition);
}

TEST(RewardDetailRows, DefaultsOfEveryRow) {
    // An empty object per kind makes each field fall back to its default, which is what an asset
    // that leaves a field out will get.
    const RewardDetail bundle = Read(json::parse(
        R"({"chests": [{}], "currencies": [{}], "items": [{}], "stats": [{}]})"));
    EXPECT_EQ(bundle.currencies[0].contentId, 0);
    EXPECT_EQ(bundle.currencies[0].amount, Range::By(1, 1));
    EXPECT_FALSE(bundle.currencies[0].useRange);
    EXPECT_FALSE(bundle.currencies[0].icon);
    EXPECT_EQ(bundle.items[0].type, ItemRewardType::Specific);
    EXPECT_FLOAT_EQ(bundle.items[0].probability, 1);
    EXPECT_FALSE(bundle.chests[0].key);
    EXPECT_EQ(bundle.stats[0].applyType, ApplyType::Override);
    EXPECT_EQ(bundle.stats[0].value, StatValue(0));
    EXPECT_EQ(bundle.stats[0].value.type(), StatValueType::Int);
    EXPECT_TRUE(RewardDetail{}.rewards.empty());
}

TEST(RewardDetailRows, WritingRefillsTheKindListsFromTheOneListDroppingBlankRows) {
    RewardDetail bundle;
    // Assigning rewards directly bypasses Add, so the kind lists are still empty here. Writing has
    // to rebuild them: of the five rows the blank one goes, leaving two items, one currency and
    // one chest.
    bundle.rewards = {RewardObject(ItemReward(ItemRewardType::Specific, 42, Range::By(1, 1))), RewardObject(),
                      RewardObject(CurrencyReward(kCash, Range::By(3, 3))),
                      RewardObject(ItemReward(ItemRewardType::Specific, 41, Range::By(1, 1))),
                      RewardObject(ChestReward(kOakChest, Range::By(1, 1), true))};
    const json written = platform::WriteJson(bundle);
    ASSERT_EQ(written["items"].size(), 2u);
    EXPECT_EQ(written["items"][0]["contentId"], 42) << "in the one list's order";
    EXPECT_EQ(written["items"][1]["contentId"], 41);
    ASSERT_EQ(written["currencies"].size(), 1u);
    ASSERT_EQ(written["chests"].size(), 1u);
    EXPECT_TRUE(written["stats"].empty());
    EXPECT_FALSE(written.contains("rewards")) << "the one list is not saved";

    // Read back, the bundle shows its chest first.
    const RewardDetail back = Read(written);
    EXPECT_EQ(Types(back), (std::vector<RewardType>{RewardType::Chest, RewardType::Currency, RewardType::Item, RewardType::Item}));
}

TEST(RewardDetailRows, AddKeepsBothViewsInStepSoACloneLosesNoRow) {
    RewardDetail bundle("Made in code");
    bundle.Add(StatReward(kRemoveAds, ApplyType::Override, StatValue(1)));
    bundle.Add(CurrencyReward(kCoin, Range::By(50, 50)));
    bundle.Add(ItemReward(ItemRewardType::Random, kHeroTable, Range::By(2, 2)));
    // The rows were added as stat, currency, item and are already in kind order, without a round
    // trip through JSON. Code must not expect a row it adds to be the last one.
    EXPECT_EQ(Types(bundle), (std::vector<RewardType>{RewardType::Currency, RewardType::Item, RewardType::Stat}));
    const RewardDetail copy = Clone(bundle);
    EXPECT_EQ(copy.currencies.size(), 1u);
    EXPECT_EQ(copy.items.size(), 1u);
    EXPECT_EQ(copy.stats.size(), 1u);
    EXPECT_EQ(copy.name, "Made in code");
}

TEST(RewardAmount, AmountStringShowsTheMinimumOrTheRange) {
    struct Case {
        float min, max;
        bool useRange;
        const char* shown;
    };
    // Without useRange only the minimum is shown, so 5 to 10 reads "5". With it both ends appear,
    // and whole numbers carry no decimals: "1.5~2". Thousands get a comma.
    for (const Case& c : {Case{5, 5, false, "5"}, Case{5, 10, true, "5~10"}, Case{5, 10, false, "5"},
                          Case{1.5f, 2, true, "1.5~2"}, Case{2500, 2500, false, "2,500"}}) {
        CurrencyReward row(kCoin, Range::By(c.min, c.max));
        row.useRange = c.useRange;
        EXPECT_EQ(row.AmountString(), c.shown) << c.min << "~" << c.max << " useRange " << c.useRange;
        EXPECT_EQ(RewardObject(row).AmountString(), c.shown);
    }
}

TEST(RewardAmount, AmountDrawsAfreshOnEveryReadWhateverUseRangeSays) {
    // useRange is not set on this row, yet Amount still draws from the whole range. The flag
    // matters for the text only, so a row can show "5" and grant 9.
    const CurrencyReward row(kCoin, Range::By(5, 10));
    const RewardObject object(row);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        const int32_t amount = object.Amount();
        ASSERT_GE(amount, 5);
        ASSERT_LE(amount, 10);
        seen.insert(amount);
    }
    // The whole numbers 5 to 10 are six values. With even draws, the chance that 200 of them miss
    // one is about 1 in 10^15, so the unseeded generator does not make this flaky.
    EXPECT_EQ(seen.size(), 6u) << "every whole amount of the range comes up";
    const RewardObject stat(StatReward(kRemoveAds, ApplyType::Override, StatValue(3)));
    EXPECT_EQ(stat.Amount(), 0);
    EXPECT_EQ(stat.AmountString(), "");
    EXPECT_EQ(RewardObject().Amount(), 0);
}

TEST(RewardChance, AQuarterChanceComesUpAboutOnceInFourAndTheEndsAreSure) {
    // A fixed seed makes the run repeatable. Out of 4000 tries at 0.25 about 1000 should succeed,
    // with a standard deviation near 27, so the band of 100 either way is wide enough for an
    // honest generator.
    platform::Random rng(42);
    ItemReward row(ItemRewardType::Specific, kKnight, Range::By(1, 1), 0.25f);
    int granted = 0;
    for (int i = 0; i < 4000; ++i) granted += row.RandomAbilityAdd(rng) ? 1 : 0;
    EXPECT_GT(granted, 900);
    EXPECT_LT(granted, 1100);
    row.probability = 0;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(row.RandomAbilityAdd(rng));
    // A probability above 1 is treated as certain here, although ValidateReward reports such a
    // value in an asset.
    row.probability = 1.5f;
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(row.RandomAbilityAdd(rng));
}

class RewardLookups : public RewardContent {};

TEST_F(RewardLookups, IconsAndNamesComeFromWhatTheRowNamesUnlessTheRowHasItsOwnIcon) {
    struct Case {
        const char* what;
        RewardObject row;
        const char* icon;
        const char* name;
    };
    // Only the icon is replaced; the name still comes from the currency, so the expected pair is
    // the row's own icon with "Cash".
    CurrencyReward ownIcon(kCash, Range::By(1, 1));
    ownIcon.icon.path = "Icons/BigCash";
    StatReward stat(kRemoveAds, ApplyType::Override, StatValue(1));
    stat.icon.path = "Icons/NoAds";
    stat.displayName = "No ads";
    const Case cases[] = {
        {"currency", CurrencyReward(kCoin, Range::By(1, 1)), "Icons/Coin", "Coin"},
        {"currency with its own icon", ownIcon, "Icons/BigCash", "Cash"},
        {"unknown currency", CurrencyReward(77, Range::By(1, 1)), "", ""},
        {"item", ItemReward(ItemRewardType::Specific, kKnight, Range::By(1, 1)), "Icons/Knight", "Knight"},
        {"unknown item", ItemReward(ItemRewardType::Specific, 999, Range::By(1, 1)), "", ""},
        {"random table", ItemReward(ItemRewardType::Random, kHeroTable, Range::By(1, 1)), "Icons/AnyHero", "Any Hero"},
        {"unknown random table", ItemReward(ItemRewardType::Random, kKnight, Range::By(1, 1)), "", ""},
        {"chest", ChestReward(kOakChest, Range::By(1, 1)), "Icons/Oak", "Oak"},
        {"chest key", ChestReward(kOakChest, Range::By(1, 1), true), "Icons/OakKey", "Oak"},
        {"unknown chest", ChestReward(9, Range::By(1, 1), true), "", ""},
        {"stat", stat, "Icons/NoAds", "No ads"},
        {"blank", RewardObject(), "", ""},
    };
    // Unknown ids give empty strings and no error. The random row with kKnight belongs to that
    // group, because an item id is not looked up among the tables when the row is Random.
    for (const Case& c : cases) {
        EXPECT_EQ(c.row.Icon().path, c.icon) << c.what;
        EXPECT_EQ(c.row.DisplayName(), c.name) << c.what;
    }
}

TEST_F(RewardLookups, APriceNamesItsCurrency) {
    // The default id -1 matches no currency, so Currency() is null and ToString falls back to
    // printing the id. Callers have to expect that null.
    const PriceConfig standard;
    EXPECT_EQ(standard.currencyId, -1);
    EXPECT_EQ(standard.value, 10);
    EXPECT_EQ(standard.Currency(), nullptr);
    EXPECT_EQ(standard.CurrencyName(), "");
    EXPECT_EQ(standard.ToString(), "currency -1 - 10");

    PriceConfig price;
    // 5000000000 does not fit in 32 bits, so this also shows that a price is not cut down on
    // reading or printing. Unlike a row's AmountString, the text has no thousands separators.
    platform::ReadJson(json{{"currencyId", kCash}, {"value", 5000000000LL}}, price, "price");
    ASSERT_NE(price.Currency(), nullptr);
    EXPECT_EQ(price.CurrencyName(), "Cash");
    EXPECT_EQ(price.ToString(), "Cash - 5000000000");
}

TEST_F(RewardLookups, ValidateRewardNamesEveryBadRowAndField) {
    const RewardDetail bundle = Read(json::parse(R"({
        "chests": [{"contentId": 1, "key": true, "amount": {"min": 2, "max": 1}}, {"contentId": 9}],
        "currencies": [{"contentId": 1}, {"contentId": 77}, {"contentId": 2, "amount": {"min": -5, "max": 5}}],
        "items": [{"contentId": 41}, {"contentId": 999}, {"contentId": 401, "type": "Random"},
                  {"contentId": 41, "type": "Random"}, {"contentId": 42, "probability": 2},
                  {"contentId": 42, "amount": {"min": 1, "max": 3e9}}],
        "stats": [{"statId": 16}, {"statId": 99}, {"statId": 5, "value": {"m_Type": "Float", "m_IntValue": 0}}]
    })"));
    // Indexes in the messages count within the list of one kind, as in the JSON, and not within
    // the mixed list. Good rows stand between the bad ones to show that they are passed over
    // without shifting the numbers. The value 3e9 is refused because it exceeds the 32-bit
    // maximum.
    EXPECT_EQ(ValidateReward(bundle, "F: quests[0].reward"),
              (std::vector<std::string>{
                  "F: quests[0].reward.chests[0].amount: min 2 is above max 1",
                  "F: quests[0].reward.chests[1].contentId: no chest has the id 9",
                  "F: quests[0].reward.currencies[1].contentId: no currency has the id 77",
                  "F: quests[0].reward.currencies[2].amount: -5~5 is not a whole amount from 0 to 2147483647",
                  "F: quests[0].reward.items[1].contentId: no item has the id 999",
                  "F: quests[0].reward.items[3].contentId: no random item table has the id 41",
                  "F: quests[0].reward.items[4].probability: 2 is not a chance from 0 to 1",
                  "F: quests[0].reward.items[5].amount: 1~3000000000 is not a whole amount from 0 to 2147483647",
                  "F: quests[0].reward.stats[1].statId: no user stat has the id 99",
                  "F: quests[0].reward.stats[2].value: a stat row carries an Int value",
              }));
    EXPECT_TRUE(ValidateReward(RewardDetail{}, "F: empty").empty());
}

TEST(RewardValidation, AnAssetThatDidNotLoadIsNamedOnceInsteadOfItsIds) {
    test::TempFolder empty;
    // The empty folder makes the definition asset fail to load. Without it neither id can be
    // judged, so two rows give a single message about the asset and no false "no currency" lines.
    platform::Resources::SetConfigRoot(empty.Path().string());
    test::LogRecorder log;
    const std::vector<CurrencyReward> currencies{CurrencyReward(1, Range::By(1, 1)), CurrencyReward(2, Range::By(1, 1))};
    EXPECT_EQ(ValidateRewardRows(currencies, {}, "F: chests[0]"),
              (std::vector<std::string>{"F: chests[0]: currency ids are not checked: GameAssets/GameDefinitionAsset.json did not load"}));
}

}  // namespace
}  // namespace gatehold
