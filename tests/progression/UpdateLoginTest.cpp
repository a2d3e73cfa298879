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
#include "progression/battlepass/BattlePassAsset.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "tests/matches/SentUpdates.h"
#include "tests/platform/LogCapture.h"
#include "tests/progression/quests/QuestFixture.h"

namespace gatehold {
namespace {

using test::GroupRow;
using test::QuestAssetJson;
using test::QuestRow;
using test::Require;

// Rows of a season of three levels; reward ids are the season's id times 100 plus the level
// (free) or plus 50 (paid).
std::string SeasonRow(int id, const std::string& name, int days) {
    std::string rows;
    for (int level = 1; level <= 3; ++level) {
        const std::string free = std::to_string(id * 100 + level), paid = std::to_string(id * 100 + 50 + level);
        rows += std::string(level > 1 ? "," : "") + R"({"level": )" + std::to_string(level) + R"(, "requireValue": 10,
            "reward": {"id": )" + free + R"(, "name": "Free )" + free + R"("},
            "paidReward": {"id": )" + paid + R"(, "name": "Paid )" + paid + R"("}})";
    }
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "seasonDays": )" + std::to_string(days) +
           R"(, "requireStatId": 5, "battlePassLevels": [)" + rows + "]}";
}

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
        // The save block is written only once the assets it is judged against have loaded.
        test::Put(config_ / "GameAssets/ItemAsset.json", "{}");
        test::Put(config_ / "GameAssets/GameConfig.json", "{}");
        test::Put(config_ / "GameAssets/BattlePassAsset.json", R"({"seasons": [)" + SeasonRow(1, "Embers", 3) + "]}");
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

class SeasonTimerTest : public UpdateLoginTest {
protected:
    void SetUp() override {
        UpdateLoginTest::SetUp();
        WriteSeasons("[" + SeasonRow(1, "Embers", 3) + "," + SeasonRow(2, "Tides", 5) + "]");
    }
    void WriteSeasons(const std::string& seasons) {
        test::Put(config_ / "GameAssets/BattlePassAsset.json", R"({"seasons": )" + seasons + "}");
        BattlePassAsset::Reload();
    }
    static BattlePass& Pass() { return UserSaveData::Ins()->battlePass; }
    // Mid-season at 23:59, the season ending at midnight: levels passed, rewards taken and waiting.
    void EndTonight() {
        SetLocal(23, 59);
        BattlePass& pass = Pass();
        ASSERT_EQ(pass.season, 1);
        pass.level = 3;
        pass.exp.SetValue(4);
        pass.claimedRewards = {pass.seasonId * 100 + 1};
        pass.canClaimRewards = {pass.seasonId * 100 + 2};
        pass.nextSeasonRefresh = Local(0, 0, 1);
        UserSaveData::Ins()->Save();
    }
    int64_t SavedPassField(const char* field) const {
        const auto saved = StoredValue("UserSaveData");
        const auto* pass = saved.Find("battlePass");
        const auto* value = pass ? pass->Find(field) : nullptr;
        return value && value->GetInt64() ? *value->GetInt64() : -1;
    }
};

TEST_F(SeasonTimerTest, ASeasonEndingWhileTheGameRunsGivesWayAtTheFirstFrameAfterItsEnd) {
    EndTonight();
    const int32_t firstSeason = Pass().seasonId;
    UpdateLogin* update = UpdateLogin::Ins();
    update->DoUpdateLogin();
    EXPECT_EQ(update->NextSeasonEnd(), Local(0, 0, 1));

    // Frame by frame, as a run steps them: the wall clock at the frame the season changed.
    platform::DateTime changedAt;
    while (clock_->LocalNow() < Local(0, 2, 1)) {
        const platform::DateTime frameTime = clock_->LocalNow();
        Run(1.0 / 60);
        if (Pass().season != 1) {
            changedAt = frameTime;
            break;
        }
    }
    ASSERT_EQ(Pass().season, 2);
    EXPECT_GE(changedAt, Local(0, 0, 1)) << "not before the end";
    EXPECT_LT((changedAt - Local(0, 0, 1)).TotalSeconds(), 1.0 / 60) << "at the first frame after it";
    const BattlePass& pass = Pass();
    EXPECT_NE(pass.seasonId, firstSeason) << "two seasons alternate";
    EXPECT_EQ(pass.level, 1);
    EXPECT_EQ(pass.EXP(), 0);
    EXPECT_TRUE(pass.claimedRewards.empty());
    EXPECT_TRUE(pass.canClaimRewards.empty()) << "rewards not taken are lost";
    const int days = pass.seasonId == 1 ? 3 : 5;
    EXPECT_EQ(pass.nextSeasonRefresh, Local(0, 0, 1 + days));
    EXPECT_EQ(update->NextSeasonEnd(), Local(0, 0, 1 + days)) << "the call waits for the new end";
    EXPECT_EQ(SavedPassField("season"), 2) << "written at once, not at the next periodic save";
    EXPECT_EQ(SavedPassField("level"), 1);
    EXPECT_EQ(SavedPassField("seasonId"), pass.seasonId);

    Run(120);
    EXPECT_EQ(Pass().season, 2) << "one change per end";
}

