/*
 * Drives the scrolling achievement road in a small scene built in code. The fixture registers a
 * row prefab with a bar, texts and two reward cells; Road then writes the asset, assembles canvas,
 * scroll view and road, switches the canvas on and steps one frame so the rows can be read. Tests
 * move the count with SetTrophy or PlayProgressAnim, or claim through a cell, and look at fills,
 * handles and masks. The trophy stat has to be set before Road, because the road starts at the
 * player's count.
 */
#include "progression/achievements/AchievementProcessScv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/presentation/PagerScene.h"
#include "tests/progression/achievements/AchievementFixture.h"

namespace gatehold {
namespace {

using platform::GameObject;
using platform::RectTransform;
using test::AchievementAssetJson;
using test::kTrophyStat;
using test::kVipStat;

// Used both to register the prefab and as the road's rowPrefab, so the two stay in step.
constexpr const char* kRow = "Test/RoadRow";

// One reward cell: the cell's button with its three masks and its bundle below it.
AchievementGiftInfo* Cell(GameObject& row, const char* name, bool vip) {
    // Button and cell component share this node, while the masks and the bundle sit below it and
    // can be switched without hiding the cell itself.
    GameObject* node = GameObject::Create(name, &row);
    auto* button = node->AddComponent<platform::Button>();
    GameObject* locked = GameObject::Create("Locked", node);
    GameObject* claimed = GameObject::Create("Claimed", node);
    GameObject* ready = GameObject::Create("Ready", node);
    auto* rewards = GameObject::Create("Rewards", node)->AddComponent<UIRewardDetail>();
    return node->AddComponent<AchievementGiftInfo>([&](AchievementGiftInfo& c) {
        c.uiRewardDetail = rewards;
        c.disableMask = locked;
        c.claimedMask = claimed;
        c.getReadyMask = ready;
        c.claimButton = button;
        c.isVip = vip;
    });
}

// A road of 800 x 1000 on a canvas, rows of 200.
class AchievementProcessScvTest : public test::AchievementFixture {
protected:
    void SetUp() override {
        AchievementFixture::SetUp();
        // Everything is created below the root that is handed in, so a row owns its bar, texts and
        // cells and shares none of them with its neighbours.
        platform::Resources::RegisterPrefab(kRow, [](GameObject& root) {
            GameObject* bar = GameObject::Create("Bar", &root);
            auto* fill = GameObject::Create("Fill", bar)->AddComponent<platform::Image>();
            auto* best = GameObject::Create("Best", bar)->AddComponent<platform::Image>();
            GameObject* handle = GameObject::Create("Handle", bar);
            auto* count = GameObject::Create("Count", handle)->AddComponent<platform::Text>();
            auto* threshold = GameObject::Create("Threshold", &root)->AddComponent<platform::Text>();
            AchievementGiftInfo* reward = Cell(root, "Reward", false);
            AchievementGiftInfo* vip = Cell(root, "Vip", true);
            // slider is the bar of the live count and fillBuffer the bar of the best count. The
            // count text is a child of the handle, so it belongs to the part that marks the
            // current row.
            root.AddComponent<AchievementGiftSlot>([&](AchievementGiftSlot& s) {
                s.reward = reward;
                s.vipReward = vip;
                s.slider = fill;
                s.fillBuffer = best;
                s.sliderHandle = handle;
                s.requireText = threshold;
                s.currentValueText = count;
            });
        });
    }

