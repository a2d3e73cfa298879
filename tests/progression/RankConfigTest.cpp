/*
 * Checks how a rank row changes what a chest holds, and how class costs are looked up in a rarity
 * row. The rank cases parse a small JSON literal into a fresh RankConfig through Rank(), then ask
 * it for the override row of a chest id or for a copy of a chest with that row's rewards put in.
 * Both follow one rule: the first row with the id wins, and without a row the answer is null or
 * the chest's own content. The rarity cases look up class steps and then test cloning. No case
 * shares state with another.
 */
#include "progression/RankConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/values/Range.h"
#include "framework/rewards/RewardDetail.h"
#include "framework/util/SpriteRef.h"
#include "progression/ChestDetail.h"
#include "progression/RarityConfig.h"
#include "platform/JsonVisit.h"

namespace gatehold {
namespace {

using nlohmann::json;

// The rewards differ from those in the override rows below, currency 2 at 10 to 20 and item 41, so
// a result shows whether it came from the chest or from a row.
ChestDetail Chest(int32_t id) {
    ChestDetail chest("Gold Chest");
    chest.id = id;
    chest.displayName = "Gold";
    chest.icon.path = "Icons/Gold";
    chest.keyIcon.path = "Icons/GoldKey";
    chest.trackingId = "chest_gold";
    chest.currencies = {CurrencyReward(2, Range::By(10, 20))};
    chest.items = {ItemReward(ItemRewardType::Specific, 41, Range::By(1, 1))};
    return chest;
}

// The last argument is the root of the path in read errors, which is why the failing read below
// reports a member under "rank". A JsonReadError passes through to the caller.
RankConfig Rank(const json& j) {
    RankConfig rank;
    platform::ReadJson(j, rank, "rank");
    return rank;
}

TEST(RankChestOverride, AChestWithoutAnOverrideRowIsTheChestAsDefined) {
    // The only row is for chest 8 while the chest asked for is 5, so the table is not empty but
    // nothing in it matches.
    const RankConfig rank = Rank({{"rank", 3}, {"chestConfigs", json::array({{{"chestId", 8}}})}});
    const ChestDetail chest = Chest(5);
    const ChestDetail result = rank.OverrideChestContent(chest);
    EXPECT_EQ(result.id, 5);
    ASSERT_EQ(result.currencies.size(), 1u);
    EXPECT_EQ(result.currencies[0].contentId, 2);
    EXPECT_EQ(result.items.size(), 1u);
}

TEST(RankChestOverride, TheCopyKeepsTheChestsIdAndDisplayAndTakesTheRowsRewards) {
    // Both rows name chest 5 and differ in length, two currencies against one, so the size of the
    // result tells which row was used. The first row's empty item list must also replace the
    // chest's single item.
    const RankConfig rank = Rank(
        {{"rank", 3},
         {"chestConfigs",
          json::array({{{"name", "first"},
                        {"chestId", 5},
                        {"currencies", json::array({{{"contentId", 1}, {"amount", {{"min", 3}, {"max", 4}}}},
                                                    {{"contentId", 2}, {"amount", {{"min", 50}, {"max", 50}}}}})},
                        {"items", json::array()}},
                       {{"name", "second"}, {"chestId", 5}, {"currencies", json::array({{{"contentId", 9}}})}}})}});
    const ChestDetail chest = Chest(5);
    const ChestDetail result = rank.OverrideChestContent(chest);
    EXPECT_EQ(result.id, 5);
    EXPECT_EQ(result.name, "Gold Chest");
    EXPECT_EQ(result.displayName, "Gold");
    EXPECT_EQ(result.icon.path, "Icons/Gold");
    EXPECT_EQ(result.keyIcon.path, "Icons/GoldKey");
    EXPECT_EQ(result.trackingId, "chest_gold");
    ASSERT_EQ(result.currencies.size(), 2u);  // the first matching row, not the second
    EXPECT_EQ(result.currencies[0].contentId, 1);
    // The row's min 3 and max 4 arrive as Range::By(3, 4), not as the chest's own 10 to 20 for its
    // currency.
    EXPECT_EQ(result.currencies[0].amount, Range::By(3, 4));
    EXPECT_EQ(result.currencies[1].contentId, 2);
    EXPECT_TRUE(result.items.empty());
    // Neither the chest nor the table changed.
    EXPECT_EQ(chest.currencies.size(), 1u);
    EXPECT_EQ(chest.items.size(), 1u);
    EXPECT_EQ(rank.chestConfigs[0].currencies.size(), 2u);
}

TEST(RankChestOverride, AnOverrideRowThatIsNoRewardRowFailsTheReadNamingTheRow) {
    // The exception is caught by hand because its message is compared, not just its type.
    try {
        (void)Rank({{"rank", 4},
                    {"name", "Silver 2-1"},
                    {"chestConfigs", json::array({{{"chestId", 5}, {"items", json::array({{{"weight", 1}}})}}})}});
        FAIL() << "expected an error";
    } catch (const platform::JsonReadError& e) {
        // The path is built from the root name, the zero-based index of each array and the member
        // that was refused, so a wrong entry can be found in a large table.
        EXPECT_STREQ(e.what(), "rank.chestConfigs[0].items[0].weight: unknown member");
    }
}

TEST(RankChestOverride, OverrideRowsReadAsRewardRows) {
    const RankConfig rank = Rank(
        {{"chestConfigs",
          json::array({{{"chestId", 5},
                        {"items", json::array({{{"type", "Random"}, {"contentId", 401}, {"probability", 0.5},
                                                {"amount", {{"min", 2}, {"max", 3}}}, {"useRange", true}}})}}})}});
    // The chest is a temporary, so the result has to own its content to be read on the lines that
    // follow.
    const ChestDetail result = rank.OverrideChestContent(Chest(5));
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.items[0].type, ItemRewardType::Random);
    EXPECT_EQ(result.items[0].contentId, 401);
    EXPECT_FLOAT_EQ(result.items[0].probability, 0.5f);
    // With useRange set, the amount from 2 to 3 is printed with both of its bounds.
    EXPECT_EQ(result.items[0].AmountString(), "2~3");
    // The row has no "currencies" member at all. Currency 2 of the chest must not show through,
    // because a matching row replaces both lists and not only the ones it names.
    EXPECT_TRUE(result.currencies.empty()) << "an override without currency rows takes none";
}

TEST(RankChestOverride, FindsTheFirstRowOfAChest) {
    const RankConfig rank = Rank(
        {{"chestConfigs", json::array({{{"name", "a"}, {"chestId", 1}}, {{"name", "b"}, {"chestId", 2}}, {{"name", "c"}, {"chestId", 2}}})}});
    // Chest 2 has two rows, "b" and "c". The pointer is asserted first, since the next line reads
    // through it.
    ASSERT_NE(rank.FindChestOverride(2), nullptr);
    EXPECT_EQ(rank.FindChestOverride(2)->name, "b");
    EXPECT_EQ(rank.FindChestOverride(3), nullptr);
    // A default RankConfig has an empty table, and the lookup answers null there as well.
    EXPECT_EQ(RankConfig{}.FindChestOverride(1), nullptr);
}

TEST(RankConfigRecord, ReadsEveryMember) {
    const RankConfig rank = Rank({{"id", 7}, {"name", "Gold 3-2"}, {"rank", 9}, {"icon", "Ranks/Gold"}, {"trophy", 900},
                                  {"point", 25}, {"pointStreak", 2}, {"limitPower", 60}, {"chestId", 4}, {"cardRequire", 50},
                                  {"shopId", 3}, {"iapPackageId", 11}, {"coinGiftFactor", 1.5}, {"coinWinFactor", 2},
                                  {"botActionChance", 0.3}, {"minActionSave", 12}});
    EXPECT_EQ(rank.id, 7);
    EXPECT_EQ(rank.icon.path, "Ranks/Gold");
    EXPECT_EQ(rank.trophy, 900);
    EXPECT_EQ(rank.limitPower, 60);
    EXPECT_EQ(rank.iapPackageId, 11);
    EXPECT_FLOAT_EQ(rank.coinWinFactor, 2);
    EXPECT_FLOAT_EQ(rank.botActionChance, 0.3f);
    EXPECT_EQ(rank.minActionSave, 12);
}

TEST(RarityConfigSteps, FindHeroClassFallsBackToTheLastStep) {
    RarityConfig rarity;
    platform::ReadJson(json{{"rarity", "Unique"},
                            {"upClassConfig", json::array({{{"clazz", 2}, {"cost", 20}},
                                                           {{"clazz", 3}, {"cost", 30}},
                                                           {{"clazz", 4}, {"cost", 40}}})}},
                       rarity, "rarity");
    struct Case {
        int32_t clazz;
        int32_t cost;
    };
    // Class 5 lies above the steps and class 1 below them, yet both cost 40. The fallback is the
    // last step and not the nearest one, which for class 1 would have cost 20.
    for (const Case& k : {Case{2, 20}, Case{3, 30}, Case{4, 40}, Case{5, 40}, Case{1, 40}}) {
        ASSERT_NE(rarity.FindHeroClass(k.clazz), nullptr);
        EXPECT_EQ(rarity.FindHeroClass(k.clazz)->cost, k.cost) << "class " << k.clazz;
    }
    EXPECT_EQ(rarity.MaxCLass(), 4);

    // Without steps there is no last one to fall back on, so callers must be ready for a null step
    // and an empty maximum.
    const RarityConfig empty;
    EXPECT_EQ(empty.FindHeroClass(2), nullptr);
    EXPECT_EQ(empty.MaxCLass(), std::nullopt);
}

TEST(RarityConfigSteps, CloneIsAnIndependentCopy) {
    RarityConfig rarity;
    rarity.rarity = Rarity::Rare;
    rarity.upClassConfig.push_back(UpClassConfig{});
    auto copy = rarity.Clone();
    // The original is emptied only after cloning. A copy that shared the list would now report 0
    // steps instead of 1.
    rarity.upClassConfig.clear();
    // Clone() returns a pointer to a more general type, so the cast also proves that the copy is a
    // full RarityConfig.
    auto* typed = dynamic_cast<RarityConfig*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->rarity, Rarity::Rare);
    EXPECT_EQ(typed->upClassConfig.size(), 1u);
}

}  // namespace
}  // namespace gatehold
