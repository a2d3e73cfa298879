/*
 * Turns a few numbers into the JSON that quest tests load. The builders nest: requirements go into
 * quest rows, key rewards into group rows, and both kinds of row into one asset text. The text is
 * pasted together without escaping, so names must not hold quotes or backslashes, and extra
 * members have to begin with a comma. A test writes its asset first and then asks for the user's
 * quest block, which picks its quests from that asset.
 */
#pragma once
// What the quest tests share: the user-block folders and the clock (seven hours ahead of UTC),
// a root definitions asset with two currencies and the game's eleven quest actions, and a quest
// asset of the test's own built from rows.
#include <string>
#include <vector>

#include "framework/data/UserData.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/UserCurrency.h"
#include "progression/quests/QuestAsset.h"
#include "progression/quests/UserQuest.h"
#include "tests/framework/UserBlockFixture.h"

namespace gatehold::test {

// The action definition ids of the fixture's definitions asset.
inline constexpr int32_t kFirstDayLoginAction = 1;
// These ids repeat the ones in kQuestDefinitions, where 2 is "Play Battle Match", so a change on
// one side has to be made on the other.
inline constexpr int32_t kPlayBattleMatchAction = 2;
inline constexpr int32_t kOpenChestAction = 4;
inline constexpr int32_t kKillCountAction = 5;
inline constexpr int32_t kUseCurrencyAction = 7;
// The currency ids follow the same definitions, and the tests count coins from the initial 100
// given there.
inline constexpr int32_t kQuestCoin = 1;
inline constexpr int32_t kQuestCash = 2;

// Open Chest and Use Currency are the two actions whose first argument has a type; the rest take
// none. The names have to equal those the game raises, since a requirement is checked against its
// definition's name.
inline const char* kQuestDefinitions = R"({
  "currencies": [
    {"id": 1, "name": "Coin", "type": "Soft", "initialValue": 100},
    {"id": 2, "name": "Cash", "type": "Hard", "initialValue": 50}
  ],
  "actions": [
    {"id": 1, "name": "First Day Login", "paramTypes": ["None", "None", "None"]},
    {"id": 2, "name": "Play Battle Match", "paramTypes": ["None", "None", "None"]},
    {"id": 3, "name": "Play Dual Match", "paramTypes": ["None", "None", "None"]},
    {"id": 4, "name": "Open Chest", "paramTypes": ["Chest", "None", "None"]},
    {"id": 5, "name": "Kill Count", "paramTypes": ["None", "None", "None"]},
    {"id": 6, "name": "Watch video ads", "paramTypes": ["None", "None", "None"]},
    {"id": 7, "name": "Use Currency", "paramTypes": ["Currency", "None", "None"]},
    {"id": 8, "name": "Claim the reward in Battle Pass", "paramTypes": ["None", "None", "None"]},
    {"id": 9, "name": "Get trophies", "paramTypes": ["None", "None", "None"]},
    {"id": 10, "name": "Upgrade Monster Card", "paramTypes": ["None", "None", "None"]},
    {"id": 11, "name": "Claim or Purchase Dailly Offer", "paramTypes": ["None", "None", "None"]}
  ]
})";

// One requirement: the action definition (its name copied as authoring does), the first
// argument's constraint and the count.
inline std::string Require(int actionRecordId, int definitionId, const std::string& name, int count,
                           const std::string& p1Type = "None", int p1Content = -1) {
    // The second and third slots are written as None with -1, so a requirement built here can
    // constrain the first argument at most. Left at their defaults, the last two parameters leave
    // that one open too.
    return R"({"action": {"id": )" + std::to_string(actionRecordId) + R"(, "name": ")" + name + R"(", "definitionId": )" +
           std::to_string(definitionId) + R"(, "actionParams": [{"type": ")" + p1Type + R"(", "content": )" +
           std::to_string(p1Content) + R"(}, {"type": "None", "content": -1}, {"type": "None", "content": -1}]}, "count": )" +
           std::to_string(count) + "}";
}

