/*
 * Checks the bot name table and the seeded draw from it, first by walking each index, then by
 * counting many draws and replaying a seed.
 */
#include "matches/bot/FakeName.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "matches/records/MatchRecordCheck.h"
#include "platform/Random.h"

namespace gatehold {
namespace {

TEST(FakeName, TheTableHoldsDistinctNamesThatPassTheNameRules) {
    std::set<std::string> names;
    for (size_t i = 0; i < FakeName::kCount; ++i) {
        const std::string name(FakeName::At(i));
        EXPECT_TRUE(names.insert(name).second) << name;
        // As a player could have named themselves: 3 to 12 characters, nothing to mend.
        EXPECT_GE(name.size(), 3u) << name;
        EXPECT_EQ(MatchRecordCheck::CleanName(name, MatchRecordRules::kMaxNameLength), name);
    }
    EXPECT_EQ(names.size(), 1138u);
}

TEST(FakeName, EveryEntryIsEquallyLikelyAndTheSeedDecides) {
    std::map<std::string, size_t> index;
    for (size_t k = 0; k < FakeName::kCount; ++k) index[std::string(FakeName::At(k))] = k;
    platform::Random random(7);
    std::vector<int> hits(FakeName::kCount, 0);
    std::vector<std::string> order;
    const int draws = 1138 * 200;
    for (int i = 0; i < draws; ++i) {
        const std::string name = FakeName::RandomName(random);
        if (order.size() < 5) order.push_back(name);
        // The lookup by at() throws for a name outside the table, so a draw that returns anything
        // else ends the test.
        ++hits[index.at(name)];
    }
    // Each of 1138 entries expects 200 draws; the first and the last are reached as any other.
    for (size_t k = 0; k < FakeName::kCount; ++k) {
        // With 227600 draws over 1138 names the spread around 200 is about 14, so the bounds lie
        // almost five deviations away, and the fixed seed makes the outcome repeatable.
        EXPECT_GT(hits[k], 130) << FakeName::At(k);
        EXPECT_LT(hits[k], 270) << FakeName::At(k);
    }
    platform::Random again(7);
    // A second generator with the same seed must give the same first five names in the same order.
    for (const std::string& name : order) EXPECT_EQ(FakeName::RandomName(again), name);
}

}  // namespace
}  // namespace gatehold
