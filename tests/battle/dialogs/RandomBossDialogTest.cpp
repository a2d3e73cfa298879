#include "battle/dialogs/RandomBossDialog.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/Random.h"

namespace gatehold {
namespace {

TEST(RandomBossDialog, APickNeverRepeatsTheLastAndEveryOtherRowIsAsLikely) {
    platform::Random rng(17);
    std::optional<size_t> last;
    std::map<size_t, std::map<size_t, int>> after;
    for (int i = 0; i < 4000; ++i) {
        const std::optional<size_t> pick = RandomBossDialog::Pick(4, last, rng);
        ASSERT_TRUE(pick);
        ASSERT_LT(*pick, 4u);
        if (last) {
            ASSERT_NE(*pick, *last) << "draw " << i;
            ++after[*last][*pick];
        }
        last = pick;
    }
    // From each row, the three others about a third of the time each.
    for (const auto& [from, picks] : after) {
        EXPECT_EQ(picks.size(), 3u) << from;
        int total = 0;
        for (const auto& [row, n] : picks) total += n;
        for (const auto& [row, n] : picks) EXPECT_NEAR(static_cast<double>(n) / total, 1.0 / 3, 0.06) << from << " -> " << row;
    }
}

TEST(RandomBossDialog, TheFirstPickExcludesNothingOneRowIsAlwaysPickedAndNoRowGivesNone) {
    platform::Random rng(3);
    std::map<size_t, int> first;
    for (int i = 0; i < 400; ++i) ++first[*RandomBossDialog::Pick(4, std::nullopt, rng)];
    EXPECT_EQ(first.size(), 4u);
    // One row: picked again rather than looked for for ever.
    for (std::optional<size_t> last : {std::optional<size_t>(), std::optional<size_t>(0)})
        EXPECT_EQ(RandomBossDialog::Pick(1, last, rng), std::optional<size_t>(0));
    EXPECT_EQ(RandomBossDialog::Pick(0, std::nullopt, rng), std::nullopt);
    // A last pick the table no longer has (a shorter table) excludes nothing.
    std::map<size_t, int> after;
    for (int i = 0; i < 200; ++i) ++after[*RandomBossDialog::Pick(2, 5, rng)];
    EXPECT_EQ(after.size(), 2u);
}

TEST(RandomBossDialog, TheSpinStopsOnThePicksCardInTheFourthRepetitionFromTheEnd) {
    EXPECT_EQ(RandomBossDialog::TargetItem(2, 4, 2000), 7986);
    EXPECT_EQ(RandomBossDialog::TargetItem(0, 4, 2000), 7984);
    EXPECT_EQ(UIBossRoller::RowOf(7986, 4), 2u);
    // A strip shorter than four repetitions stops on the first.
    EXPECT_EQ(RandomBossDialog::TargetItem(1, 3, 2), 1);
}

}  // namespace
}  // namespace gatehold
