#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "matches/CurrencyCallback.h"
#include "matches/ProgressMirror.h"
#include "matches/QuestCallback.h"
#include "platform/engine/GameObject.h"
#include "progression/CurrencyFacade.h"
#include "tests/progression/quests/QuestFixture.h"

namespace gatehold {
namespace {

using test::GroupRow;
using test::QuestAssetJson;
using test::QuestRow;
using test::Require;

struct MirrorLog : ProgressMirror {
    std::vector<std::string> calls;
    static const char* Kind(QuestGroupKind kind) { return kind == QuestGroupKind::DailyQuest ? "quest" : "login"; }
    void UpdateQuestKey(QuestGroupKind kind, const QuestGroup& group) override {
        calls.push_back(std::string("key ") + Kind(kind) + " " + std::to_string(group.Key()));
    }
    void UpdateQuestGroup(QuestGroupKind kind, const QuestGroup& group) override {
        calls.push_back(std::string("group ") + Kind(kind) + " " + std::to_string(group.GroupId()));
    }
    void UpdateQuest(QuestGroupKind kind, const QuestGroup&, const std::vector<Quest*>& quests) override {
        std::string line = std::string("quests ") + Kind(kind);
        for (const Quest* quest : quests) line += " " + std::to_string(quest->DetailId());
        calls.push_back(line);
    }
};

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
        mirror_ = std::make_shared<MirrorLog>();
        ProgressMirror::Set(mirror_);
        auto* object = platform::GameObject::Create("GameCoreHandlers");
        object->AddComponent<CurrencyCallback>();
        object->AddComponent<QuestCallback>([](QuestCallback& q) {
            q.dailyLogin = 1;
            q.dailyQuest = 2;
        });
    }
    std::shared_ptr<MirrorLog> mirror_;
};

TEST_F(QuestHooksTest, SpendingCountsItsWholeAmountForTheSpentCurrencyAndTheDailyGroupsAreMirrored) {
    Coin::AddValue(-12.7, true);
    UserQuest* block = UserQuest::Ins();
    EXPECT_EQ(Progress(block->FindQuest(1)), 12) << "12.7 coins count 12";
    EXPECT_EQ(Progress(block->FindQuest(2)), 0) << "a cash requirement ignores coins";
    EXPECT_EQ(Progress(block->FindQuest(3)), 12) << "an unconstrained one counts every currency";
    EXPECT_EQ(mirror_->calls, (std::vector<std::string>{"quests login 1"})) << "group 3 is not mirrored";

    mirror_->calls.clear();
    Cash::AddValue(-5, true);
    Coin::AddValue(40, true);
    EXPECT_EQ(Progress(block->FindQuest(2)), 5);
    EXPECT_EQ(Progress(block->FindQuest(1)), 12) << "a gain counts nothing";
    ASSERT_TRUE(UserQuest::DoClaim(*block->FindQuest(2), 1));
    EXPECT_EQ(mirror_->calls, (std::vector<std::string>{"quests quest 2", "key quest 10", "quests quest 2"}));

    mirror_->calls.clear();
    SetLocal(0, 1, 1);
    block->UpdateGroups();
    EXPECT_EQ(mirror_->calls, (std::vector<std::string>{"group quest 2"})) << "only the daily quests were due";
}

}  // namespace
}  // namespace gatehold