// Real-time delays and the wall clock drift apart (a device asleep, a frame cut short): a call
// that comes while the wall clock is short of the end starts nothing and waits again.
TEST_F(SeasonTimerTest, ACallThatComesEarlyWaitsForTheEnd) {
    EndTonight();
    UpdateLogin* update = UpdateLogin::Ins();
    update->DoUpdateLogin();
    for (int frame = 0; frame < 90 * 60; ++frame) platform::Engine::Step(1.0 / 60);  // the wall clock stands
    EXPECT_EQ(Pass().season, 1) << "the call came at 23:59 and waits";
    EXPECT_EQ(Pass().level, 3);
    EXPECT_EQ(update->NextSeasonEnd(), Local(0, 0, 1));
    Run(61);
    EXPECT_EQ(Pass().season, 2);
    EXPECT_EQ(Pass().level, 1);
}

TEST_F(SeasonTimerTest, ARestartAfterTheChangeKeepsTheNewSeasonAndArmsForItsEnd) {
    EndTonight();
    UpdateLogin::Ins()->DoUpdateLogin();
    Run(61);
    ASSERT_EQ(Pass().season, 2);
    const BattlePass changed = Pass();
    Restart();  // killed without a quit
    SetLocal(0, 5, 1);
    UpdateLogin* update = UpdateLogin::Ins();
    update->DoUpdateLogin();
    EXPECT_EQ(Pass().season, 2) << "the load found the season current: no second change";
    EXPECT_EQ(Pass().seasonId, changed.seasonId);
    EXPECT_EQ(update->NextSeasonEnd(), changed.nextSeasonRefresh);
}

TEST_F(SeasonTimerTest, WithoutASeasonToStartTheTimerStopsInsteadOfFiringEveryFrame) {
    WriteSeasons("[]");
    test::LogCapture log;
    UpdateLogin* update = UpdateLogin::Ins();
    update->DoUpdateLogin();
    Run(1);
    EXPECT_EQ(update->NextSeasonEnd(), platform::DateTime::MinValue());
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "the season timer stops")) << log.Text();
    log.Clear();
    Run(2);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << "no try at every frame: " << log.Text();
}

// The paid pass's daily gift is owed once per day, from the day's first start, and only to an
// owner; the owed count is saved with the day's login, so a run that ends before the main screen
// hands it over keeps it for the next.
TEST_F(UpdateLoginTest, ThePaidPassGiftIsOwedOncePerDayToAnOwnerOnly) {
    struct Case {
        const char* what;
        bool owner;
        int secondStartDays;  // 0: the same day
        int32_t owedAfterFirst, owedAfterSecond;
    };
    const Case cases[] = {
        {"an owner, again the same day", true, 0, 1, 1},
        {"an owner, again the next day", true, 1, 1, 2},
        {"not an owner", false, 1, 0, 0},
    };
    std::string definitions = test::kQuestDefinitions;
    definitions.insert(definitions.rfind('}'), R"(, "userData": {"id": 1, "name": "Player", "stats": [
        {"id": 1013, "name": "Paid Battle Pass", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}}]})");
    WriteDefinitions(definitions);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wipe();
        SetLocal(9, 0);
        UserProperty::SetPaidBattlePass(StatValue(c.owner ? 1 : 0));
        UpdateLogin::Ins()->DoUpdateLogin();
        EXPECT_EQ(UserSaveData::Ins()->dailyPassGiftsDue, c.owedAfterFirst);
        EXPECT_EQ(TriggerManager::IsOn(TriggerHandler::kDailyBattlePassGift), c.owner);
        UserQuest::Ins()->Save();
        UserData::Ins()->Save();
        Restart();  // quit before any main screen
        SetLocal(18, 0, c.secondStartDays);
        EXPECT_EQ(UserSaveData::Ins()->dailyPassGiftsDue, c.owedAfterFirst) << "kept on disk";
        UpdateLogin::Ins()->DoUpdateLogin();
        EXPECT_EQ(UserSaveData::Ins()->dailyPassGiftsDue, c.owedAfterSecond);
        EXPECT_EQ(TriggerManager::IsOn(TriggerHandler::kDailyBattlePassGift), c.owedAfterSecond > 0)
            << "armed again at each start while owed";
    }
}

}  // namespace
}  // namespace gatehold
