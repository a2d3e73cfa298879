#pragma once
// What the quest screen tests share: the shipped quest dialogs and cells on the UI root, a
// player with coins (id 1) and cash (id 2), and a quest asset of three daily gifts (group 1,
// days 1 to 3) and three daily quests paying keys (group 2: 5, 10 and 20 keys for 1, 2 and 3
// PVP matches, and 5 keys for 3 videos watched) with key rewards at 10, 20 and 40 keys. Ads are on, the rewarded video pays.
#include <filesystem>
#include <string>

#include "framework/boot/GlobalConfig.h"
#include "framework/data/UserSaveData.h"
#include "platform/services/AdNetwork.h"
#include "progression/CurrencyFacade.h"
#include "progression/quests/UserQuest.h"
#include "services/AdsManager.h"
#include "tests/app/ShippedDialogFixture.h"
#include "tests/app/UiScreenFixture.h"
#include "tests/progression/quests/QuestFixture.h"
#include "tests/services/ads/AdsStandIn.h"

namespace gatehold::test {

inline constexpr int32_t kWatchVideoAdsAction = 6;

inline std::string LoginRequire(int actionRecordId, int day) {
    return Require(actionRecordId, kFirstDayLoginAction, "First Day Login", day);
}
inline std::string Bundle(int id, int currency, int amount) {
    return R"({"id": )" + std::to_string(id) + R"(, "name": "Gift", "currencies": [{"contentId": )" + std::to_string(currency) +
           R"(, "amount": {"min": )" + std::to_string(amount) + R"(, "max": )" + std::to_string(amount) + "}}]}";
}

class QuestScreenFixture : public ShippedDialogFixture<UiScreenFixture> {
protected:
    void SetUp() override {
        ShippedDialogFixture::SetUp();
        // The save block is written only once every asset it is judged against has loaded.
        std::filesystem::copy_file(ShippedConfig() / "GameAssets/BattlePassAsset.json", config_ / "GameAssets/BattlePassAsset.json");
        clock_->Set(platform::DateTime(2026, 3, 14, 10, 0, 0, platform::DateTimeKind::Local));
        WriteDefinitions(std::string(kQuestDefinitions));
        Put(config_ / "GameAssets/QuestAsset.json",
            QuestAssetJson({QuestRow(101, 1, LoginRequire(1, 1), R"(, "reward": )" + Bundle(1010, 1, 100)),
                            QuestRow(102, 1, LoginRequire(2, 2), R"(, "reward": )" + Bundle(1020, 2, 5)),
                            QuestRow(103, 1, LoginRequire(3, 3), R"(, "reward": )" + Bundle(1030, 1, 200)),
                            QuestRow(201, 2, BattleRequire(11, 1), R"(, "keyEarn": 5, "useKeyReward": true)"),
                            QuestRow(202, 2, BattleRequire(12, 2), R"(, "keyEarn": 10, "useKeyReward": true)"),
                            QuestRow(203, 2, BattleRequire(13, 3), R"(, "keyEarn": 20, "useKeyReward": true)"),
                            QuestRow(204, 2, Require(14, kWatchVideoAdsAction, "Watch video ads", 3), R"(, "keyEarn": 5, "useKeyReward": true)")},
                           {GroupRow(1, true, 0, 7),
                            KeyGroupRow(2, KeyRewardRow(10, Bundle(2001, 1, 50)) + "," + KeyRewardRow(20, Bundle(2002, 1, 200)) + "," +
                                               KeyRewardRow(40, Bundle(2003, 2, 10)))}));
        QuestAsset::Reload();
        SetAds(true);
        RegisterShippedDialogs({"DailyGiftDialog", "DailyQuestDialog", "QuestRewardInfoDialog"});
        for (const char* cell : {"QuestCell", "DailyGiftCell", "KeyRewardCell", "RewardCell"})
            RegisterPrefabFile(std::string("UI/Quests/") + cell, ShippedConfig() / "Prefabs/UI/Quests" / (std::string(cell) + ".json"));
        BuildUiRoot();
        UseShippedAdsSettings(config_.Path());
        AdsManager::Ins()->InitAds();
        platform::AdNetwork::SetRewardedOutcome(platform::RewardedOutcome::Rewarded);
        ASSERT_NE(UserQuest::Ins(), nullptr);
    }

    void SetAds(bool on) {
        Put(config_ / "GameAssets/GlobalConfig.json", std::string(R"({"adsEnabled": )") + (on ? "true" : "false") + "}");
        GlobalConfig::Reload();
    }
    static Quest* FindQuest(int32_t id) { return UserQuest::Ins()->FindQuest(id); }
    static QuestGroup* Group(int32_t id) { return UserQuest::Ins()->FindQuestGroup(id); }
    static void Logins(int32_t days) { UserQuest::DoAction(GameActions::FirstDayLogin(), days); }
    static void Matches(int32_t matches) { UserQuest::DoAction(GameActions::PlayBattleMatch(), matches); }
    const std::string& LastDump() const { return script.context.dumps.back(); }
    std::string Dump() {
        Script("dump\n");
        return LastDump();
    }
    static bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

}  // namespace gatehold::test
