/*
 * These tests drive the rank ladder from outside: they write a rank table and a trophy count, show
 * the ladder, step frames and read back its rungs, widths and scroll position. The first group
 * calls the bar's value function directly with plain numbers, while the others go through a ladder
 * built from its shipped layout. The table and the trophies are written before the ladder is
 * enabled, because it takes them up at that moment. The last test builds a whole view instead and
 * compares its text dump.
 */
#include "progression/ranks/RankProgress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "progression/ranks/RankProgressSlot.h"
#include "tests/progression/ranks/RankFixture.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::RectTransform;

// The bar's rule, including the cases the table's own order never reaches: an inactive rung at
// exactly its threshold, a next threshold not above the rung's, and thresholds at the ends of the
// 32-bit range.
TEST(RankProgressSlotValue, FollowsTheCurrentRungAndFillsOrEmptiesTheOthers) {
    // The distance from kMin to kMax is 4294967295, which does not fit in an int32_t. The last
    // case holds only if the subtraction is done in a wider type: 2147483648 / 4294967295 is 0.5
    // within the tolerance.
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        int32_t rankTrophy, nextTrophy, trophies;
        bool active;
        float value;
    };
    // For a current rung the value is (trophies - own) / (next - own): 125 gives 25 / 100 = 0.25
    // and 199 gives 99 / 100. When next is not above own that division has no usable span, and the
    // expected answer is a full bar. An inactive rung is full only when the trophies are strictly
    // above its threshold, so 100 against 100 stays at 0.
    const std::vector<Case> cases = {
        {"current, at its threshold", 100, 200, 100, true, 0},
        {"current, a quarter of the way", 100, 200, 125, true, 0.25f},
        {"current, one short of the next", 100, 200, 199, true, 0.99f},
        {"inactive, below the trophies", 100, 200, 150, false, 1},
        {"inactive, at the trophies", 100, 200, 100, false, 0},
        {"inactive, above the trophies", 200, 400, 150, false, 0},
        {"current, the next threshold equal to its own", 100, 100, 100, true, 1},
        {"current, the next threshold below its own", 200, 100, 200, true, 1},
        {"current, across the whole range", kMin, kMax, 0, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(RankProgressSlot::SliderValue(c.rankTrophy, c.nextTrophy, c.trophies, c.active), c.value, 1e-6);
    }
}

// Holds one ladder placed on the screen for the whole test, so a test can show it again with other
// data and see whether something from the last showing remains.
class RankProgressTest : public test::RankFixture {
protected:
    void SetUp() override {
        RankFixture::SetUp();
        ladderObject_ = Place("RankLadder");
        ladder_ = ladderObject_->GetComponent<RankProgress>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use ladder_
        // without checking it again.
        ASSERT_NE(ladder_, nullptr);
    }
    // Shown again with `trophies`: the ladder sets itself up each time it is enabled.
    void ShowWith(int32_t trophies) {
        // The stat changes while the ladder is off, so the enabling that follows is the one that
        // reads the new count. Call WriteRanks before this when the table changes too.
        ladderObject_->SetActive(false);
        SetTrophy(trophies);
        ladderObject_->SetActive(true);
    }
    // The index is checked by at(), which throws when the ladder made fewer rungs than a test
    // expects. Hidden rungs stay in the list and can still be reached.
    RankProgressSlot& Slot(size_t i) const { return *ladder_->rankSlots.at(i); }
    static float Width(const RankProgressSlot& slot) { return RectTransform::Of(slot.gameObject()).LocalRect().width; }
    static float Height(const RankProgressSlot& slot) { return RectTransform::Of(slot.gameObject()).LocalRect().height; }
    // Zero at rest; it goes negative as the content moves left to bring later rungs into view.
    float ContentX() const { return ladder_->content->AnchoredPosition().x; }

    platform::GameObject* ladderObject_ = nullptr;
    RankProgress* ladder_ = nullptr;
};