    // Extra rows are appended behind the thresholds, which already use the ids 1 to
    // thresholds.size().
    AchievementProcessScv* Road(const std::vector<int32_t>& thresholds, const std::vector<std::string>& extraRows = {}) {
        std::vector<std::string> rows = test::RoadRows(thresholds);
        rows.insert(rows.end(), extraRows.begin(), extraRows.end());
        WriteAchievements(AchievementAssetJson(rows));
        GameObject* canvas = GameObject::Create("Canvas");
        // The canvas stays inactive while the parts are created and linked, and is switched on at
        // the end, so the components meet a finished hierarchy.
        canvas->SetActive(false);
        RectTransform::Of(*canvas);
        canvas->AddComponent<platform::Canvas>();
        GameObject* scroll = GameObject::Create("Road", canvas);
        // A height of 1000 with rows of 200 has room for five full rows. The short roads therefore
        // fit entirely, while the road of 30 rows has most of its rows off screen.
        test::Place(*scroll, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 1000});
        GameObject* viewport = GameObject::Create("Viewport", scroll);
        test::Place(*viewport, {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
        GameObject* content = GameObject::Create("Content", viewport);
        test::Place(*content, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {800, 0});
        auto* view = scroll->AddComponent<platform::ScrollRect>([&](platform::ScrollRect& s) {
            s.content = &RectTransform::Of(*content);
            s.viewport = &RectTransform::Of(*viewport);
            s.horizontal = false;
        });
        vipNode_ = GameObject::Create("VipOffer", canvas);
        auto* road = scroll->AddComponent<AchievementProcessScv>([&](AchievementProcessScv& r) {
            r.scrollRect = view;
            r.rowPrefab = kRow;
            r.rowHeight = 200;
            r.groupId = 1;
            r.vipNode = vipNode_;
        });
        canvas->SetActive(true);
        Frame();
        return road;
    }

    // A fixed step turns frame counts into time: 12 frames are 0.2 s.
    static void Frame() { platform::Engine::Step(1.0 / 60.0); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The cell of the row showing that threshold.
    static AchievementGiftSlot* Row(AchievementProcessScv& road, int index) {
        // Null when no holder is visible at that index or the holder is of another type;
        // dynamic_cast passes a null pointer through.
        auto* holder = dynamic_cast<AchievementItemViewHolder*>(road.VisibleHolder(index));
        return holder ? holder->slot.Get() : nullptr;
    }
    static std::string Count(AchievementGiftSlot& slot) { return slot.currentValueText->text; }
    static float Bar(AchievementGiftSlot& slot) { return slot.slider->FillAmount(); }
    static bool Handle(AchievementGiftSlot& slot) { return slot.sliderHandle->ActiveSelf(); }
    static bool Shown(const platform::ObjectRef<GameObject>& part) { return part->ActiveSelf(); }

    // Null until Road has run; the VIP test reads it to see whether the offer is shown.
    GameObject* vipNode_ = nullptr;
};

// A threshold belongs to its own row: with {200, 300, 500}, 200 gives row 0 and 201 gives row 1.
// Counts outside the road are clamped, so -1 gives row 0 and 99999 the last row. The three
// look-ups must agree on this for every count in the table.
TEST_F(AchievementProcessScvTest, ACountBelongsToTheFirstRowWhoseThresholdReachesIt) {
    SetStat(kTrophyStat, 0);
    AchievementProcessScv* road = Road({200, 300, 500});
    struct Case {
        int32_t trophy;
        int index;
    };
    const Case cases[] = {{-1, 0}, {0, 0}, {199, 0}, {200, 0}, {201, 1}, {299, 1}, {300, 1}, {301, 2}, {500, 2}, {501, 2}, {99999, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(road->FindAchievementIndex(c.trophy), c.index) << c.trophy;
        EXPECT_EQ(road->FindAchievement(c.trophy), road->Achievements()[static_cast<size_t>(c.index)]) << c.trophy;
        EXPECT_EQ(road->FindSlot(c.trophy), Row(*road, c.index)) << c.trophy;
    }
}

TEST_F(AchievementProcessScvTest, RowsShowTheirBarBetweenThresholdsAndTheCountsRowIsCurrent) {
    SetStat(kTrophyStat, 250);
    // The best count is set apart from the live one and lies above the last threshold, 500, so the
    // second bar is full on every row whatever the live count is.
    UserData::SetStatValue(UserProperty::kMaxTrophy, StatValue(1000));
    AchievementProcessScv* road = Road({200, 300, 500});
    EXPECT_EQ(road->CurrentTrophy(), 250) << "the road starts at the player's trophies";
    struct Case {
        int32_t trophy;
        std::vector<float> bars;
        std::vector<bool> handles;
        int current;  // the row the count lies in; -1: none
    };
    // A bar runs from the previous threshold to its own. At 250 the first row (0 to 200) is full,
    // the second (200 to 300) stands at 50 / 100 = 0.5, and the third, which begins at 300, is
    // empty.
    const Case cases[] = {
        {250, {1, 0.5f, 0}, {false, true, false}, 1},
        {200, {1, 0, 0}, {false, true, false}, 1},  // on a threshold: the next row is current
        {0, {0, 0, 0}, {true, false, false}, 0},
        {700, {1, 1, 1}, {false, false, false}, -1},  // past the last: every bar full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trophy);
        road->SetTrophy(c.trophy);
        Frames(12);
        for (int i = 0; i < 3; ++i) {
            AchievementGiftSlot* row = Row(*road, i);
            ASSERT_NE(row, nullptr);
            EXPECT_FLOAT_EQ(Bar(*row), c.bars[static_cast<size_t>(i)]) << "row " << i;
            EXPECT_EQ(Handle(*row), c.handles[static_cast<size_t>(i)]) << "row " << i;
            EXPECT_FLOAT_EQ(row->fillBuffer->FillAmount(), 1) << "the best count passed every row";
        }
        // The two look-ups part on a threshold: at 200 the current slot is row 1, while the focus
        // index is 0. Past the end, at 700, there is no current slot, yet the focus stays on row
        // 2.
        EXPECT_EQ(road->CurrentSlot(), c.current < 0 ? nullptr : Row(*road, c.current));
        EXPECT_EQ(road->FocusIndex(), road->FindAchievementIndex(c.trophy));
    }
}

// The fall from 215 to 195 splits at the threshold 200. The upper leg is 15 trophies, 0.15 s, and
// the lower leg 5 trophies, 0.05 s, so the whole run takes 0.2 s, or 12 frames.
TEST_F(AchievementProcessScvTest, AFallAcrossAThresholdFillsTheLowerRowThenRunsEachLegAtAHundredASecond) {
    SetStat(kTrophyStat, 215);
    AchievementProcessScv* road = Road({200, 300});
    AchievementGiftSlot* lower = Row(*road, 0);
    AchievementGiftSlot* upper = Row(*road, 1);
    ASSERT_TRUE(lower && upper);
    ASSERT_EQ(road->CurrentSlot(), upper);
    EXPECT_EQ(upper->StartValue(), 200);
    // A counter instead of a flag, so a second call of the callback would show. The 30 frames at
    // the end of the test are there to catch one.
    int done = 0;
    road->PlayProgressAnim(195, [&] { ++done; });
    // Checked before any frame is stepped: the lower row must not wait for the upper leg to end.
    EXPECT_FLOAT_EQ(Bar(*lower), 1) << "the lower row is full at once";
    Frames(8);  // 0.133 s of the 0.15 s leg
    // Strict bounds on both sides prove the count is on its way, neither still at 215 nor already
    // at 200.
    EXPECT_GT(std::stoi(Count(*upper)), 200);
    EXPECT_LT(std::stoi(Count(*upper)), 215);
    EXPECT_EQ(done, 0);
    Frames(2);  // 0.167 s: the upper leg ran down to its start
    EXPECT_EQ(Count(*upper), "200");
    EXPECT_FLOAT_EQ(Bar(*upper), 0);
    // The handle changes rows when the upper leg ends, not when the animation is finished.
    EXPECT_FALSE(Handle(*upper));
    EXPECT_TRUE(Handle(*lower));
    EXPECT_EQ(done, 0) << "the 0.05 s leg of the lower row is still to run";
    Frames(4);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Count(*lower), "195");
    // 195 of the 200 trophies of the first row, 195 / 200 = 0.975.
    EXPECT_FLOAT_EQ(Bar(*lower), 0.975f);
    EXPECT_EQ(road->CurrentTrophy(), 215) << "the animation moves the bars only";
    Frames(30);
    EXPECT_EQ(done, 1);
}

// The callback must come exactly once whether or not anything can move, or a caller waiting for it
// would hang. Thresholds run from 60 to 1800, and the count starts at 30 in the first row.
TEST_F(AchievementProcessScvTest, AnAnimationThatCannotShowEndsAtOnce) {
    SetStat(kTrophyStat, 30);
    std::vector<int32_t> thresholds;
    for (int i = 1; i <= 30; ++i) thresholds.push_back(60 * i);
    AchievementProcessScv* road = Road(thresholds);
    struct Case {
        const char* what;
        int32_t to;
        int frames;  // until onDone, at most
    };
    // The frame limits leave slack. From 30 to 50 is 20 trophies, 0.2 s at a hundred a second, and
    // 14 frames are 0.233 s. From 30 to 61 is 0.31 s in two legs, and 35 frames are 0.583 s.
    const Case cases[] = {
        {"to a row off screen", 1500, 0},
        {"within the row, no change", 30, 0},
        {"within the row", 50, 14},
        {"up to the next row", 61, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the count back to 30, because the case before has moved the bars.
        road->SetTrophy(30);
        Frames(12);
        int done = 0;
        road->PlayProgressAnim(c.to, [&] { ++done; });
        // Zero frames means the callback has run inside PlayProgressAnim, before it returned.
        if (c.frames == 0) {
            EXPECT_EQ(done, 1);
            continue;
        }
        EXPECT_EQ(done, 0);
        Frames(c.frames);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(road->FindSlot(c.to)->currentValueText->text, std::to_string(c.to));
    }
}

// With 250 trophies the row at 200 is reached and the row at 300 is not. VIP is off at first, so
// the same row shows a refused VIP claim before the stat is raised and a paid one after it.
TEST_F(AchievementProcessScvTest, TheVipCellOpensWithVipAndEachBundlePaysOnce) {
    SetStat(kTrophyStat, 250);
    AchievementProcessScv* road = Road({200, 300});
    AchievementGiftSlot* row = Row(*road, 0);
    AchievementGiftInfo& reward = *row->reward;
    AchievementGiftInfo& vip = *row->vipReward;
    EXPECT_TRUE(vipNode_->ActiveSelf()) << "the VIP offer shows to a player without VIP";
    EXPECT_TRUE(Shown(vip.disableMask));
    EXPECT_FALSE(vip.claimButton->interactable) << "a bundle without a chest has nothing to show";
    vip.ClaimReward();
    EXPECT_EQ(Balance("Cash"), 0);

    // The second call must change nothing: 100 starting coins plus one bundle of 100 are 200.
    reward.ClaimReward();
    reward.ClaimReward();
    EXPECT_EQ(Balance("Coin"), 200);
    EXPECT_TRUE(Shown(reward.claimedMask));
    EXPECT_FALSE(Shown(reward.getReadyMask));
    EXPECT_FALSE(reward.claimButton->interactable);

    // No frame is stepped after this, so the offer, the masks and the button have to react to the
    // change of the stat itself.
    SetStat(kVipStat, 1);
    EXPECT_FALSE(vipNode_->ActiveSelf());
    EXPECT_FALSE(Shown(vip.disableMask)) << "the road follows the player's VIP";
    EXPECT_TRUE(Shown(vip.getReadyMask));
    EXPECT_TRUE(vip.claimButton->interactable);
    vip.ClaimReward();
    vip.ClaimReward();
    EXPECT_EQ(Balance("Cash"), 5);
    EXPECT_TRUE(Shown(vip.claimedMask));
    // The row above is not reached: neither cell opens.
    AchievementGiftSlot* next = Row(*road, 1);
    // VIP is on by now, so it is the threshold of 300 that keeps this cell shut; cash stays at the
    // 5 paid before.
    next->vipReward->ClaimReward();
    EXPECT_EQ(Balance("Cash"), 5);
    EXPECT_TRUE(Shown(next->vipReward->disableMask));
}

// 500 trophies meet all four thresholds and VIP is on, so both bundles of the fourth row can be
// taken. Its id, 4, follows the three made by RoadRows.
TEST_F(AchievementProcessScvTest, TheRoadFollowsTheGroupsListWhenItShrinks) {
    SetStat(kTrophyStat, 500);
    SetStat(kVipStat, 1);
    // A fourth row that leaves the road once both its bundles are taken.
    AchievementProcessScv* road = Road({100, 200, 300}, {test::AchievementRow(4, 1, {test::Requirement(kTrophyStat, 400)}, true)});
    ASSERT_EQ(road->Count(), 4);
    UserAchievement* block = UserAchievement::Ins();
    Achievement* leaving = block->FindAchievement(4);
    // One claim is not enough to remove the row: the count stays 4 until the VIP bundle is taken
    // too.
    ASSERT_EQ(block->Claim(leaving, false), AchievementClaim::Done);
    EXPECT_EQ(road->Count(), 4);
    ASSERT_EQ(block->Claim(leaving, true), AchievementClaim::Done);
    EXPECT_EQ(road->Count(), 3) << "the list is laid out again at its new length";
    EXPECT_EQ(road->Achievements().size(), 3u);
    EXPECT_EQ(road->VisibleHolder(3), nullptr);
    // After the new layout the remaining rows must still show their own achievements, with index i
    // holding id i + 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Row(*road, i)->GetAchievement(), block->FindAchievement(i + 1));
}

}  // namespace
}  // namespace gatehold
