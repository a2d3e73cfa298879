/*
 * Tests weighted random draws from a table of items: the share each entry gets, the treatment of
 * zero and negative weights, and how much of the random stream a draw uses. Table builds the input
 * and Tally counts many draws; fixed seeds make the results repeatable.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "framework/items/ItemRandomDetail.h"
#include "platform/Random.h"

namespace gatehold {
namespace {

ItemRandomDetail Table(const std::vector<int32_t>& weights) {
    ItemRandomDetail table("Heroes");
    for (size_t i = 0; i < weights.size(); ++i) {
        RandomDetail entry;
        // Ids count from 1, so weights[0] belongs to item 1.
        entry.itemId = static_cast<int32_t>(i + 1);
        entry.weight = weights[i];
        table.randoms.push_back(entry);
    }
    return table;
}

// How often each entry (by item id) comes out of `draws` draws with a fixed seed.
std::map<int32_t, int> Tally(const ItemRandomDetail& table, int draws) {
    platform::Random rng(1234);
    std::map<int32_t, int> counts;
    for (int i = 0; i < draws; ++i) {
        const RandomDetail* drawn = table.DoRandom(rng);
        // A table that yields nothing gives an empty tally, which fails any comparison that
        // expects counts.
        if (!drawn) return {};
        ++counts[drawn->itemId];
    }
    return counts;
}

TEST(ItemRandomDetail, DrawsEntriesInProportionToTheirWeights) {
    struct Case {
        std::vector<int32_t> weights;
        std::map<int32_t, double> shares;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // A share is the weight over the sum: 100 and 300 give 100 / 400 = 0.25 and 300 / 400 = 0.75.
    const Case cases[] = {
        {{100, 300}, {{1, 0.25}, {2, 0.75}}},
        {{300, 100}, {{1, 0.75}, {2, 0.25}}},
        {{1, 1, 2}, {{1, 0.25}, {2, 0.25}, {3, 0.5}}},
        // The sum overflows 32 bits; summed in 64 bits both entries stay reachable.
        {{kMax, kMax}, {{1, 0.5}, {2, 0.5}}},
        {{kMax, 1, kMax, kMax}, {{1, 1.0 / 3}, {2, 0.0}, {3, 1.0 / 3}, {4, 1.0 / 3}}},
    };
    constexpr int kDraws = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weights " << testing::PrintToString(c.weights));
        const auto counts = Tally(Table(c.weights), kDraws);
        // An entry that was never drawn is absent from the tally and counts as a share of 0.
        for (const auto& [itemId, share] : c.shares)
            EXPECT_NEAR(counts.count(itemId) ? counts.at(itemId) / double(kDraws) : 0.0, share, 0.02) << "item " << itemId;
    }
}

TEST(ItemRandomDetail, AWeightZeroEntryComesOutOnlyWhenEveryWeightIsZero) {
    EXPECT_EQ(Tally(Table({0, 50}), 5000), (std::map<int32_t, int>{{2, 5000}}));
    // A negative weight is never drawn, and it takes nothing from the share of the others.
    EXPECT_EQ(Tally(Table({50, 0, -7}), 5000), (std::map<int32_t, int>{{1, 5000}}));
    // All zero: the first entry after sorting by weight, every time.
    EXPECT_EQ(Tally(Table({0, 0}), 100), (std::map<int32_t, int>{{1, 100}}));
}

TEST(ItemRandomDetail, TheDrawUsesOneValueOfTheStreamAndAnEmptyTableDrawsNothing) {
    const ItemRandomDetail table = Table({100, 300});
    // Both generators start from the same seed. They agree afterwards only if the draw advanced
    // its stream exactly as far as one call of Value, so code sharing the generator depends on
    // this.
    platform::Random rng(99), expected(99);
    table.DoRandom(rng);
    expected.Value();
    EXPECT_EQ(rng.NextUInt64(), expected.NextUInt64());

    // Callers must check for null before using the drawn entry.
    EXPECT_EQ(Table({}).DoRandom(rng), nullptr);
    // The entry returned is the table's own, not a copy.
    const RandomDetail* drawn = table.DoRandom(rng);
    EXPECT_TRUE(drawn == &table.randoms[0] || drawn == &table.randoms[1]);
}

TEST(ItemRandomDetail, ATableMadeWithANameShowsThatName) {
    EXPECT_EQ(ItemRandomDetail("Heroes").displayName, "Heroes");
    EXPECT_EQ(ItemRandomDetail().displayName, "");
}

}  // namespace
}  // namespace gatehold
