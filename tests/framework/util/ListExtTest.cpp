/*
 * Checks the list helpers for mapping, removal, slicing, random picks, ordering, neighbours and
 * grouping. Tests build a small list, run one helper and compare both its result and what is left
 * in the list, since some helpers edit in place and others return a new list. Where equal items
 * matter, Tagged carries an id that equality ignores. Tests of randomness use fixed seeds, and a
 * second stream with the same state shows whether a helper drew from the first.
 */
#include "framework/util/ListExt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Random.h"

namespace gatehold {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Equal by `key` only, so tests can tell which of two equal items an operation picked.
struct Tagged {
    int key;
    int id;
    bool operator==(const Tagged& o) const { return key == o.key; }
};

// Reduces items to their ids, because comparing Tagged values directly would accept an item with
// the right key and the wrong id.
std::vector<int> Ids(const std::vector<Tagged>& items) {
    std::vector<int> ids;
    for (const auto& t : items) ids.push_back(t.id);
    return ids;
}

// Runs the call and requires both the exception type and its exact text. An exception of another
// type is not caught here and fails the test in the framework. FAIL returns from the function it
// is used in, so this helper has to return void.
void ExpectListEmptyError(const std::function<void()>& call) {
    try {
        call();
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "List is empty!");
    }
}

// ---- iteration and mapping --------------------------------------------------------------------

TEST(ListExtTest, ForEachPassesIndexWhenTheActionTakesOne) {
    std::vector<std::string> seen;
    ListExt::ForEach(std::vector<std::string>{"a", "b", "c"},
                     [&](const std::string& s, int i) { seen.push_back(s + std::to_string(i)); });
    EXPECT_THAT(seen, ElementsAre("a0", "b1", "c2"));

    std::vector<int> plain;
    ListExt::ForEach(std::array{3, 1, 2}, [&](int v) { plain.push_back(v); });
    EXPECT_THAT(plain, ElementsAre(3, 1, 2));
}

TEST(ListExtTest, MapWorksOnAnyRangeAndKeepsOrder) {
    // The view yields 1, 2 and 3 without storing them, so Map cannot depend on a container being
    // behind the range.
    auto doubled = ListExt::Map(std::views::iota(1, 4), [](int v) { return v * 2; });
    EXPECT_THAT(doubled, ElementsAre(2, 4, 6));
    // A pointer to a data member serves as the mapping function, so Map must invoke it in the
    // std::invoke way rather than with a plain call.
    EXPECT_THAT(ListExt::Map(std::vector<Tagged>{}, &Tagged::id), IsEmpty());
}

TEST(ListExtTest, FindAllStopsAsSoonAsMaxAmountIsReached) {
    const std::vector<int> all{1, 2, 3, 4, 5};
    int calls = 0;
    auto firstTwo = ListExt::FindAll(all, [&](int) { ++calls; return true; }, 2);
    EXPECT_THAT(firstTwo, ElementsAre(1, 2));
    // Two calls for two results: the item after the last match is not even tested.
    EXPECT_EQ(calls, 2);

    EXPECT_THAT(ListExt::FindAll(all, [](int v) { return v % 2 == 1; }), ElementsAre(1, 3, 5));
    // An amount of zero or less means no items, not an unlimited search.
    EXPECT_THAT(ListExt::FindAll(all, [](int) { return true; }, 0), IsEmpty());
    EXPECT_THAT(ListExt::FindAll(all, [](int) { return true; }, -3), IsEmpty());
}

// ---- removal ----------------------------------------------------------------------------------

TEST(ListExtTest, PopAllAlsoRemovesItemsEqualToAMatch) {
    // id 4 has the same key as the matching id 1 and goes with it.
    std::vector<Tagged> list{{1, 1}, {2, 2}, {3, 3}, {1, 4}};
    // The test function picks ids 1 and 3, and only those are returned. Removal then goes by
    // equality, so id 4 leaves the list without showing up in the result.
    auto popped = ListExt::PopAll(list, [](const Tagged& t) { return t.id == 1 || t.id == 3; });
    EXPECT_THAT(Ids(popped), ElementsAre(1, 3));
    EXPECT_THAT(Ids(list), ElementsAre(2));
}

