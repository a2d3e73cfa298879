/*
 * Checks the search, pick and lookup-or-insert helpers for arrays and dictionaries on small
 * containers built inside the tests. A search or pick with nothing to give back comes out as
 * std::nullopt, while GetOrCreate answers with a pointer to the value held in the map, or a null
 * pointer for a null key. Random picks draw from a platform::Random with a fixed seed that the
 * test passes in, so a run can be repeated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/util/ArrayExt.h"
#include "framework/util/DictionaryExt.h"
#include "platform/Random.h"

namespace gatehold {
namespace {

using ::testing::ElementsAre;

// Equal by `key` only: ArrayExt must ask the element's own equality.
struct Tagged {
    int key;
    int id;
    bool operator==(const Tagged& o) const { return key == o.key; }
};

TEST(ArrayExtTest, FillFindAndFindAllOverSpansAndArrays) {
    std::array<int, 4> storage{};
    std::span<int> array(storage);
    ArrayExt::Fill(array, 7);
    EXPECT_THAT(storage, ElementsAre(7, 7, 7, 7));

    const std::vector<Tagged> items{{1, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(ArrayExt::Find(items, [](const Tagged& t) { return t.key == 2; })->id, 1);
    EXPECT_EQ(ArrayExt::Find(items, [](const Tagged& t) { return t.key == 5; }), std::nullopt);
    EXPECT_EQ(ArrayExt::FindAll(items, [](const Tagged& t) { return t.key == 2; }).size(), 2u);
    EXPECT_TRUE(ArrayExt::FindAll(items, [](const Tagged&) { return false; }).empty());
    // No stored item has id 99, but equality compares key alone, so {2, 99} matches {2, 1}.
    EXPECT_TRUE(ArrayExt::Contains(items, Tagged{2, 99}));
    EXPECT_FALSE(ArrayExt::Contains(items, Tagged{3, 0}));
}

TEST(ArrayExtTest, MinKeepsTheEarlierOfEqualKeysAndIgnoresTheLargestFloat) {
    const std::vector<Tagged> items{{5, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(ArrayExt::Min(items, [](const Tagged& t) { return static_cast<float>(t.key); })->id, 1);
    // A key must be smaller than FLT_MAX to be picked, so two such items give the same result as
    // an empty list.
    const std::array<float, 2> huge{FLT_MAX, FLT_MAX};
    EXPECT_EQ(ArrayExt::Min(huge, [](float v) { return v; }), std::nullopt);
    EXPECT_EQ(ArrayExt::Min(std::vector<float>{}, [](float v) { return v; }), std::nullopt);
}

TEST(ArrayExtTest, RandomEdgeRules) {
    platform::Random rng(4);
    EXPECT_EQ(ArrayExt::Random(std::vector<int>{}, 1, rng), std::nullopt);
    EXPECT_EQ(ArrayExt::Random(std::vector<int>{1}, 1, rng), 1) << "a single element wins even when excepted";
    EXPECT_EQ(ArrayExt::Random(std::vector<int>{3, 3, 3}, 3, rng), std::nullopt);
    // The except works by value, not by position: it rules out both 3s and leaves 4 as the sole
    // choice.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(ArrayExt::Random(std::vector<int>{3, 4, 3}, 3, rng), 4);
}

TEST(ArrayExtTest, RandomIsUniformWithAndWithoutExcept) {
    platform::Random rng(8);
    const std::array<int, 4> array{0, 1, 2, 3};
    std::map<int, int> all, allowed;
    for (int i = 0; i < 4000; ++i) ++all[*ArrayExt::Random(array, rng)];
    for (int i = 0; i < 3000; ++i) ++allowed[*ArrayExt::Random(array, 2, rng)];
    // 4000 draws over four values should give about 1000 each. The standard deviation is sqrt(4000
    // * 0.25 * 0.75), about 27, so a margin of 120 leaves room for chance.
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(all[v], 1000, 120) << v;
    EXPECT_EQ(allowed.count(2), 0u);
    for (int v : {0, 1, 3}) EXPECT_NEAR(allowed[v], 1000, 120) << v;
}

TEST(DictionaryExtTest, GetOrCreateStoresADefaultValueForAnAbsentKey) {
    std::map<int, std::vector<int>> dict;
    DictionaryExt::GetOrCreate(dict, 3)->push_back(1);
    // The pointer leads to the value inside the map, so this second push_back lands in the same
    // vector.
    DictionaryExt::GetOrCreate(dict, 3)->push_back(2);
    EXPECT_THAT(dict.at(3), ElementsAre(1, 2));

    std::unordered_map<std::string, int> counts;
    EXPECT_EQ(*DictionaryExt::GetOrCreate(counts, "x"), 0);
    EXPECT_EQ(counts.count("x"), 1u);
}

TEST(DictionaryExtTest, GetOrCreateCallsTheCreatorOnlyForAbsentKeys) {
    std::map<int, std::string> dict{{1, "one"}};
    int calls = 0;
    auto creator = [&](const int& k) { ++calls; return "made" + std::to_string(k); };
    EXPECT_EQ(*DictionaryExt::GetOrCreate(dict, 1, creator), "one");
    EXPECT_EQ(*DictionaryExt::GetOrCreate(dict, 2, creator), "made2");
    EXPECT_EQ(*DictionaryExt::GetOrCreate(dict, 2, creator), "made2");
    EXPECT_EQ(calls, 1);

    // A std::function with no target throws std::bad_function_call when called. GetOrCreate stores
    // a default value instead, so key 5 joins 1 and 2 and the size becomes 3.
    std::function<std::string(const int&)> none;
    EXPECT_EQ(*DictionaryExt::GetOrCreate(dict, 5, none), "");
    EXPECT_EQ(dict.size(), 3u);
}

TEST(DictionaryExtTest, GetOrCreateWithANullKeyStoresNothing) {
    std::map<const int*, int> byPointer;
    EXPECT_EQ(DictionaryExt::GetOrCreate(byPointer, nullptr), nullptr);
    EXPECT_EQ(DictionaryExt::GetOrCreate(byPointer, nullptr, [](const int* const&) { return 1; }), nullptr);
    EXPECT_TRUE(byPointer.empty());

    // An empty shared_ptr counts as a null key, just like a raw nullptr.
    std::map<std::shared_ptr<int>, int> byHandle;
    EXPECT_EQ(DictionaryExt::GetOrCreate(byHandle, std::shared_ptr<int>{}), nullptr);
    EXPECT_TRUE(byHandle.empty());
}

}  // namespace
}  // namespace gatehold
