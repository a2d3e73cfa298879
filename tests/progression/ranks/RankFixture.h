#pragma once
// What the rank widget tests share: the screen tests' UI root with the shipped rank layouts (the
// rank update dialog, the ladder, the player card), the "Trophy", "Rank" and "Last Rank" stats
// and the "Player Name" attribute, and a rank table of three rows from 100 trophies: "Pebble 1-1"
// at 100, "Pebble 1-2" at 200 and "Crown 10-12" at 400 (ranks 1 to 3).
#include <string>

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/app/UiScreenFixture.h"
#include "tests/app/UiScriptRun.h"
#include "tests/support/Capture.h"

namespace gatehold::test {

inline constexpr const char* kRankRows = R"(
    {"id": 1, "name": "Pebble 1-1", "rank": 1, "trophy": 100, "icon": "Icons/Ranks/Pebble1_1"},
    {"id": 2, "name": "Pebble 1-2", "rank": 2, "trophy": 200, "icon": "Icons/Ranks/Pebble1_2"},
    {"id": 3, "name": "Crown 10-12", "rank": 3, "trophy": 400, "icon": "Icons/Ranks/Crown10_12"})";

class RankFixture : public UiScreenFixture {
protected:
    void SetUp() override {
        UiScreenFixture::SetUp();
        WriteDefinitions(R"({"userData": {"id": 1, "name": "Player",
            "stats": [
                {"id": 5, "name": "Trophy", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 7, "name": "Rank", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 1}},
                {"id": 9, "name": "Last Rank", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 1}}],
            "attributes": [
                {"id": 11, "name": "Player Name", "type": "String", "initValue": {"type": "String", "text": ""}}]}})");
        WriteRanks(kRankRows);
        for (const char* layout : {"Dialogs/RankUpdateDialog", "Ranks/RankLadder", "Ranks/PlayerInfo"})
            RegisterPrefabFile(std::string("UI/") + layout, ShippedConfig() / "Prefabs/UI" / (std::string(layout) + ".json"));
        BuildUiRoot();
        script.context.stepFrame = [] { Frame(); };
    }

    // `rows`: the rank table's rows as JSON, without brackets.
    void WriteRanks(const std::string& rows) {
        Put(config_ / "GameAssets/GameConfig.json", R"({"rankConfigs": [)" + rows + "]}");
        GameConfig::Reload();
    }
    static void SetTrophy(int32_t trophies) { UserProperty::SetTrophy(StatValue(trophies)); }

    // A shipped widget layout built on the screen, under the UI root; every path of it names a
    // part (a wrong one is logged).
    static platform::GameObject* Place(const std::string& layout) {
        LogRecorder log;
        platform::GameObject* built = platform::Resources::Instantiate("UI/Ranks/" + layout, platform::Engine::FindGameObject("UI"));
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "") + log.Count(platform::LogLevel::Warning, ""), 0)
            << log.lines.front().second;
        return built;
    }
    // The frames of `seconds` of real time, at 1/60 s each.
    static void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
    }

    void Script(const std::string& text) { ASSERT_TRUE(script.Run(text)) << script.error; }
    const std::string& LastDump() const { return script.context.dumps.back(); }

    ScriptRunner script;
};

}  // namespace gatehold::test
