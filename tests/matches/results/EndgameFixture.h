#pragma once
// What the results tests share: the screen tests' UI root with the shipped "Endgame" and "Main"
// layouts, a player with 100 coins and the stats a match settles, a rank table the test writes,
// the ads service started, and a script runner whose frames are the fixture's.
#include <limits>
#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/data/UserProperty.h"
#include "matches/results/EndgameView.h"
#include "services/AdsManager.h"
#include "tests/app/UiScreenFixture.h"
#include "tests/services/ads/AdsStandIn.h"
#include "tests/app/UiScriptRun.h"

namespace gatehold::test {

// One row of the rank table.
struct RankRow {
    int32_t trophy = 0;
    int32_t point = 20;
    int32_t pointStreak = 1;
    float coinWinFactor = 1;
};

class EndgameFixture : public UiScreenFixture {
protected:
    // Rank 1 from 0 trophies (20 points, 1 a streak win), rank 2 from 100 (30 and 2).
    static std::vector<RankRow> TwoRanks() { return {{0, 20, 1, 1}, {100, 30, 2, 1}}; }

    void SetUp() override {
        UiScreenFixture::SetUp();
        WriteDefinitions(R"({
            "currencies": [
                {"id": 11, "name": "Coin", "initialValue": 100, "icon": "UI/Icons/Coin"},
                {"id": 12, "name": "Cash", "icon": "UI/Icons/Cash"}],
            "userData": {"id": 1, "name": "Player", "stats": [
                {"id": 5, "name": "Trophy", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 6, "name": "Max Trophy", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 7, "name": "Rank", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 1}},
                {"id": 8, "name": "Win Streak", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 9, "name": "Last Rank", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 1}},
                {"id": 10, "name": "Win Count", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 13, "name": "Lose Count", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 14, "name": "Kill Count", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 15, "name": "Remove Ads", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}}]}})");
        // The save block is written only beside the assets it is judged against.
        Put(config_ / "GameAssets/BattlePassAsset.json", R"({"seasons": []})");
        WriteRanks(TwoRanks());
        WriteAds(true);
        RegisterLayouts();
        BuildUiRoot();
        UseShippedAdsSettings(config_.Path());
        AdsManager::Ins()->InitAds();
        script.context.stepFrame = [] { Frame(); };
    }

    static void RegisterLayouts() {
        for (const char* view : {"EndgameView", "MainView"})
            RegisterPrefabFile(std::string("UI/Views/") + view, ShippedConfig() / "Prefabs/UI/Views" / (std::string(view) + ".json"));
    }

    // The rank table, with the match's coin tuning.
    void WriteRanks(const std::vector<RankRow>& rows, int32_t coinWin = 30, int32_t coinWinStreak = 10) {
        nlohmann::json table = nlohmann::json::array();
        for (size_t i = 0; i < rows.size(); ++i)
            table.push_back({{"id", i + 1},
                             {"name", "Rank " + std::to_string(i + 1)},
                             {"rank", i + 1},
                             {"trophy", rows[i].trophy},
                             {"point", rows[i].point},
                             {"pointStreak", rows[i].pointStreak},
                             {"coinWinFactor", rows[i].coinWinFactor}});
        const nlohmann::json config = {{"coinWin", coinWin}, {"coinWinStreak", coinWinStreak}, {"rankConfigs", table}};
        Put(config_ / "GameAssets/GameConfig.json", config.dump());
        GameConfig::Reload();
    }

    void WriteAds(bool enabled) {
        Put(config_ / "GameAssets/GlobalConfig.json", std::string(R"({"adsEnabled": )") + (enabled ? "true" : "false") + "}");
        GlobalConfig::Reload();
    }

    // The stats before the match.
    static void SetPlayer(int32_t trophy, int32_t streak, int32_t rank = 1) {
        UserProperty::SetTrophy(StatValue(trophy));
        UserProperty::SetWinStreak(StatValue(streak));
        UserProperty::SetRank(StatValue(rank));
        UserProperty::SetLastRank(StatValue(rank));
    }

    // A fresh showing of the results (the main view first, so that "Endgame" shows anew).
    EndgameView* ShowResults(bool win, int32_t opponentTrophy) {
        views_->Show("Main");
        return dynamic_cast<EndgameView*>(views_->ShowWithParams(EndgameView::kName, {win, opponentTrophy}));
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Frames until the reveal reaches the next button (at most ten seconds).
    static void RevealAll(const EndgameView& view) {
        for (int i = 0; i < 600 && !view.NextShown(); ++i) Frame();
    }
    void Script(const std::string& text) { ASSERT_TRUE(script.Run(text)) << script.error; }

    ScriptRunner script;
};

}  // namespace gatehold::test