TEST_F(RankProgressTest, TheShippedLayoutMakesOneRungPerRowOfTheTable) {
    std::vector<std::string> missing;
    ladder_->MissingParts(missing);
    ASSERT_TRUE(missing.empty()) << missing.front();
    ASSERT_EQ(ladder_->rankSlots.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        std::vector<std::string> parts;
        Slot(i).MissingParts(parts);
        EXPECT_TRUE(parts.empty());
        EXPECT_EQ(Slot(i).gameObject().Parent(), &ladder_->content->gameObject());
        EXPECT_EQ(Slot(i).gameObject().Name(), "Slot");
    }
    EXPECT_EQ(&Slot(0), ladder_->rankSlotTemplate.Get()) << "the template already under the content is the first rung";
    EXPECT_NE(Slot(1).rankMedal.Get(), Slot(0).rankMedal.Get()) << "each copy points at its own parts";
}

// Thresholds 100, 200 and 400: every rung by the trophies, on one ladder shown again and again.
TEST_F(RankProgressTest, SetsEachRungUpFromTheTrophies) {
    // `bar` and `handle` are the active flags of the slider object and of the handle. `fill` is
    // compared only when `bar` is true.
    struct Rung {
        bool bar;
        float fill;
        bool handle;
    };
    struct Case {
        const char* what;
        int32_t trophies;
        // An index into rankSlots, not a rank number; -1 stands for no current rung.
        int current;
        std::vector<Rung> rungs;
    };
    // The current rung is the last one whose threshold is reached, and it alone shows a handle.
    // With 350 trophies that is the second rung, at (350 - 200) / (400 - 200) = 0.75, with the
    // first one full. The top rung has no next threshold, so its bar is off in every case. The
    // final case drops back to 0 to show that full bars and the handle are cleared again.
    const std::vector<Case> cases = {
        {"below the first threshold: no current rung", 50, -1, {{true, 0, false}, {true, 0, false}, {false, 0, false}}},
        {"exactly at the first threshold", 100, 0, {{true, 0, true}, {true, 0, false}, {false, 0, false}}},
        {"between the first and the second", 150, 0, {{true, 0.5f, true}, {true, 0, false}, {false, 0, false}}},
        {"exactly at the second threshold", 200, 1, {{true, 1, false}, {true, 0, true}, {false, 0, false}}},
        {"three quarters to the top", 350, 1, {{true, 1, false}, {true, 0.75f, true}, {false, 0, false}}},
        {"exactly at the top threshold", 400, 2, {{true, 1, false}, {true, 1, false}, {false, 0, true}}},
        {"far above the top", 90000, 2, {{true, 1, false}, {true, 1, false}, {false, 0, true}}},
        {"below again", 0, -1, {{true, 0, false}, {true, 0, false}, {false, 0, false}}},
    };
    const std::vector<std::string> thresholds{"100", "200", "400"};
    const std::vector<std::string> icons{"Icons/Ranks/Pebble1_1", "Icons/Ranks/Pebble1_2", "Icons/Ranks/Crown10_12"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowWith(c.trophies);
        // The sign is tested before the cast, since -1 as a size_t would become a huge index.
        EXPECT_EQ(ladder_->currentRankSlot.Get(), c.current < 0 ? nullptr : &Slot(static_cast<size_t>(c.current)));
        for (size_t i = 0; i < c.rungs.size(); ++i) {
            SCOPED_TRACE(i);
            RankProgressSlot& slot = Slot(i);
            EXPECT_EQ(slot.slider->gameObject().ActiveSelf(), c.rungs[i].bar);
            if (c.rungs[i].bar) {
                EXPECT_NEAR(slot.slider->FillAmount(), c.rungs[i].fill, 1e-6);
            }
            EXPECT_EQ(slot.sliderHandle->ActiveSelf(), c.rungs[i].handle);
            EXPECT_EQ(slot.rankTrophyText->text, thresholds[i]);
            // Every rung carries the player's own count in this text, including those whose handle
            // is hidden.
            EXPECT_EQ(slot.trophyText->text, std::to_string(c.trophies));
            EXPECT_EQ(slot.rankMedal->icon->sprite, icons[i]);
        }
        EXPECT_TRUE(Slot(2).rankMedal->levels[0]->ActiveSelf()) << "\"Crown 10-12\" is level 1";
    }
}

