/*
 * Builds small quest assets as JSON, has them loaded in place of the previous one and checks the
 * problems their validation reports. A sound asset must report none, which gives the broken ones
 * their meaning. The broken ones each expect a fragment of one message, looked up among all that
 * were reported. The last test covers a rule that spans a whole group: once one quest in it asks
 * for the login, each of its quests has to start with that requirement.
 */
#include "progression/quests/QuestAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/progression/quests/QuestFixture.h"

namespace gatehold {
namespace {

using test::CoinBundle;
using test::GroupRow;
using test::QuestAssetJson;
using test::QuestRow;
using test::Require;

class QuestAssetTest : public test::QuestFixture {
protected:
    // Each call writes and reloads a whole asset, so the cases of a table do not build on one
    // another.
    std::vector<std::string> Problems(const std::vector<std::string>& quests, const std::vector<std::string>& groups) {
        WriteQuests(QuestAssetJson(quests, groups));
        const QuestAsset* asset = QuestAsset::Ins();
        // A failed load must not look like an empty list, which the tests read as a sound asset,
        // so it is returned as a problem of its own.
        return asset ? asset->Validate() : std::vector<std::string>{"did not load"};
    }
    // Looks for a fragment anywhere in any message. Further problems in the list go unnoticed, so
    // a case proves that its problem is reported, not that it is the only one.
    static bool Has(const std::vector<std::string>& problems, const std::string& text) {
        for (const std::string& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    }
    // Puts one problem on each line for failure messages, so a mismatch shows what validation did
    // report.
    static std::string Join(const std::vector<std::string>& problems) {
        std::string text;
        for (const std::string& p : problems) text += p + "\n";
        return text;
    }
};

std::string Battle(int id, int count) { return test::BattleRequire(id, count); }
// Starts with a comma because it is appended to a quest row after its other members.
const std::string kCoins = R"(, "reward": )" + CoinBundle(10);

// The group's id is fixed at 2, so a quest has to name group 2 to belong to it.
std::string KeyGroup(const std::string& rewards, int maxQuest = 0) { return test::KeyGroupRow(2, rewards, maxQuest); }
std::string KeyReward(int keys, const std::string& bundle = CoinBundle(5)) { return test::KeyRewardRow(keys, bundle); }

// Covers both kinds of group. The key group holds two quests of 10 keys each and has room for
// both, so one period brings 20 keys and the thresholds 10 and 20 can both be reached.
TEST_F(QuestAssetTest, ASoundAssetHasNoProblems) {
    const auto problems = Problems(
        {QuestRow(1, 1, Battle(11, 2), kCoins),
         QuestRow(2, 1, Require(21, test::kUseCurrencyAction, "Use Currency", 30, "Currency", test::kQuestCash), kCoins),
         QuestRow(3, 2, Battle(31, 1), R"(, "keyEarn": 10, "showAlways": true)"), QuestRow(4, 2, Battle(41, 1), R"(, "keyEarn": 10)")},
        {GroupRow(1, true, 0, 7), KeyGroup(KeyReward(10) + "," + KeyReward(20), 2)});
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(QuestAssetTest, EveryRequirementThresholdAndRewardIsChecked) {
    struct Case {
        const char* what;
        std::vector<std::string> quests;
        std::vector<std::string> groups;
        const char* expected;
    };
    const std::string group1 = GroupRow(1, true, 0, 1);
    // The unknown ids lie outside the fixture's definitions, which know actions 1 to 11 and
    // currencies 1 and 2. A threshold is weighed against what one period can bring: a single quest
    // of 5 keys makes 6 unreachable, and two such quests with room for one still bring only 5, so
    // 10 is unreachable as well.
    const std::vector<Case> cases = {
        {"an action the definitions lack", {QuestRow(1, 1, Require(11, 77, "Play Battle Match", 1), kCoins)}, {group1},
         "datas[0] (id 1, \"Quest 1\").requires[0].action.definitionId: no quest action"},
        {"a name other than the definition's", {QuestRow(1, 1, Require(11, test::kPlayBattleMatchAction, "Play Match", 1), kCoins)},
         {group1}, "requires[0].action.name: \"Play Match\" differs from its definition's name"},
        {"an action nothing raises", {QuestRow(1, 1, Require(11, test::kKillCountAction, "Kill Count", 5), kCoins)}, {group1},
         "nothing raises \"Kill Count\""},
        {"a count of 0", {QuestRow(1, 1, Battle(11, 0), kCoins)}, {group1}, "requires[0].count: 0"},
        {"two requirements on one progress", {QuestRow(1, 1, Battle(11, 1) + "," + Battle(11, 2), kCoins)}, {group1},
         "requires[1].action.id: already used"},
        {"no requirement at all", {QuestRow(1, 1, "", kCoins)}, {group1}, "requires: empty"},
        {"a currency that does not exist", {QuestRow(1, 1, Require(11, test::kUseCurrencyAction, "Use Currency", 1, "Currency", 9), kCoins)},
         {group1}, "actionParams[0].content: no currency has the id 9"},
        {"a chest while no chest asset loads", {QuestRow(1, 1, Require(11, test::kOpenChestAction, "Open Chest", 1, "Chest", 3), kCoins)},
         {group1}, "actionParams[0].content: not checked"},
        {"a quest naming no group", {QuestRow(1, 5, Battle(11, 1), kCoins)}, {group1}, "no group has the id 5"},
        {"a plain quest without a reward", {QuestRow(1, 1, Battle(11, 1))}, {group1}, "reward: empty: the claim grants nothing"},
        {"keys in a group that pays none", {QuestRow(1, 1, Battle(11, 1), kCoins + R"(, "keyEarn": 5)")}, {group1},
         "keyEarn: the group does not pay in keys"},
        {"a key quest without keys", {QuestRow(1, 2, Battle(11, 1))}, {KeyGroup(KeyReward(5))}, "keyEarn: 0 in a key group"},
        {"a key quest with a bundle", {QuestRow(1, 2, Battle(11, 1), kCoins + R"(, "keyEarn": 5)")}, {KeyGroup(KeyReward(5))},
         "reward: a quest of a key group pays keys"},
        {"a threshold no period reaches", {QuestRow(1, 2, Battle(11, 1), R"(, "keyEarn": 5)")}, {KeyGroup(KeyReward(5) + "," + KeyReward(6))},
         "rewards[1].keyRequired: 6 keys, but one period brings at most 5"},
        {"a threshold beyond the selection's room",
         {QuestRow(1, 2, Battle(11, 1), R"(, "keyEarn": 5)"), QuestRow(2, 2, Battle(21, 1), R"(, "keyEarn": 5)")},
         {KeyGroup(KeyReward(10), 1)}, "rewards[0].keyRequired: 10 keys, but one period brings at most 5"},
        {"a threshold listed twice", {QuestRow(1, 2, Battle(11, 1), R"(, "keyEarn": 5)")}, {KeyGroup(KeyReward(5) + "," + KeyReward(5))},
         "rewards[1].keyRequired: already used"},
        {"a threshold of 0", {QuestRow(1, 2, Battle(11, 1), R"(, "keyEarn": 5)")}, {KeyGroup(KeyReward(0))}, "rewards[0].keyRequired: 0"},
        {"a key reward granting nothing", {QuestRow(1, 2, Battle(11, 1), R"(, "keyEarn": 5)")},
         {KeyGroup(KeyReward(5, R"({"id": 1, "name": "none"})"))}, "rewards[0].reward: empty"},
        {"a key reward naming an unknown currency", {QuestRow(1, 2, Battle(11, 1), R"(, "keyEarn": 5)")},
         {KeyGroup(KeyReward(5, R"({"id": 1, "name": "x", "currencies": [{"contentId": 8}]})"))}, "rewards[0].reward"},
        {"a key group without key rewards", {QuestRow(1, 2, Battle(11, 1), R"(, "keyEarn": 5)")}, {KeyGroup("")},
         "a key group without key rewards"},
        {"key rewards in a plain group", {QuestRow(1, 1, Battle(11, 1), kCoins)},
         {GroupRow(1, true, 0, 1, R"(, "rewards": [)" + KeyReward(5) + "]")}, "rewards: the group does not pay in keys"},
        {"a period of 0 days", {QuestRow(1, 1, Battle(11, 1), kCoins)}, {GroupRow(1, true, 0, 0)}, "refreshConfig.periodDay: 0"},
        {"an empty group", {QuestRow(1, 1, Battle(11, 1), kCoins)}, {group1, GroupRow(3, true, 0, 1)}, "the group has no quests"},
    };
    for (const Case& c : cases) {
        const auto problems = Problems(c.quests, c.groups);
        EXPECT_TRUE(Has(problems, c.expected)) << c.what << "; got:\n" << Join(problems);
    }
}

// The day is carried in the requirement's count, so Login(21, 2) is the gift of day 2 under action
// record 21.
std::string Login(int id, int day) { return Require(id, test::kFirstDayLoginAction, "First Day Login", day); }

// The rule is switched on by the group's content: a login requirement in any of its quests, at any
// place, binds the whole group, and a group without one is left alone.
TEST_F(QuestAssetTest, EveryQuestOfALoginGroupLeadsWithTheLogin) {
    // The gift screens read a gift's day from the count of its first requirement.
    struct Case {
        const char* what;
        std::vector<std::string> quests;
        std::vector<int> refused;  // the quest ids reported
    };
    // In the last case the login sits in group 3, so quest 1 in group 1 may still lead with a
    // battle.
    const std::vector<Case> cases = {
        {"every gift leads with the login", {QuestRow(1, 1, Login(11, 1), kCoins), QuestRow(2, 1, Login(21, 2) + "," + Battle(22, 1), kCoins)}, {}},
        {"the login second", {QuestRow(1, 1, Login(11, 1), kCoins), QuestRow(2, 1, Battle(21, 1) + "," + Login(22, 2), kCoins)}, {2}},
        {"a quest of the group without the login", {QuestRow(1, 1, Login(11, 1), kCoins), QuestRow(2, 1, Battle(21, 1), kCoins)}, {2}},
        {"a quest without requirements", {QuestRow(1, 1, Login(11, 1), kCoins), QuestRow(2, 1, "", kCoins)}, {2}},
        {"no login in the group: no rule", {QuestRow(1, 1, Battle(11, 1), kCoins), QuestRow(2, 1, Battle(21, 2), kCoins)}, {}},
        {"another group's login", {QuestRow(1, 1, Battle(11, 1), kCoins), QuestRow(2, 3, Login(21, 1), kCoins)}, {}},
    };
    for (const Case& c : cases) {
        // Both groups are written for each case, and group 3 is empty in all but the last. An
        // empty group is a problem in itself, so the list is searched for the login message and
        // not expected to be empty.
        const auto problems = Problems(c.quests, {GroupRow(1, true, 0, 7), GroupRow(3, true, 0, 7)});
        std::vector<int> refused;
        // The message is tied to the quest by its id and name, and it points at requires[0] even
        // when the quest has no requirements. Going through the ids in rising order keeps the
        // result comparable with the expected list.
        for (int id : {1, 2})
            if (Has(problems, "(id " + std::to_string(id) + ", \"Quest " + std::to_string(id) + "\").requires[0]: not \"First Day Login\""))
                refused.push_back(id);
        EXPECT_EQ(refused, c.refused) << c.what << "; got:\n" << Join(problems);
    }
}

}  // namespace
}  // namespace gatehold
