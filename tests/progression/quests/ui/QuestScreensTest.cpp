// The quest screens on their shipped layouts: the daily gifts, the daily quests with their key
// bar and flying keys, the reward preview and the main screen's gift button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "progression/quests/ui/DailyGiftDialog.h"
#include "progression/quests/ui/DailyQuestDialog.h"
#include "progression/quests/ui/QuestRewardInfoDialog.h"
#include "progression/quests/ui/UIDailyGift.h"
#include "progression/quests/ui/UIDailyGiftButton.h"
#include "progression/quests/ui/UIQuestGroup.h"
#include "tests/progression/quests/ui/QuestScreenFixture.h"

namespace gatehold {
namespace {

using platform::AdNetwork;
using platform::RewardedOutcome;

// Adds to the fixture the look-ups the tests need to reach a panel's cells by quest id, by order
// on screen and by shown state.
class QuestScreensTest : public test::QuestScreenFixture {
protected:
    // Runs half a second after the show, so the panel is read settled. A dialog that fails to show
    // is recorded as a failure but does not stop the test, since a function returning a value
    // cannot use ASSERT; the callers therefore check the result for null themselves.
    UIQuestGroup* ShowGroup(const char* dialogName) {
        Dialog* dialog = DialogManager::Ins()->Show(dialogName);
        EXPECT_NE(dialog, nullptr) << dialogName;
        Script("seconds 0.5\n");
        return dialog ? dialog->gameObject().GetComponentInChildren<UIQuestGroup>() : nullptr;
    }
    // Searches the panel's own list rather than the scene, skipping empty entries; null when no
    // cell holds the quest.
    static UIQuest* Cell(UIQuestGroup& group, int32_t questId) {
        for (const auto& cell : group.listContainer.uiList)
            if (cell && cell->QuestId() == questId) return cell.Get();
        return nullptr;
    }
    // The quest ids of the panel's shown cells in their order on screen.
    static std::vector<int32_t> Order(UIQuestGroup& group) {
        std::vector<int32_t> ids;
        // Walks the container's children, because sibling order is what the player sees. Children
        // without a UIQuest and inactive ones are left out.
        for (platform::GameObject* child : group.questContainer.Get()->Children())
            if (UIQuest* cell = child->GetComponent<UIQuest>(); cell && child->ActiveSelf()) ids.push_back(cell->QuestId());
        return ids;
    }
    // Reads the object's own active flag, not that of its parents. A null part counts as not
    // shown.
    static bool Shown(const platform::Component* part) { return part && part->gameObject().ActiveSelf(); }
    // -1 marks a missing quest or one without progress, so it cannot be mistaken for a real
    // progress of 0.
    static int32_t Progress(const Quest* quest) { return quest && !quest->progresses.empty() ? quest->progresses.front().value : -1; }
};

TEST_F(QuestScreensTest, AGiftIsClaimedOnItsOwnDayAndByVideoOnceMissed) {
    // The third day's gift, on the third login, before it and after it.
    struct Case {
        // The running total of logins, not the step from the case before.
        int32_t logins;
        bool claim, watchAd, inProgress;
    };
    // Totals must rise from case to case, because logins can only be added. Day 3 is still in
    // progress at 2 logins, claimable at 3, and at 4 it is missed and offers the video.
    const std::vector<Case> cases = {{2, false, false, true}, {3, true, false, false}, {4, false, true, false}};
    // Opened before any login, so the cell has to follow the logins while the dialog is showing.
    UIQuestGroup* gifts = ShowGroup(DailyGiftDialog::kName);
    ASSERT_NE(gifts, nullptr);
    int32_t logins = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("logins " + std::to_string(c.logins));
        // Adds only the difference to the total so far: 2, then 1, then 1.
        Logins(c.logins - logins);
        logins = c.logins;
        auto* day3 = dynamic_cast<UIDailyGift*>(Cell(*gifts, 103));
        ASSERT_NE(day3, nullptr);
        EXPECT_EQ(day3->Day(), 3);
        EXPECT_EQ(Shown(day3->claimButton.Get()), c.claim);
        EXPECT_EQ(Shown(day3->watchAdsButton.Get()), c.watchAd);
        EXPECT_EQ(day3->inProgressNode.Get()->ActiveSelf(), c.inProgress);
        EXPECT_EQ(day3->titleParam.Get()->Param(UIDailyGift::kDayParam), "3");
    }
}

TEST_F(QuestScreensTest, AMissedDayTakesAVideoThenThePreview) {
    // Two logins make day 2 the current day, so the gift of day 1, quest 101, is already missed.
    Logins(2);
    UIQuestGroup* gifts = ShowGroup(DailyGiftDialog::kName);
    ASSERT_NE(gifts, nullptr);
    // Zeroed so that one paid video must leave exactly 1.
    UserSaveData::Ins()->coopPlayTimeForSearching = 0;
    const double coins = Coin::Value();
    const int shows = AdNetwork::RewardedShows();
    Script("tap DailyGift/Panel/Gifts/List/\"Quest 101\"/WatchAd\nseconds 0.5\n");
    EXPECT_EQ(AdNetwork::RewardedShows(), shows + 1);
    EXPECT_EQ(UserSaveData::Ins()->coopPlayTimeForSearching, 1);
    ASSERT_TRUE(Showing(QuestRewardInfoDialog::kName));
    EXPECT_FALSE(FindQuest(101)->Claimed()) << "the video opens the preview; the claim is the player's";
    Script("tap QuestRewardInfo/Panel/Claim\nseconds 0.5\n");
    EXPECT_TRUE(FindQuest(101)->Claimed());
    EXPECT_EQ(Coin::Value(), coins + 100);
}

TEST_F(QuestScreensTest, TheCellShowsProgressUpToTheGoalAndTellsThePanelBeforeItClaims) {
    UIQuestGroup* quests = ShowGroup(DailyQuestDialog::kName);
    ASSERT_NE(quests, nullptr);
    // Five matches overshoot the goals of 1, 2 and 3. The cells must stop at the goal and read "1
    // / 1" and "2 / 2", not "5 / 1".
    Matches(5);
    // Dump() takes a new dump; the checks after it read that same one through LastDump().
    EXPECT_TRUE(Contains(Dump(), "Count: text \"1 / 1\"")) << LastDump();
    EXPECT_TRUE(Contains(LastDump(), "Count: text \"2 / 2\"")) << LastDump();
    EXPECT_TRUE(Contains(LastDump(), "Keys: text \"+5\"")) << LastDump();
    // Starts as true so that the check below also fails if the event never comes.
    bool claimedAtEvent = true;
    quests->onQuestClaimed = [&](UIQuest& cell) { claimedAtEvent = cell.Quest()->Claimed(); };
    Script("tap DailyQuest/Panel/Quests/List/\"Quest 201\"/Claim\n");
    EXPECT_FALSE(claimedAtEvent);
    EXPECT_TRUE(FindQuest(201)->Claimed());
    // The keys are credited at the tap itself: no time is run here for them to fly.
    EXPECT_EQ(Group(2)->Key(), 5);
    EXPECT_EQ(quests->LastClaimed(), Cell(*quests, 201));
    // A claimed quest takes no second claim.
    Cell(*quests, 201)->DoClaim();
    EXPECT_EQ(Group(2)->Key(), 5);
}

TEST_F(QuestScreensTest, KeyRewardsSitAtTheirShareOfTheBar) {
    UIQuestGroup* quests = ShowGroup(DailyQuestDialog::kName);
    ASSERT_NE(quests, nullptr);
    UIQuestKeyProgress* bar = quests->keyProgress.Get();
    EXPECT_EQ(bar->MaxKeyRequired(), 40);
    // A reward's place is its distance from the container's left edge as a share of the width: 10
    // of 40 keys gives 0.25, 20 gives 0.5 and 40 gives 1. The shares are compared without
    // tolerance, and these three values are exact in binary.
    const platform::Rect area = bar->rewardContainer.Get()->LocalRect();
    std::vector<std::pair<int32_t, float>> places;
    for (const auto& cell : bar->listContainer.uiList)
        places.emplace_back(cell->Reward().keyRequired,
                            (platform::RectTransform::Of(cell->gameObject()).AnchoredPosition().x - area.x) / area.width);
    EXPECT_EQ(places, (std::vector<std::pair<int32_t, float>>{{10, 0.25f}, {20, 0.5f}, {40, 1.0f}}));
}

TEST_F(QuestScreensTest, KeysFlyATenthApartAndTheBarFillsFromTheFirstLanding) {
    UIQuestGroup* quests = ShowGroup(DailyQuestDialog::kName);
    ASSERT_NE(quests, nullptr);
    Matches(1);
    auto* fill = quests->keyProgress.Get()->keyProgress.Get()->progressBar.Get()->image.Get();
    ASSERT_NE(fill, nullptr);
    // The children before the claim, kept so that those added by it can be picked out as the
    // flying keys.
    const auto before = quests->gameObject().Children();
    Script("tap DailyQuest/Panel/Quests/List/\"Quest 201\"/Claim\n");
    std::vector<platform::GameObject*> keys;
    for (platform::GameObject* child : quests->gameObject().Children())
        if (std::find(before.begin(), before.end(), child) == before.end()) keys.push_back(child);
    // One object flies for each key earned, and quest 201 earns 5.
    ASSERT_EQ(keys.size(), 5u);
    // Seconds after the claim at which each key lands, and at which the bar is full for 5 keys.
    std::vector<double> landed(keys.size(), -1);
    double filled = -1;
    // 180 frames are three seconds at 60 a second, enough for the bar, which is due to be full
    // about 1.8 seconds after the claim.
    for (int frame = 1; frame <= 180; ++frame) {
        Frame();
        const double t = frame / 60.0;
        for (size_t i = 0; i < keys.size(); ++i)
            if (landed[i] < 0 && !keys[i]->ActiveSelf()) landed[i] = t;
        // Full for 5 keys means 5 / 40 = 0.125 of the bar; the small allowance absorbs float
        // rounding.
        if (filled < 0 && fill->FillAmount() >= 5.0f / 40.0f - 1e-6f) filled = t;
        // Comes after the landing check, so the frame in which the first key lands is already
        // exempt.
        if (landed[0] < 0) {
            EXPECT_EQ(fill->FillAmount(), 0.0f) << "the bar waits for the first key, at " << t;
        }
    }
    constexpr double kFrame = 1.0 / 60.0;
    // The first key leaves after 0.1 seconds and flies for 0.6, landing at 0.7; the fifth lands at
    // 1.1. A key that never lands keeps its -1 and fails here or in the spacing check.
    EXPECT_NEAR(landed[0], 0.1 + 0.6, 2 * kFrame);
    for (size_t i = 1; i < landed.size(); ++i) EXPECT_NEAR(landed[i] - landed[i - 1], 0.1, kFrame) << "key " << i;
    // The bar takes 0.1 seconds for each of the 5 keys plus 0.6, so 1.1 seconds from the first
    // landing.
    EXPECT_NEAR(filled - landed[0], 5 * 0.1 + 0.6, 2 * kFrame);
}

TEST_F(QuestScreensTest, StatusSortingPutsTheClaimableFirstAndTheClaimedLast) {
    UIQuestGroup* quests = ShowGroup(DailyQuestDialog::kName);
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(Order(*quests), (std::vector<int32_t>{201, 202, 203, 204}));
    Matches(2);
    // Quests 201 and 202 are now claimable, but they already led the list, so nothing moves.
    EXPECT_EQ(Order(*quests), (std::vector<int32_t>{201, 202, 203, 204}));
    Script("tap DailyQuest/Panel/Quests/List/\"Quest 201\"/Claim\n");
    EXPECT_EQ(Order(*quests), (std::vector<int32_t>{202, 203, 204, 201}));
    Matches(1);
    // The third match makes 203 claimable, which keeps it ahead of 204, still in progress.
    EXPECT_EQ(Order(*quests), (std::vector<int32_t>{202, 203, 204, 201}));
    Script("tap DailyQuest/Panel/Quests/List/\"Quest 203\"/Claim\n");
    // Both claimed quests now stand behind 204, the only one still in progress.
    EXPECT_EQ(Order(*quests), (std::vector<int32_t>{202, 204, 201, 203}));
}

TEST_F(QuestScreensTest, ThePreviewPaysOnceAndTwiceOnlyAfterAPaidVideo) {
    Logins(1);
    ShowGroup(DailyGiftDialog::kName);
    const double coins = Coin::Value();
    Script("tap DailyGift/Panel/Gifts/List/\"Quest 101\"/Claim\nseconds 0.5\n");
    auto* preview = DialogManager::Ins()->FindDialog<QuestRewardInfoDialog>(QuestRewardInfoDialog::kName);
    ASSERT_TRUE(preview && preview->IsShown());
    EXPECT_FALSE(FindQuest(101)->Claimed());
    // Called twice with no frame between, so the second call must find the claim already spent
    // rather than rely on the dialog having closed.
    preview->DoClaimReward();
    preview->DoClaimReward();
    EXPECT_EQ(Coin::Value(), coins + 100);
    EXPECT_TRUE(FindQuest(101)->Claimed());
    // Lets the preview finish closing before it is opened again for day 2; the same dialog object
    // is used both times.
    Script("seconds 0.5\n");

    // Day 2 doubled: a video that does not pay leaves the preview open and changes nothing.
    Logins(1);
    const double cash = Cash::Value();
    UserSaveData::Ins()->coopPlayTimeForSearching = 0;
    Script("tap DailyGift/Panel/Gifts/List/\"Quest 102\"/Claim\nseconds 0.5\n");
    ASSERT_TRUE(preview->IsShown());
    AdNetwork::SetRewardedOutcome(RewardedOutcome::Closed);
    Script("tap QuestRewardInfo/Panel/X2\nseconds 0.5\n");
    EXPECT_TRUE(preview->IsShown());
    EXPECT_EQ(Cash::Value(), cash);
    // Quest 204 counts watched videos, and one closed early must not count.
    EXPECT_EQ(Progress(FindQuest(204)), 0);
    EXPECT_EQ(UserSaveData::Ins()->coopPlayTimeForSearching, 0);

    AdNetwork::SetRewardedOutcome(RewardedOutcome::Rewarded);
    Script("tap QuestRewardInfo/Panel/X2\nseconds 0.5\n");
    EXPECT_FALSE(preview->IsShown());
    // The gift of day 2 is 5 cash, doubled to 10.
    EXPECT_EQ(Cash::Value(), cash + 10);
    EXPECT_EQ(Progress(FindQuest(204)), 1) << "the video counts as watched";
    EXPECT_EQ(UserSaveData::Ins()->coopPlayTimeForSearching, 1);
    EXPECT_FALSE(UserSaveData::Ins()->dirty) << "written with the claim";
    // A claim after the doubled one finds no callback.
    preview->DoClaimReward();
    EXPECT_EQ(Cash::Value(), cash + 10);
}

TEST_F(QuestScreensTest, AKeyRewardPaysOnceHoweverOftenTapped) {
    UIQuestGroup* quests = ShowGroup(DailyQuestDialog::kName);
    ASSERT_NE(quests, nullptr);
    // Two matches complete quests 201 and 202, worth 5 + 10 = 15 keys: past the reward at 10 but
    // short of the one at 20.
    Matches(2);
    Script("tap DailyQuest/Panel/Quests/List/\"Quest 201\"/Claim\ntap DailyQuest/Panel/Quests/List/\"Quest 202\"/Claim\nseconds 2\n");
    ASSERT_EQ(Group(2)->Key(), 15);
    const double coins = Coin::Value();
    const std::string reward = "DailyQuest/Panel/Quests/KeyBar/Rewards/KeyReward/Chest";
    Script("tap " + reward + "\nseconds 0.5\n");
    ASSERT_TRUE(Showing(QuestRewardInfoDialog::kName));
    Script("tap QuestRewardInfo/Panel/Claim\nseconds 0.5\ntap " + reward + "\nseconds 0.5\n");
    EXPECT_FALSE(Showing(QuestRewardInfoDialog::kName)) << "a reward taken opens no preview";
    UIQuestKeyReward* cell = quests->keyProgress.Get()->listContainer.uiList.front().Get();
    // Calls the claim directly, past the disabled button, so the key bar itself has to refuse the
    // second payment.
    EXPECT_FALSE(quests->keyProgress.Get()->DoClaimReward(*cell, 1));
    EXPECT_EQ(Coin::Value(), coins + 50);
    EXPECT_EQ(Group(2)->ClaimedKeys(), std::vector<int32_t>{10});
    EXPECT_FALSE(cell->button.Get()->interactable);
}

TEST_F(QuestScreensTest, WithAdsOffAGiftAndAKeyRewardArePaidAtTheTap) {
    // Must come before the taps, as SetUp has turned ads on.
    SetAds(false);
    Logins(1);
    Matches(2);
    const double coins = Coin::Value();
    ShowGroup(DailyGiftDialog::kName);
    Script("tap DailyGift/Panel/Gifts/List/\"Quest 101\"/Claim\nseconds 0.5\n");
    EXPECT_TRUE(FindQuest(101)->Claimed());
    EXPECT_EQ(Coin::Value(), coins + 100);
    EXPECT_FALSE(Showing(QuestRewardInfoDialog::kName));
    DialogManager::Ins()->FindDialog(DailyGiftDialog::kName)->Hide();

    ShowGroup(DailyQuestDialog::kName);
    // Quest 202 alone earns 10 keys, so the first reward opens on reaching its threshold exactly.
    Script("tap DailyQuest/Panel/Quests/List/\"Quest 202\"/Claim\nseconds 2\n");
    Script("tap DailyQuest/Panel/Quests/KeyBar/Rewards/KeyReward/Chest\nseconds 0.5\n");
    EXPECT_FALSE(Showing(QuestRewardInfoDialog::kName));
    // 100 coins from the gift and 50 from the key reward.
    EXPECT_EQ(Coin::Value(), coins + 150);
}

TEST_F(QuestScreensTest, TheGiftButtonHidesForGoodUntilItsParentShowsItAgain) {
    platform::GameObject* main = platform::GameObject::Create("Main");
    platform::GameObject* button = platform::GameObject::Create("Gift", main);
    // Group 1 holds the daily gifts.
    button->AddComponent<UIDailyGiftButton>([](UIDailyGiftButton& b) { b.groupId = 1; });
    EXPECT_FALSE(button->ActiveSelf()) << "no gift to claim before the first login";

    Logins(1);
    // The test plays the parent's part here. The button stays on this time because gift 101 is
    // claimable.
    button->SetActive(true);
    EXPECT_TRUE(button->ActiveSelf());
    // Claims past the screens, so the button has to notice the claim by itself and hide.
    ASSERT_TRUE(UserQuest::DoClaim(*FindQuest(101), 1));
    EXPECT_FALSE(button->ActiveSelf());
    // The next day's gift does not bring it back, nor does the parent going and coming.
    Logins(1);
    main->SetActive(false);
    main->SetActive(true);
    // Gift 102 is claimable by now, yet the button's own flag stays off: toggling the parent does
    // not touch it.
    EXPECT_FALSE(button->ActiveSelf());
    button->SetActive(true);
    EXPECT_TRUE(button->ActiveSelf());
}

TEST_F(QuestScreensTest, TheDaysFirstLoginOpensTheGiftsOnlyWhenNoOtherDialogShows) {
    platform::GameObject::Create("TriggerHandler")->AddComponent<TriggerHandler>();
    Logins(1);
    // The busy round comes first, so the second also shows that the spent trigger works again once
    // set anew.
    for (const bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "another dialog showing" : "nothing showing");
        if (busy) ShowGroup(DailyQuestDialog::kName);
        TriggerManager::On(TriggerHandler::kFirstDayLogin);
        TriggerManager::FirePass();
        Script("seconds 0.6\n");
        EXPECT_EQ(Showing(DailyGiftDialog::kName), !busy);
        EXPECT_FALSE(TriggerManager::IsOn(TriggerHandler::kFirstDayLogin)) << "the pass spends it either way";
        // Without this the second round would still find a dialog showing; the half second below
        // lets it close.
        if (busy) DialogManager::Ins()->FindDialog(DailyQuestDialog::kName)->Hide();
        Script("seconds 0.5\n");
    }
}

}  // namespace
}  // namespace gatehold
