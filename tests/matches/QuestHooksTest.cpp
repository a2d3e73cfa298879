/*
 * Spends, gains and claims through the progression classes, then checks both the progress of the
 * held quests and what was written to the player's document. The fixture writes three quest
 * groups, saves a document that names groups 1 and 2 as its daily ones, and adds the currency and
 * quest hooks that react to the changes. The quest hook gets the same two ids, so group 3 counts
 * progress without being written. The tests read the result as an ordered list of sent paths and
 * from the document itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "matches/CurrencyCallback.h"
#include "matches/FireStore.h"
#include "matches/cloud/RemoteUserData.h"
#include "matches/QuestCallback.h"
#include "platform/engine/GameObject.h"
#include "progression/CurrencyFacade.h"
#include "tests/matches/SentUpdates.h"
#include "tests/progression/quests/QuestFixture.h"

namespace gatehold {
namespace {

using test::GroupRow;
using test::QuestAssetJson;
using test::QuestRow;
using test::Require;

// Each update of the quest groups sent to the player's document (the balances the same spending
// writes are the currency hook's, tested on their own).
std::vector<std::string> Sent() {
    std::vector<std::string> sent = test::SentPaths();
    // Only an update made up of a single balance is dropped. A balance sent together with another
    // path would stay in the list and fail the comparison.
    std::erase_if(sent, [](const std::string& paths) { return paths == "Coin" || paths == "Cash" || paths == "CardBox"; });
    return sent;
}

class QuestHooksTest : public test::QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        // Group 1 the login gifts, 2 the daily quests (keys), 3 another group.
        WriteQuests(QuestAssetJson(
            {QuestRow(1, 1, Require(11, test::kUseCurrencyAction, "Use Currency", 50, "Currency", test::kQuestCoin)),
             QuestRow(2, 2, Require(21, test::kUseCurrencyAction, "Use Currency", 5, "Currency", test::kQuestCash),
                      R"(, "keyEarn": 10)"),
             QuestRow(3, 3, Require(31, test::kUseCurrencyAction, "Use Currency", 1))},
            {GroupRow(1, true, 0, 7), GroupRow(2, true, 0, 1, R"(, "useKeyReward": true)"), GroupRow(3, true, 0, 1)}));
        // A signed-in player's document.
        RemoteUserData record("p1");
        // These ids have to agree with dailyLogin and dailyQuest given to the hook below.
        record.DailyLoginGroup.GroupId = 1;
        record.DailyQuestGroup.GroupId = 2;
        FireStore::SaveUserData(record);
        auto* object = platform::GameObject::Create("GameCoreHandlers");
        object->AddComponent<CurrencyCallback>();
        object->AddComponent<QuestCallback>([](QuestCallback& q) {
            q.dailyLogin = 1;
            q.dailyQuest = 2;
        });
    }
    // Dereferences the loaded data without a check, so it is for tests that keep the document
    // saved in SetUp.
    static RemoteUserData& Document() { return *FireStore::LoadedUserData(); }
};

TEST_F(QuestHooksTest, SpendingCountsItsWholeAmountForTheSpentCurrencyAndTheDailyGroupsAreMirrored) {
    Coin::AddValue(-12.7, true);
    UserQuest* block = UserQuest::Ins();
    EXPECT_EQ(Progress(block->FindQuest(1)), 12) << "12.7 coins count 12";
    EXPECT_EQ(Progress(block->FindQuest(2)), 0) << "a cash requirement ignores coins";
    EXPECT_EQ(Progress(block->FindQuest(3)), 12) << "an unconstrained one counts every currency";
    EXPECT_EQ(Sent(), (std::vector<std::string>{"DailyLoginGroup.Quests"})) << "group 3 is not mirrored";
    ASSERT_EQ(Document().DailyLoginGroup.Quests.size(), 1u);
    EXPECT_EQ(Document().DailyLoginGroup.Quests[0].QuestId, 1);
    EXPECT_EQ(Document().DailyLoginGroup.Quests[0].Progress, 12);

    Cash::AddValue(-5, true);
    Coin::AddValue(40, true);
    EXPECT_EQ(Progress(block->FindQuest(2)), 5);
    EXPECT_EQ(Progress(block->FindQuest(1)), 12) << "a gain counts nothing";
    ASSERT_TRUE(UserQuest::DoClaim(*block->FindQuest(2), 1));
    // Four updates in order: the coins spent, the cash spent, then two from the claim, which sends
    // the keys first and the quest with its claimed flag after them. The gain of 40 coins adds
    // none.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"DailyLoginGroup.Quests", "DailyQuestGroup.Quests",
                                                "DailyQuestGroup.ClaimedKeys+DailyQuestGroup.Key", "DailyQuestGroup.Quests"}));
    EXPECT_EQ(Document().DailyQuestGroup.Key, 10);
    ASSERT_EQ(Document().DailyQuestGroup.Quests.size(), 1u);
    EXPECT_TRUE(Document().DailyQuestGroup.Quests[0].Claimed);

    // One minute into the next day, group 2 with its period of 1 is due and group 1 with 7 is not.
    // Group 3 is daily too, but it is not mirrored and adds no update. The next refresh is
    // expected at the following midnight, not 24 hours after this minute.
    SetLocal(0, 1, 1);
    block->UpdateGroups();
    EXPECT_EQ(Sent().back(), "DailyQuestGroup") << "only the daily quests were due, and they are written whole";
    EXPECT_EQ(Sent().size(), 5u);
    EXPECT_TRUE(Document().DailyQuestGroup.Quests.empty());
    EXPECT_EQ(Document().DailyQuestGroup.Key, 0);
    EXPECT_EQ(Document().DailyQuestGroup.NextRefreshTime, Local(0, 0, 2));
}

TEST_F(QuestHooksTest, WithoutADocumentNothingIsMirroredAndQuestsStillCount) {
    FireStore::SetHasDocument(false);
    Coin::AddValue(-30, true);
    EXPECT_EQ(Progress(UserQuest::Ins()->FindQuest(1)), 30);
    // The unfiltered log is checked here, so the coin balance must be absent as well as the
    // quests.
    EXPECT_TRUE(FireStore::SentUpdates().empty());
}

}  // namespace
}  // namespace gatehold