TEST(ListExtTest, RemoveAllCountsEveryRemovedItem) {
    std::vector<int> list{1, 2, 2, 3, 4, 2};
    // The three 2s and the single 4 make 4. The 9 is not in the list and adds nothing to the
    // count.
    EXPECT_EQ(ListExt::RemoveAll(list, std::set<int>{2, 4, 9}), 4);
    EXPECT_THAT(list, ElementsAre(1, 3));
    EXPECT_EQ(ListExt::RemoveAll(list, std::vector<int>{}), 0);

    std::vector<int> self{5, 6, 7};
    // The list is also the set of items to remove. Erasing from it while still reading the second
    // argument would lose entries, so the helper has to cope with both being one object.
    EXPECT_EQ(ListExt::RemoveAll(self, self), 3);
    EXPECT_THAT(self, IsEmpty());
}

TEST(ListExtTest, PopShiftAndPopRandomFailOnAnEmptyList) {
    std::vector<int> empty;
    ExpectListEmptyError([&] { ListExt::Pop(empty); });
    ExpectListEmptyError([&] { ListExt::Shift(empty); });
    ExpectListEmptyError([&] { ListExt::PopRandom(empty); });
}

TEST(ListExtTest, PopAndShiftTakeFromTheEnds) {
    // std::vector<bool> hands out proxy objects instead of bool references, so Pop must give back
    // a real value taken before the item is removed.
    std::vector<bool> flags{true, false, true};
    EXPECT_TRUE(ListExt::Pop(flags));
    EXPECT_THAT(flags, ElementsAre(true, false));

    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(ListExt::Shift(list), 1);
    EXPECT_THAT(list, ElementsAre(2, 3));
}