// The minimum equals the maximum, so the bundle grants a fixed number of coins and tests can
// expect an exact balance.
inline std::string CoinBundle(int amount) {
    return R"({"id": 900, "name": "Coins", "currencies": [{"contentId": 1, "amount": {"min": )" + std::to_string(amount) +
           R"(, "max": )" + std::to_string(amount) + "}}]}";
}

// One quest; `extra` holds further members, comma first.
inline std::string QuestRow(int id, int group, const std::string& requirements, const std::string& extra = "") {
    // The name is made from the id, so quest 3 is "Quest 3"; validation messages that quote the
    // name are matched on that form.
    return R"({"id": )" + std::to_string(id) + R"(, "name": "Quest )" + std::to_string(id) + R"(", "groupId": )" +
           std::to_string(group) + R"(, "requires": [)" + requirements + "]" + extra + "}";
}

// A maxQuest of 0 or less sets no limit, so the group then holds all of its quests.
inline std::string GroupRow(int id, bool refresh, int maxQuest, int periodDay, const std::string& extra = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "name": "Group )" + std::to_string(id) +
           R"(", "refreshConfig": {"enabled": )" + (refresh ? "true" : "false") + R"(, "maxQuest": )" +
           std::to_string(maxQuest) + R"(, "periodDay": )" + std::to_string(periodDay) + "}" + extra + "}";
}

inline std::string BattleRequire(int actionRecordId, int count) {
    return Require(actionRecordId, kPlayBattleMatchAction, "Play Battle Match", count);
}

// A group that pays in keys, with its key rewards' JSON (without brackets).
inline std::string KeyGroupRow(int id, const std::string& rewards, int maxQuest = 0) {
    // A key group made here refreshes with a period of one day. An empty rewards text gives an
    // empty list, which is how a key group without key rewards is made.
    return GroupRow(id, true, maxQuest, 1, R"(, "useKeyReward": true, "rewards": [)" + rewards + "]");
}
inline std::string KeyRewardRow(int keys, const std::string& bundle) {
    return R"({"keyRequired": )" + std::to_string(keys) + R"(, "reward": )" + bundle + "}";
}

inline std::string QuestAssetJson(const std::vector<std::string>& quests, const std::vector<std::string>& groups) {
    // The comma goes in front of each row after the first, so one row gets none and an empty list
    // leaves the brackets empty.
    auto join = [](const std::vector<std::string>& rows) {
        std::string text;
        for (const std::string& row : rows) text += (text.empty() ? "" : ",") + row;
        return text;
    };
    return R"({"datas": [)" + join(quests) + R"(], "groups": [)" + join(groups) + "]}";
}

class QuestFixture : public UserBlockFixture {
protected:
    void SetUp() override {
        UserBlockFixture::SetUp();
        // The definitions go in before a test writes its quests, because requirements and rewards
        // refer to the actions and currencies listed there.
        WriteDefinitions(kQuestDefinitions);
    }

    void WriteQuests(const std::string& json) {
        Put(config_ / "GameAssets/QuestAsset.json", json);
        // Without the reload an asset already in memory would stay in use and the file just
        // written would have no effect.
        QuestAsset::Reload();
    }

    // Local wall time on the fixture's day, 2026-03-14, or `days` later.
    static platform::DateTime Local(int hour, int minute, int days = 0) {
        // Hour 0 with days 1 is the midnight that ends the fixture's day, the form in which the
        // tests state refresh times.
        return platform::DateTime(2026, 3, 14, hour, minute, 0, platform::DateTimeKind::Local).AddDays(days);
    }
    void SetLocal(int hour, int minute, int days = 0) { clock_->Set(Local(hour, minute, days)); }

    static std::vector<int32_t> DetailIds(const std::vector<Quest*>& quests) {
        std::vector<int32_t> ids;
        for (const Quest* quest : quests) ids.push_back(quest->DetailId());
        return ids;
    }
    // Reads the first requirement's progress alone, and gives -1 for a null quest or one without
    // requirements, which no real count can be mistaken for.
    static int32_t Progress(const Quest* quest) { return quest && !quest->progresses.empty() ? quest->progresses.front().value : -1; }
};

}  // namespace gatehold::test
