/*
 * Checks GameConfig::Validate against the tuning the program ships with: as loaded it must report
 * nothing, and after one harmful change it must report that change. The second test walks a table
 * in which a case pairs an edit with text that the report must contain. The edits go straight into
 * the shared GameConfig instance, so the loop reloads it before applying the next one. Both tests
 * load the item asset first, because the hero id checks depend on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "battle/GameConfig.h"
#include "framework/items/ItemAsset.h"

namespace gatehold {
namespace {

// True when at least one problem contains the text, at any position. Further problems do not
// matter, so an edit that upsets several rules at once still satisfies its case.
bool Names(const std::vector<std::string>& problems, const std::string& text) {
    for (const auto& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

TEST(GameConfigMatchCheck, TheShippedTuningHasNoProblem) {
    ASSERT_NE(ItemAsset::Ins(), nullptr);
    const std::vector<std::string> problems = GameConfig::Ins()->Validate();
    // The message is evaluated only when the expectation fails, so front() is not reached while
    // the list is empty.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Each change to the shipped tuning would divide by zero, never end, or stop a match midway.
TEST(GameConfigMatchCheck, RefusesWhatWouldStopAMatch) {
    // The hero ids are checked against the item asset once it is loaded.
    ASSERT_NE(ItemAsset::Ins(), nullptr);
    // The problem text is a fragment of a report line: it may name just the field or include the
    // reason as well.
    struct Case {
        const char* name;
        std::function<void(GameConfig&)> change;
        const char* problem;
    };
    // The edits index straight into shipped rows, so the content must keep at least three star
    // rows and two PVP waves. The last case also depends on a shipped number: star 2's 2.2 doubled
    // is 4.4, and exactly double is already refused, so retuning star 2 means changing the
    // expected text.
    for (const Case& c : {
             Case{"income unit 0", [](GameConfig& g) { g.revenueGoldUnit = 0; }, "revenueGoldUnit"},
             Case{"no mob health", [](GameConfig& g) { g.dealHeal = 0; }, "dealHeal"},
             Case{"shrinking mob counts", [](GameConfig& g) { g.pvpMode.additionMobRatio = -0.1f; }, "pvpMode.additionMobRatio: must not be below 0"},
             Case{"slowing mobs", [](GameConfig& g) { g.coopMode.additionMobSpeed = -1; }, "coopMode.additionMobSpeed: must not be below 0"},
             Case{"a mini-boss of no hero", [](GameConfig& g) { g.pvpMode.miniBossConfigs[0].heroId = 9999; },
                  "no hero has the id 9999"},
             Case{"a mini-boss star without a row", [](GameConfig& g) { g.pvpMode.miniBossConfigs[0].star = 99; },
                  "no star row for star 99"},
             Case{"a mini-boss without health", [](GameConfig& g) { g.pvpMode.miniBossConfigs[0].heal = 0; }, "heal"},
             Case{"a Coop group of no hero", [](GameConfig& g) { g.coopMode.waves[0].mobGroups[0].heroId = 9999; },
                  "no hero has the id 9999"},
             Case{"every wave empty",
                  [](GameConfig& g) {
                      // The groups stay in place with amount 0, which is a different problem from
                      // a wave that has no group at all.
                      for (auto& w : g.pvpMode.waves)
                          for (auto& group : w.mobGroups) group.amount = 0;
                  },
                  "every group of every wave is empty"},
             Case{"a wave cycle of no row", [](GameConfig& g) { g.pvpMode.fakeWaveFromIdx = 0; }, "fakeWaveFromIdx"},
             Case{"a wave without groups", [](GameConfig& g) { g.pvpMode.waves[1].mobGroups.clear(); }, "has no mob group"},
             // Two star-2 heroes would deal more than the star-3 hero they merge into.
             // NaN passes every comparison that would refuse a number.
             Case{"a NaN income interval", [](GameConfig& g) { g.revenueInterval = std::numeric_limits<float>::quiet_NaN(); },
                  "revenueInterval: must be a finite number (is NaN)"},
             Case{"an infinite boss speed", [](GameConfig& g) { g.bossConfigs[0].speed = std::numeric_limits<float>::infinity(); },
                  ".speed: must be a finite number (is Infinity)"},
             Case{"a NaN growth", [](GameConfig& g) { g.pvpMode.additionMobSpeed = std::numeric_limits<float>::quiet_NaN(); },
                  "pvpMode.additionMobSpeed: must be a finite number (is NaN)"},
             Case{"a NaN star multiplier", [](GameConfig& g) { g.stars[0].multiplyValue = std::numeric_limits<float>::quiet_NaN(); },
                  "stars[0].multiplyValue: must be a finite number (is NaN)"},
             Case{"a NaN win factor", [](GameConfig& g) { g.rankConfigs[0].coinWinFactor = std::numeric_limits<float>::quiet_NaN(); },
                  ").coinWinFactor: must be a finite number (is NaN)"},
             Case{"an infinite win factor", [](GameConfig& g) { g.rankConfigs.back().coinWinFactor = std::numeric_limits<float>::infinity(); },
                  ").coinWinFactor: must be a finite number (is Infinity)"},
             Case{"a NaN gift chance", [](GameConfig& g) { g.giftProbability = std::numeric_limits<float>::quiet_NaN(); },
                  "giftProbability: must be from 0 to 1 (is NaN)"},
             Case{"a merge that lowers damage", [](GameConfig& g) { g.stars[2].multiplyValue = 2 * g.stars[1].multiplyValue; },
                  "stars[2].multiplyValue: 4.4 is not more than twice star 2's 2.2: merging two heroes into one of star 3 would lower the "
                  "board's damage"},
         }) {
        GameConfig::Reload();
        GameConfig& config = *GameConfig::Ins();
        c.change(config);
        const std::vector<std::string> problems = config.Validate();
        // A failing case may have an empty report, so the message tests for that before it calls
        // front().
        EXPECT_TRUE(Names(problems, c.problem)) << c.name << (problems.empty() ? "" : ": " + problems.front());
    }
}

}  // namespace
}  // namespace gatehold