TEST(ListExtTest, PopRandomRemovesTheDrawnPositionNotAnEqualItem) {
    platform::Random rng(7);
    for (int round = 0; round < 50; ++round) {
        // The four items are equal to each other, so removal by value would always take id 0. The
        // ids reveal whether the drawn position itself was removed.
        std::vector<Tagged> list{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
        const Tagged popped = ListExt::PopRandom(list, rng);
        std::vector<int> expected{0, 1, 2, 3};
        std::erase(expected, popped.id);
        ASSERT_EQ(Ids(list), expected);
    }
}

TEST(ListExtTest, PopRandomDrawsEveryPositionAndLeavesSingleItemsToPop) {
    platform::Random rng(11);
    std::map<int, int> counts;
    for (int round = 0; round < 4000; ++round) {
        std::vector<int> list{0, 1, 2, 3};
        // 4000 rounds over four positions should give about 1000 each; a position that is never
        // drawn reads as 0 and fails below.
        ++counts[ListExt::PopRandom(list, rng)];
    }
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(counts[v], 1000, 120) << v;

    // A copy of the generator keeps its state from before the call. If PopRandom drew a number for
    // the single item, the next values of the two would differ.
    platform::Random before = rng;
    std::vector<int> one{42};
    EXPECT_EQ(ListExt::PopRandom(one, rng), 42);
    EXPECT_THAT(one, IsEmpty());
    EXPECT_EQ(rng.NextUInt64(), before.NextUInt64()) << "a single item needs no draw";
}

// ---- slicing and editing ----------------------------------------------------------------------

struct SubListCase {
    // The test fills a list of the given size with 0, 1, 2 and so on, so an expected value is also
    // the index it came from. With loop set, the slice goes on from the front after the last item.
    int size, from, amount;
    bool loop;
    std::vector<int> expected;
};

TEST(ListExtTest, SubListWithAmount) {
    // From index 3 of 5 items, an amount of 4 takes 3 and 4, then 0 and 1 if it may loop. The
    // amount is capped at the list size, so 10 out of 3 items gives 2, 0, 1.
    const std::vector<SubListCase> cases{
        {5, 3, 4, true, {3, 4, 0, 1}},
        {5, 3, 4, false, {3, 4}},
        {3, 2, 10, true, {2, 0, 1}},  // wraps once, never takes an item twice
        {5, 0, 5, true, {0, 1, 2, 3, 4}},
        {5, 1, 2, false, {1, 2}},
        {5, 5, 2, true, {}},  // start past the end
        {5, 2, 0, true, {}},
        {5, 2, -1, false, {}},
        {0, 0, 3, true, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> list(static_cast<size_t>(c.size));
        for (int i = 0; i < c.size; ++i) list[static_cast<size_t>(i)] = i;
        EXPECT_EQ(ListExt::SubList(list, c.from, c.amount, c.loop), c.expected)
            << "size " << c.size << " from " << c.from << " amount " << c.amount << " loop " << c.loop;
    }
}

TEST(ListExtTest, SubListToTheEndAndNegativeStart) {
    const std::vector<int> list{0, 1, 2, 3};
    EXPECT_THAT(ListExt::SubList(list, 1), ElementsAre(1, 2, 3));
    EXPECT_THAT(ListExt::SubList(list, 4), IsEmpty());
    // A start past the end gives an empty list, but a negative start is an error in both forms.
    EXPECT_THROW(ListExt::SubList(list, -1), std::out_of_range);
    EXPECT_THROW(ListExt::SubList(list, -1, 2, true), std::out_of_range);
}

TEST(ListExtTest, UnshiftAndReplace) {
    std::vector<int> list{2, 3};
    ListExt::Unshift(list, 1).push_back(4);  // returns the same list
    EXPECT_THAT(list, ElementsAre(1, 2, 3, 4));

    // The value comes before the index: 9 goes to index 3.
    ListExt::Replace(list, 9, 3);
    EXPECT_THAT(list, ElementsAre(1, 2, 3, 9));
    // Indexes outside the list are ignored without an error. Here -1 lies before the front and 4
    // equals the size, so the list stays as it was.
    ListExt::Replace(list, 7, -1);
    ListExt::Replace(list, 7, 4);
    EXPECT_THAT(list, ElementsAre(1, 2, 3, 9));
}

// ---- random picks -----------------------------------------------------------------------------

TEST(ListExtTest, RandomNeverReturnsAnExceptedItem) {
    const std::vector<int> list{1, 2, 3};
    platform::Random rng(3);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(ListExt::Random(list, {1, 3}, rng), 2);
    EXPECT_EQ(ListExt::Random(list, {1, 2, 3}, rng), std::nullopt);
    // As many excepts as items, yet 2 and 3 are still allowed.
    for (int i = 0; i < 100; ++i) {
        // The values 8 and 9 are not in the list, so comparing the number of excepts with the
        // number of items cannot tell that nothing is left.
        auto pick = ListExt::Random(list, {1, 8, 9}, rng);
        ASSERT_TRUE(pick == 2 || pick == 3);
    }
    EXPECT_EQ(ListExt::Random(std::vector<int>{}, {}, rng), std::nullopt);
}

TEST(ListExtTest, RandomOfOneItem) {
    int a = 1, b = 2;
    const std::vector<int*> one{&a};
    EXPECT_EQ(ListExt::Random(one), &a);
    EXPECT_EQ(ListExt::Random(one, {nullptr}), &a);
    EXPECT_EQ(ListExt::Random(one, {nullptr, &a}), &a) << "a null first except lets the item through";
    // The order of the excepts matters for a single item: &a is excluded when it comes first, but
    // not when a null stands before it.
    EXPECT_EQ(ListExt::Random(one, {&a}), std::nullopt);
    EXPECT_EQ(ListExt::Random(one, {&b}), &a);
}

TEST(ListExtTest, RandomIsUniformOverTheAllowedItems) {
    const std::vector<int> list{0, 1, 2, 3, 4};
    platform::Random rng(5);
    std::map<int, int> counts;
    // Taking 2 and 4 away leaves three items, so 3000 draws should give about 1000 each. The
    // result is dereferenced unchecked, which is fine because some item is always allowed.
    for (int i = 0; i < 3000; ++i) ++counts[*ListExt::Random(list, {2, 4}, rng)];
    EXPECT_EQ(counts.size(), 3u);
    for (int v : {0, 1, 3}) EXPECT_NEAR(counts[v], 1000, 120) << v;

    platform::Random s1(99), s2(99);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(ListExt::Random(list, s1), ListExt::Random(list, s2));
}

TEST(ListExtTest, ShuffleGivesEveryPermutationEquallyOften) {
    platform::Random rng(1);
    std::map<std::vector<int>, int> counts;
    // Three items have 3! = 6 orders, so 6000 shuffles should give about 1000 of each. The list is
    // rebuilt every round so that one shuffle does not start from the result of the last.
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list{1, 2, 3};
        ListExt::Shuffle(list, rng);
        ++counts[list];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [perm, n] : counts) EXPECT_NEAR(n, 1000, 120);
}

TEST(ListExtTest, ShuffleOfTinyListsDrawsNothing) {
    // Both generators start from the same seed, so equal next values at the end prove that neither
    // shuffle drew a number.
    platform::Random rng(2), untouched(2);
    std::vector<int> empty, one{5};
    ListExt::Shuffle(empty, rng);
    ListExt::Shuffle(one, rng);
    EXPECT_THAT(one, ElementsAre(5));
    EXPECT_EQ(rng.NextUInt64(), untouched.NextUInt64());
}

// ---- ordering and extremes --------------------------------------------------------------------

TEST(ListExtTest, SortHandlesExtremeKeysWithoutOverflow) {
    // A comparison by subtraction would overflow here, for example INT_MAX - (-5), and give a
    // wrong order.
    std::vector<int> list{0, INT_MAX, -5, INT_MIN, 7};
    ListExt::SortAsc(list, [](int v) { return v; });
    EXPECT_THAT(list, ElementsAre(INT_MIN, -5, 0, 7, INT_MAX));
    ListExt::SortDesc(list, [](int v) { return v; });
    EXPECT_THAT(list, ElementsAre(INT_MAX, 7, 0, -5, INT_MIN));
}

TEST(ListExtTest, MaxAndMinKeepTheEarlierOfEqualKeys) {
    const std::vector<Tagged> items{{3, 0}, {7, 1}, {7, 2}, {1, 3}, {1, 4}};
    EXPECT_EQ(ListExt::MaxBy(items, &Tagged::key)->id, 1);
    EXPECT_EQ(ListExt::MinBy(items, &Tagged::key)->id, 3);
    EXPECT_EQ(ListExt::Max(items, &Tagged::key, 7), std::nullopt) << "must beat the initial value";
    // The initial value is a limit to beat: 1 is below 2, so the first item with key 1 wins. In
    // the Max call above, 7 only equals its limit.
    EXPECT_EQ(ListExt::Min(items, &Tagged::key, 2)->id, 3);
    EXPECT_EQ(ListExt::MaxBy(std::vector<Tagged>{}, &Tagged::key), std::nullopt);
}

TEST(ListExtTest, MaxByAndMinByStartFromTheKeyTypesExtremes) {
    const std::vector<float> floats{FLT_MAX, FLT_MAX};
    EXPECT_EQ(ListExt::MinBy(floats, [](float v) { return v; }), std::nullopt);
    const std::vector<int> ints{INT_MIN};
    // The search for a maximum starts at INT_MIN and needs a larger key, so a list holding just
    // INT_MIN has no result.
    EXPECT_EQ(ListExt::MaxBy(ints, [](int v) { return v; }), std::nullopt);

    // Both keys lie far below the lowest float. Starting from a float limit would leave neither of
    // them able to win, so the start must come from the key's own type.
    const std::vector<double> doubles{-1e300, -1e301};
    EXPECT_EQ(ListExt::MaxBy(doubles, [](double v) { return v; }), -1e300);
    // std::numeric_limits<float>::min() is the smallest positive normal value, so a search
    // starting there would reject both keys. The start has to be the lowest negative value.
    const std::vector<float> negatives{-3.0f, -1.0f};
    EXPECT_EQ(ListExt::MaxBy(negatives, [](float v) { return v; }), -1.0f);
    EXPECT_EQ(ListExt::MaxBy(negatives, [](float v) { return v; }, 0.0f), std::nullopt);
}

// ---- neighbours -------------------------------------------------------------------------------

TEST(ListExtTest, NextOfAnItem) {
    const std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(ListExt::Next(list, "a"), "b");
    EXPECT_EQ(ListExt::Next(list, "c"), std::nullopt);
    EXPECT_EQ(ListExt::Next(list, "c", true), "a");
    EXPECT_EQ(ListExt::Next(list, "zz"), "a") << "an unknown item counts as before the first";

    const std::vector<std::string> empty;
    EXPECT_EQ(ListExt::Next(empty, "a"), std::nullopt);
    // Wrapping round needs a first item to return to. An empty list has none, so this throws where
    // the plain form gives nullopt.
    EXPECT_THROW(ListExt::Next(empty, "a", true), std::out_of_range);
}

TEST(ListExtTest, NextByGetterValue) {
    const std::vector<Tagged> list{{10, 0}, {20, 1}, {30, 2}};
    // This form looks an item up by its key and returns the next key, not the next item. It wraps
    // unless told otherwise, so 30 leads to 10.
    EXPECT_EQ(ListExt::Next(list, 10, &Tagged::key), 20);
    EXPECT_EQ(ListExt::Next(list, 30, &Tagged::key), 10);
    EXPECT_EQ(ListExt::Next(list, 30, &Tagged::key, false), 30) << "clamped to the last item";
    // No item has key 99, so the search counts as standing before the first item and moves on to
    // 10.
    EXPECT_EQ(ListExt::Next(list, 99, &Tagged::key, false), 10);
    EXPECT_THROW(ListExt::Next(std::vector<Tagged>{}, 10, &Tagged::key), std::out_of_range);
}

// ---- maps -------------------------------------------------------------------------------------

TEST(ListExtTest, ToMapKeepsTheLastItemPerKey) {
    const std::vector<Tagged> items{{1, 0}, {2, 1}, {1, 2}};
    // Items 0 and 2 share key 1. The later one overwrites the earlier, so three items make two
    // entries.
    auto byKey = ListExt::ToMap(items, &Tagged::key);
    ASSERT_EQ(byKey.size(), 2u);
    EXPECT_EQ(byKey.at(1).id, 2);

    // The template argument chooses the map type, and the second getter chooses what is stored
    // instead of the whole item.
    auto idByKey = ListExt::ToMap<std::unordered_map<int, int>>(items, &Tagged::key, &Tagged::id);
    EXPECT_EQ(idByKey, (std::unordered_map<int, int>{{1, 2}, {2, 1}}));
}

TEST(ListExtTest, ToListMapGroupsInSequenceOrder) {
    const std::vector<Tagged> items{{1, 0}, {2, 1}, {1, 2}, {1, 3}};
    auto groups = ListExt::ToListMap(items, &Tagged::key);
    // A group keeps the order of the source list, even with an item of another key in between.
    EXPECT_THAT(Ids(groups.at(1)), ElementsAre(0, 2, 3));
    EXPECT_THAT(Ids(groups.at(2)), ElementsAre(1));

    auto ids = ListExt::ToListMap(items, &Tagged::key, &Tagged::id);
    EXPECT_THAT(ids.at(1), ElementsAre(0, 2, 3));
}

TEST(ListExtTest, NullKeysAreRejected) {
    int owner = 0;
    // The valid key comes first, so the null is met with one item already handled and must still
    // raise the error. The variable owner just supplies a non-null address.
    const std::vector<int*> keys{&owner, nullptr};
    auto self = [](int* p) { return p; };
    EXPECT_THROW(ListExt::ToMap(keys, self), std::invalid_argument);
    EXPECT_THROW(ListExt::ToMap(keys, self, self), std::invalid_argument);
    EXPECT_THROW(ListExt::ToListMap(keys, self), std::invalid_argument);
    EXPECT_THROW(ListExt::ToListMap(keys, self, self), std::invalid_argument);
}

}  // namespace
}  // namespace gatehold
