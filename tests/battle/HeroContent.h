/*
 * Builds hero content as JSON, writes it to a folder made for the test and has the item and tuning
 * assets read it from there. HeroJson turns a HeroNumbers into one item detail, and HeroKind
 * describes the columns such a detail may fill. The fixture's SetUp writes the definitions only; a
 * test then calls WriteHeroes, and WriteLevels where it needs level rows, before it makes anything
 * that looks a hero up. Either call may be repeated to replace the content in the middle of a
 * test.
 */
#pragma once
// A temporary config folder holding a small hero content of the test's own: the "Hero" item kind
// with every hero column, the "Rarity" and "TargetType" enumerations, hero details built stat by
// stat, and the battle tuning asset's hero level rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/GameConfig.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/ItemAsset.h"
#include "platform/Application.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/Resources.h"

namespace gatehold::test {

inline nlohmann::json IntStat(const std::string& name, int32_t value) {
    return {{"name", name}, {"value", {{"m_Type", "Int"}, {"m_IntValue", value}}}};
}
// The float travels as its bit pattern in the integer field, so no decimal rounding can creep in:
// 1.0f is written as 1065353216.
inline nlohmann::json FloatStat(const std::string& name, float value) {
    return {{"name", name}, {"value", {{"m_Type", "Float"}, {"m_IntValue", std::bit_cast<int32_t>(value)}}}};
}
inline nlohmann::json TextAttr(const std::string& name, const std::string& text) {
    return {{"name", name}, {"value", {{"type", "String"}, {"text", text}}}};
}
inline nlohmann::json ModelAttr(const std::string& path) {
    return {{"name", "Model"}, {"value", {{"type", "SceneObject"}, {"template", path}}}};
}
// The definitionId ties the value to its enumeration in SetUp: 10 is "Rarity" here and 11 is
// "TargetType" below. The two must stay in step with the ids written there.
inline nlohmann::json RarityValue(const std::string& member) { return {{"id", 9000}, {"name", member}, {"definitionId", 10}}; }
inline nlohmann::json TargetValue(const std::string& member) { return {{"id", 9001}, {"name", member}, {"definitionId", 11}}; }

// The numbers of one hero definition. Every stat is written unless left out by name.
struct HeroNumbers {
    // The fractions are sums of powers of two, which a float holds exactly, so tests can compare
    // derived values with EXPECT_EQ. A step such as 0.1f would bring rounding into those
    // comparisons.
    int32_t baseAttk = 10, classAttk = 4, upAttk = 3;
    float baseASPD = 1.0f, classASPD = 0.25f, upASPD = 0.125f;
    float baseFx = 0.5f, classFx = 0.25f, upFx = 0.0625f;
    float baseFxR = 2.0f, classFxR = 0.5f, upFxR = 0.25f;
    float critChance = 0.125f;
    int32_t heroClass = 1;
    int32_t heal = 60, classHeal = 10, upHeal = 8, waveHeal = 5;
    float speed = 1.5f, speedAdd = 0.25f;
};

// A hero detail of the kind 1 with the given numbers, texts and enumeration values.
inline nlohmann::json HeroJson(int32_t id, const std::string& name, const HeroNumbers& n = {},
                               nlohmann::json enums = nlohmann::json::array({RarityValue("Rare"), TargetValue("Strongest")}),
                               const std::vector<std::string>& leaveOut = {}) {
    nlohmann::json stats = nlohmann::json::array({
        IntStat("Base Attk", n.baseAttk),      IntStat("Class Attk", n.classAttk),   IntStat("Up Attk", n.upAttk),
        FloatStat("Base ASPD", n.baseASPD),    FloatStat("Class ASPD", n.classASPD), FloatStat("Up ASPD", n.upASPD),
        FloatStat("Base Fx", n.baseFx),        FloatStat("Class Fx", n.classFx),     FloatStat("Up Fx", n.upFx),
        FloatStat("Base Fx R", n.baseFxR),     FloatStat("Class Fx R", n.classFxR),  FloatStat("Up Fx R", n.upFxR),
        FloatStat("Crit Chance", n.critChance), IntStat("Class", n.heroClass),       IntStat("Heal", n.heal),
        IntStat("Class Heal", n.classHeal),    IntStat("Up Heal", n.upHeal),         IntStat("Wave Heal", n.waveHeal),
        FloatStat("Speed", n.speed),           FloatStat("Speed Add", n.speedAdd),
    });
    // Texts and paths are built from the hero's name, so a test with two heroes can tell which one
    // a value came from.
    nlohmann::json attributes = nlohmann::json::array({
        TextAttr("Fx Name", name + " fx"), TextAttr("Fx Unit", "%"), TextAttr("FxR Name", name + " fxr"),
        ModelAttr("Battle/Heroes/" + name), TextAttr("Description", name + " text"),
    });
    // Rebuilds a list without the rows named in leaveOut, keeping the order of the rest. The same
    // names are applied to stats and attributes, so a caller need not say which list a key is in.
    auto drop = [&](nlohmann::json& rows) {
        nlohmann::json kept = nlohmann::json::array();
        for (auto& row : rows)
            if (std::find(leaveOut.begin(), leaveOut.end(), row["name"].get<std::string>()) == leaveOut.end())
                kept.push_back(row);
        rows = std::move(kept);
    };
    drop(stats);
    drop(attributes);
    // The definitionId 1 is the id of the kind that HeroKind returns.
    return {{"id", id},
            {"name", name},
            {"definitionId", 1},
            {"icon", "Icons/" + name},
            {"uiTemplate", "UI/Cards/HeroCard"},
            {"stats", std::move(stats)},
            {"attributes", std::move(attributes)},
            {"enums", std::move(enums)}};
}

// The "Hero" kind, its columns as the shipped content has them ("Class" savable).
inline nlohmann::json HeroKind() {
    // Starting from an explicit array matters: a default json value is null.
    nlohmann::json stats = nlohmann::json::array();
    // One counter runs through stats and attributes alike, so the 25 columns get the ids 2001 to
    // 2025 without a clash.
    int32_t id = 2001;
    for (const char* name : {"Base Attk", "Class Attk", "Up Attk", "Class", "Heal", "Class Heal", "Up Heal", "Wave Heal"})
        stats.push_back({{"id", id++}, {"name", name}, {"type", "Int"}, {"savable", std::string(name) == "Class"}});
    for (const char* name : {"Base ASPD", "Class ASPD", "Up ASPD", "Base Fx", "Class Fx", "Up Fx", "Base Fx R", "Class Fx R",
                             "Up Fx R", "Crit Chance", "Speed", "Speed Add"})
        stats.push_back({{"id", id++}, {"name", name}, {"type", "Float"}});
    nlohmann::json attributes = nlohmann::json::array();
    for (const char* name : {"Fx Name", "Fx Unit", "FxR Name", "Description"})
        attributes.push_back({{"id", id++}, {"name", name}, {"type", "String"}});
    attributes.push_back({{"id", id++}, {"name", "Model"}, {"type", "SceneObject"}});
    return {{"id", 1}, {"name", "Hero"}, {"stats", stats}, {"attributes", attributes}, {"enumDefinitionIds", {10, 11}}};
}

// Base fixture for tests that read heroes. A subclass with its own SetUp has to call this one
// first, since the writers below need the GameAssets folder it makes and the assets need the roots
// it sets.
class HeroContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An output stream does not create missing folders, so GameAssets has to exist before the
        // first Write.
        std::filesystem::create_directories(config_ / "GameAssets");
        std::filesystem::copy_file(std::filesystem::path(GATEHOLD_CONFIG_DIR) / "Security.json", config_ / "Security.json");
        // The roots are set through static calls and no TearDown puts them back, so a test outside
        // this fixture has to set the root it wants.
        platform::Resources::SetConfigRoot(config_.Path().string());
        platform::Application::SetPersistentDataPath(data_.Path().string());
        // The lists begin with "Common" and "Front", the members that heroes without a usable
        // enumeration value are expected to read as.
        Write("GameDefinitionAsset",
              {{"enums",
                {{{"id", 10}, {"name", "Rarity"}, {"stringList", {"Common", "Rare", "Unique", "Legend"}}},
                 {{"id", 11}, {"name", "TargetType"}, {"stringList", {"Front", "Random", "Strongest", "None", "Trap"}}}}},
               {"items", {HeroKind()}}});
    }

    void Write(const std::string& type, const nlohmann::json& content) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, in time for a Reload on the next line. An existing file is overwritten whole.
        std::ofstream(config_ / ("GameAssets/" + type + ".json")) << content.dump();
    }
    // The item asset, read again from the details given.
    // A list, not a json: a braced single detail would be taken for the detail itself.
    void WriteHeroes(const std::vector<nlohmann::json>& details) {
        Write("ItemAsset", {{"items", nlohmann::json(details)}});
        // Reload has to follow the write; before it, the asset would be read from the previous
        // details.
        ItemAsset::Reload();
    }
    // Throws instead of returning null, so a wrong id ends the test with a message and callers can
    // use the reference at once.
    const ItemDetail& Find(int32_t id) {
        const ItemDetail* detail = ItemAsset::Ins() ? ItemAsset::Ins()->Find(id) : nullptr;
        if (!detail) throw std::runtime_error("no detail " + std::to_string(id));
        return *detail;
    }
    // The battle tuning asset with one hero level row per (level, cost).
    void WriteLevels(const std::vector<std::pair<int32_t, int32_t>>& rows) {
        nlohmann::json levels = nlohmann::json::array();
        // Rows are written in the order given, neither sorted nor checked, so that tests can try
        // tables out of order.
        for (auto [level, cost] : rows) levels.push_back({{"level", level}, {"cost", cost}});
        Write("GameConfig", {{"heroLevels", levels}});
        GameConfig::Reload();
    }

    // The test framework builds a new fixture object for each test, so the folders are not shared
    // between tests.
    TempFolder config_;
    TempFolder data_;
};

}  // namespace gatehold::test
