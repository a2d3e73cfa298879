#include "progression/UpdateLogin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "matches/FireStore.h"
#include "matches/cloud/RemoteUserData.h"
#include "platform/engine/Engine.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "tests/matches/SentUpdates.h"
#include "tests/progression/quests/QuestFixture.h"

namespace gatehold {
namespace {

using test::GroupRow;
using test::QuestAssetJson;
using test::QuestRow;
using test::Require;

class UpdateLoginTest : public test::QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        // A daily group of one quest on matches, and a week of login gifts.
        WriteQuests(QuestAssetJson(
            {QuestRow(1, 2, Require(11, test::kPlayBattleMatchAction, "Play Battle Match", 1)),
             QuestRow(2, 1, Require(21, test::kFirstDayLoginAction, "First Day Login", 1)),
             QuestRow(3, 1, Require(31, test::kFirstDayLoginAction, "First Day Login", 2))},
            {GroupRow(1, true, 0, 7), GroupRow(2, true, 1, 1)}));
    }
    // Frames of 1/60 s with the wall clock moving along, as a run steps them.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            platform::Engine::Step(1.0 / 60);
            clock_->AdvanceSeconds(1.0 / 60);
        }
    }
};

TEST_F(UpdateLoginTest, LeftOpenFrom2359TheDailyUpdateRunsJustAfterMidnightAndArmsTheNext) {
    SetLocal(23, 59);
    UpdateLogin* update = UpdateLogin::Ins();
    update->DoUpdateLogin();
    UserQuest* block = UserQuest::Ins();
    EXPECT_EQ(Progress(block->FindQuest(2)), 1) << "the first start counts as a new day";
    EXPECT_EQ(update->NextMidnight(), Local(0, 0, 1));
    UserQuest::DoAction(GameActions::PlayBattleMatch(), 1);
    ASSERT_EQ(Progress(block->FindQuest(1)), 1);
    std::vector<int32_t> refreshed;
    block->onQuestRefresh = [&](QuestGroup& group) { refreshed.push_back(group.GroupId()); };
    TriggerManager::Off(TriggerHandler::kFirstDayLogin);
    UserSaveData::Ins()->maxCoinGiftReceived = 3;

    Run(59.5);
    EXPECT_TRUE(refreshed.empty()) << "still the old day";
    EXPECT_EQ(Progress(block->FindQuest(1)), 1);

    Run(1);
    EXPECT_EQ(refreshed, (std::vector<int32_t>{2})) << "the daily group, once; the weekly one is not due";
    EXPECT_EQ(Progress(block->FindQuest(1)), 0) << "a new selection starts from nothing";
    EXPECT_EQ(block->FindQuestGroup(2)->NextRefreshTime(), Local(0, 0, 2));
    EXPECT_EQ(Progress(block->FindQuest(3)), 2) << "the new day's login counted";
    EXPECT_TRUE(TriggerManager::IsOn(TriggerHandler::kFirstDayLogin));
    EXPECT_EQ(UserSaveData::Ins()->maxCoinGiftReceived, 0) << "the gift caps open again";
    EXPECT_EQ(update->NextMidnight(), Local(0, 0, 2));

    Run(120);
    EXPECT_EQ(refreshed.size(), 1u) << "one update per midnight";
    EXPECT_EQ(Progress(block->FindQuest(3)), 2);
}

TEST_F(UpdateLoginTest, ASecondStartOnTheSameDayCountsNoLogin) {
    SetLocal(9, 0);
    UpdateLogin::Ins()->DoUpdateLogin();
    EXPECT_EQ(Progress(UserQuest::Ins()->FindQuest(2)), 1);
    UserQuest::Ins()->Save();
    UserData::Ins()->Save();
    Restart();
    SetLocal(18, 0);
    UpdateLogin::Ins()->DoUpdateLogin();
    EXPECT_EQ(Progress(UserQuest::Ins()->FindQuest(2)), 1);
    EXPECT_FALSE(TriggerManager::IsOn(TriggerHandler::kFirstDayLogin));
}

// The day stamp is what tells another device, restoring from the document, that the day's login
// was counted here: each daily update stamps it, with the paid states that go with it.
TEST_F(UpdateLoginTest, EachDailyUpdateStampsTheDayOnTheLoadedDocument) {
    SetLocal(23, 59);
    FireStore::SaveUserData(RemoteUserData("p1"));
    UserProperty::SetVip(2);
    UpdateLogin* update = UpdateLogin::Ins();
    update->DoUpdateLogin();
    const std::string stamp = "DateOff+RemoveAds+Vip+PaidBattlePass";
    std::vector<std::string> sent = test::SentPaths();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), stamp), 1) << "the start stamped its day";
    EXPECT_EQ(FireStore::LoadedUserData()->DateOff, Local(0, 0));
    EXPECT_EQ(FireStore::LoadedUserData()->Vip, 2);

    Run(61);
    ASSERT_EQ(Progress(UserQuest::Ins()->FindQuest(3)), 2) << "midnight counted the new day";
    sent = test::SentPaths();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), stamp), 2) << "and stamped it";
    EXPECT_EQ(FireStore::LoadedUserData()->DateOff, Local(0, 0, 1));
}

}  // namespace
}  // namespace gatehold