// Only the top rung is narrowed; a table that grows or shrinks while the ladder lives moves the
// narrow rung with it, makes the rungs it lacks and hides the ones it no longer needs.
TEST_F(RankProgressTest, TheTopRungIsNarrowAndFollowsTheTable) {
    ShowWith(150);
    EXPECT_EQ(Width(Slot(0)), 300);
    EXPECT_EQ(Width(Slot(1)), 300);
    EXPECT_EQ(Width(Slot(2)), RankProgressSlot::kLastWidth);
    EXPECT_EQ(Height(Slot(2)), 360) << "its height stays";

    // The fourth row gives the third rung a next threshold, so its bar comes on: (500 - 400) /
    // (900 - 400) = 0.2.
    WriteRanks(std::string(test::kRankRows) + R"(, {"id": 4, "name": "Crown 4-2", "rank": 4, "trophy": 900})");
    ShowWith(500);
    ASSERT_EQ(ladder_->rankSlots.size(), 4u);
    EXPECT_EQ(Width(Slot(2)), 300) << "no longer the top rung";
    EXPECT_TRUE(Slot(2).slider->gameObject().ActiveSelf());
    EXPECT_NEAR(Slot(2).slider->FillAmount(), 0.2f, 1e-6);
    EXPECT_EQ(Width(Slot(3)), RankProgressSlot::kLastWidth);
    EXPECT_EQ(ladder_->currentRankSlot.Get(), &Slot(2));

    // With two rows left, 500 trophies are past both thresholds, so the second rung is top and
    // current at once. The other two rungs are switched off but remain in rankSlots, which is why
    // they can still be asked for below.
    WriteRanks(R"({"id": 1, "name": "Pebble 1-1", "rank": 1, "trophy": 0},
                  {"id": 2, "name": "Pebble 1-2", "rank": 2, "trophy": 200})");
    ShowWith(500);
    EXPECT_TRUE(Slot(1).gameObject().ActiveSelf());
    EXPECT_EQ(Width(Slot(1)), RankProgressSlot::kLastWidth);
    EXPECT_FALSE(Slot(2).gameObject().ActiveSelf());
    EXPECT_FALSE(Slot(3).gameObject().ActiveSelf());
    EXPECT_EQ(ladder_->currentRankSlot.Get(), &Slot(1));

    // An empty table is the lower limit: even the first rung, which is the template itself, is
    // hidden, and the current rung from the last showing must be dropped.
    WriteRanks("");
    ShowWith(500);
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Slot(i).gameObject().ActiveSelf());
    EXPECT_EQ(ladder_->currentRankSlot.Get(), nullptr);
}

