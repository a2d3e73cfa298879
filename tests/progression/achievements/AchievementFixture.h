/*
 * Builds achievement JSON from small string helpers and puts it where the asset loader reads it.
 * Requirement and Currencies make fragments, AchievementRow wraps them into a row, RoadRows makes
 * a run of rows, and AchievementAssetJson joins rows and groups into the document that
 * WriteAchievements stores and reloads. The fixture writes the definitions during set-up, so the
 * stats and currencies that the rows refer to are on disk before a test begins.
 */
#pragma once
// What the achievement tests share: the user-block folders, a root definitions asset with two
// currencies and the stats "Trophy", "Max Trophy", "Vip" and "Win Count", and an achievement asset of the
// test's own built from rows.
#include <string>
#include <vector>

#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/UserCurrency.h"
#include "progression/CurrencyFacade.h"
#include "progression/achievements/AchievementAsset.h"
#include "progression/achievements/UserAchievement.h"
#include "tests/framework/UserBlockFixture.h"

namespace gatehold::test {

// These ids must match the "stats" entries of kAchievementDefinitions below; changing one side
// alone leaves the tests setting a stat that is not defined.
inline constexpr int32_t kTrophyStat = 1005;
inline constexpr int32_t kVipStat = 1002;
inline constexpr int32_t kWinStat = 1010;

// Coins start at 100 and cash at 0, so one normal claim gives 200 coins and one VIP claim gives 5
// cash. The tests write these totals out as numbers.
inline const char* kAchievementDefinitions = R"({
  "currencies": [
    {"id": 1, "name": "Coin", "type": "Soft", "initialValue": 100},
    {"id": 2, "name": "Cash", "type": "Hard", "initialValue": 0}
  ],
  "userData": {"id": 1, "name": "Player", "stats": [
    {"id": 1002, "name": "Vip", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
    {"id": 1005, "name": "Trophy", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
    {"id": 1008, "name": "Max Trophy", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
    {"id": 1010, "name": "Win Count", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}}
  ]}
})";

inline std::string Requirement(int32_t stat, int32_t value) {
    return R"({"statId": )" + std::to_string(stat) + R"(, "value": )" + std::to_string(value) + "}";
}

// A bundle of `amount` of currency 1 (coins) or 2 (cash).
inline std::string Currencies(int32_t currency, int32_t amount) {
    // Minimum and maximum are the same amount, which leaves a single possible payout and lets
    // tests compare balances exactly.
    return R"({"id": 900, "name": "Bundle", "currencies": [{"contentId": )" + std::to_string(currency) +
           R"(, "amount": {"min": )" + std::to_string(amount) + R"(, "max": )" + std::to_string(amount) + "}}]}";
}

// One achievement paying 100 coins, or 5 cash to a VIP player.
inline std::string AchievementRow(int32_t id, int32_t group, const std::vector<std::string>& requirements,
                                  bool removeOnClaimed = false) {
    std::string list;
    for (const std::string& r : requirements) list += (list.empty() ? "" : ",") + r;
    return R"({"id": )" + std::to_string(id) + R"(, "name": "Achievement )" + std::to_string(id) + R"(", "groupId": )" +
           std::to_string(group) + R"(, "removeOnClaimed": )" + (removeOnClaimed ? "true" : "false") + R"(, "reward": )" +
           Currencies(1, 100) + R"(, "vipReward": )" + Currencies(2, 5) + R"(, "requires": [)" + list + "]}";
}

// A road of trophy thresholds, achievements 1, 2, ... in group `group`.
inline std::vector<std::string> RoadRows(const std::vector<int32_t>& thresholds, int32_t group = 1) {
    std::vector<std::string> rows;
    // The id is the index plus one: {200, 300} gives achievement 1 at 200 and achievement 2 at
    // 300. Rows added by hand need ids above the number of thresholds.
    for (size_t i = 0; i < thresholds.size(); ++i)
        rows.push_back(AchievementRow(static_cast<int32_t>(i) + 1, group, {Requirement(kTrophyStat, thresholds[i])}));
    return rows;
}

// The group list defaults to group 1, so a test with rows in another group has to pass its groups
// as well, such as {1, 2}.
inline std::string AchievementAssetJson(const std::vector<std::string>& rows, const std::vector<int32_t>& groups = {1}) {
    std::string datas;
    for (const std::string& row : rows) datas += (datas.empty() ? "" : ",") + row;
    std::string list;
    // The explicit std::string is needed because the conditional before it yields a char pointer,
    // and two pointers cannot be added.
    for (int32_t group : groups)
        list += (list.empty() ? "" : ",") + std::string(R"({"id": )") + std::to_string(group) + R"(, "name": "Group )" +
                std::to_string(group) + R"("})";
    return R"({"datas": [)" + datas + R"(], "groups": [)" + list + "]}";
}

class AchievementFixture : public UserBlockFixture {
protected:
    void SetUp() override {
        UserBlockFixture::SetUp();
        WriteDefinitions(kAchievementDefinitions);
    }

    // Reloads the asset but does not touch the user block. Tests that change the rows under an
    // existing block call Wipe or Restart before they take the block again.
    void WriteAchievements(const std::string& json) {
        Put(config_ / "GameAssets/AchievementAsset.json", json);
        AchievementAsset::Reload();
    }

    static void SetStat(int32_t stat, int32_t value) { UserData::SetStatValue(stat, StatValue(value)); }
    // Gives -1 when the block or the currency is missing, so a failed look-up cannot pass for an
    // empty balance of 0.
    static double Balance(const char* currency) {
        UserCurrency* block = UserCurrency::Ins();
        const Currency* record = block ? block->Get(currency) : nullptr;
        return record ? record->Value() : -1;
    }
    // Keeps the order of the input, so comparing the result checks the order of the list as well
    // as its content.
    static std::vector<int32_t> DetailIds(const std::vector<Achievement*>& achievements) {
        std::vector<int32_t> ids;
        for (const Achievement* achievement : achievements) ids.push_back(achievement->DetailId());
        return ids;
    }
};

}  // namespace gatehold::test