// A tenth of a second of real time after it shows, the ladder scrolls its current rung to the
// view's left edge over half a second, also while game time stands still; with no current rung
// it stays put, and hidden before the scroll it never scrolls.
TEST_F(RankProgressTest, ScrollsToTheCurrentRungAMomentAfterItShows) {
    // Stays at zero for the rest of the test, so every wait and movement below has to run on real
    // time.
    platform::Time::SetTimeScale(0);
    ShowWith(300);
    // Three frames, short of the 0.1 s delay.
    Seconds(0.05);
    EXPECT_EQ(ContentX(), 0) << "not yet";
    const float rungX = RectTransform::Of(Slot(1).gameObject()).LocalPosition().x;
    EXPECT_EQ(rungX, 300) << "the second rung of 300 units";
    // Now 0.4 s after showing, inside the scroll that runs from 0.1 s to 0.6 s, so the position
    // must lie strictly between start and target.
    Seconds(0.35);
    EXPECT_LT(ContentX(), 0);
    EXPECT_GT(ContentX(), -rungX) << "on its way";
    // Brings the total to 0.8 s, past the end of the scroll, so the target must be met exactly.
    Seconds(0.4);
    EXPECT_EQ(ContentX(), -rungX);
    EXPECT_EQ(ladder_->content->AnchoredPosition().y, 0) << "the other axis stays";

    // Puts the content back at the start by hand, so that any movement in the next steps would
    // show as a value other than 0.
    ladder_->content->SetAnchoredPosition({0, 0});
    ShowWith(10);
    Seconds(1);
    EXPECT_EQ(ContentX(), 0) << "no current rung: nowhere to go";

    // Here there is a rung to go to, the third, so a content that stays at 0 can only mean that
    // hiding called the scroll off. The full second of waiting is longer than delay and scroll
    // together.
    ShowWith(400);
    Seconds(0.05);
    ladderObject_->SetActive(false);
    Seconds(1);
    EXPECT_EQ(ContentX(), 0) << "hidden before it was due";

    ladderObject_->SetActive(true);
    Seconds(0.05);
    // Switches off the component while its object stays active, a different route from the
    // SetActive call above that must cancel the scroll as well.
    ladder_->SetEnabled(false);
    Seconds(1);
    EXPECT_EQ(ContentX(), 0) << "switched off before it was due";

    // The trophies are still 400. Enabling starts the delay afresh, so 0.4 s later the scroll is
    // under way but not finished.
    ladder_->SetEnabled(true);
    Seconds(0.4);
    const float midway = ContentX();
    EXPECT_LT(midway, 0);
    ladderObject_->SetActive(false);
    Seconds(1);
    EXPECT_EQ(ContentX(), midway) << "hidden half way: it stops there";
}

// The ladder and the player card as a screen holds them: children of a view's layout naming
// their prefabs. The dump lists the rungs as one list, the ones the viewport does not reach
// apart, and scrolled to the current rung the list starts there.
TEST_F(RankProgressTest, InsideAViewTheLadderReadsAsThePlayerSeesIt) {
    // Created before the view is built, so that errors logged while the nested prefabs are filled
    // in are counted.
    test::LogRecorder log;
    const nlohmann::json home = nlohmann::json::parse(R"({"name": "HomeView", "components": [
        {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"$type": "View", "name": "Home"}],
      "children": [
        {"prefab": "UI/Ranks/PlayerInfo", "position": [0, 700, 0]},
        {"prefab": "UI/Ranks/RankLadder", "name": "Ladder", "position": [0, -200, 0]}]})");
    // The builder runs later, when the view is shown, so it captures the JSON by value and does
    // not depend on the local variable.
    platform::Resources::RegisterPrefab("UI/Views/HomeView",
                                        [home](platform::GameObject& root) { platform::FillObjectFromData(root, home, "home.json"); });
    UserProperty::SetPlayerName("Ada");
    SetTrophy(420);
    ASSERT_NE(views_->Show("Home"), nullptr);
    // One second covers the delay and the half-second scroll, so the dump is taken with the
    // content at rest.
    Script("seconds 1\ndump\n");
    EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 0) << log.lines.front().second;
    const std::string& dump = LastDump();
    // Each entry is a run of whole lines with their indentation, so it checks nesting and order as
    // well as text. With 420 trophies the third rung is current; it is listed as Slot[2] with a
    // handle and no bar, and the two rungs scrolled out of view are named on one line.
    for (const char* line : {
             "  PlayerInfo\n",
             "    Medal: image \"Icons/Ranks/Crown10_12\"\n      Level1: image \"UI/HUD/RankPip\"\n",
             "    Name: text \"Ada\"\n",
             "    Trophy: text \"420\"\n",
             "  Ladder\n    Scroll: image \"UI/Common/Panel\"\n      Viewport\n        Content\n          Slot[2]\n"
             "            Medal: image \"Icons/Ranks/Crown10_12\"\n              Level1: image \"UI/HUD/RankPip\"\n"
             "            Threshold: text \"400\"\n            Handle\n              Marker: image \"UI/Common/BarHandle\"\n"
             "              Trophies: text \"420\"\n          (hidden by scroll) Slot[0], Slot[1]\n",
         })
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
}

}  // namespace
}  // namespace gatehold
