#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "tests/app/ProgramRunner.h"
#include "platform/FileSystem.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/Resources.h"
#include "tests/app/ContentCopy.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::Gatehold;

TEST(ContentCommandTest, TheShippedContentIsClean) {
    auto r = Gatehold({"content", "check"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("GameAssets/TimerSetting: ok"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("content ok"), std::string::npos);
}

TEST(ContentCommandTest, ABrokenCopyFailsNamingFileRecordAndField) {
    test::ShippedContentCopy copy;
    test::Put(copy / "GameAssets/TimerSetting.json",
              R"({"timers":[{"id":1,"name":"A","duration":10},{"id":2,"name":"B","duration":"long"}]})");
    auto r = copy.Check();
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("GameAssets/TimerSetting: broken"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("GameAssets/TimerSetting.json.timers[1].duration"), std::string::npos) << r.err;
    fs::remove(copy / "Security.json");
    auto noSecurity = copy.Check();
    EXPECT_EQ(noSecurity.code, 1);
    EXPECT_NE(noSecurity.err.find("Security.json"), std::string::npos);
}

TEST(ContentCommandTest, TheCheckRefusesWhatTheGamesOwnLoadRefusesAndNamesTheFileOfEveryJsonError) {
    test::ShippedContentCopy copy;
    test::Put(copy / "GameAssets/TimerSetting.json",
              R"({"timers":[{"id":1,"name":"A","duration":10},{"id":1,"name":"B","duration":-5}]})");
    auto timers = copy.Check();
    EXPECT_EQ(timers.code, 1);
    EXPECT_NE(timers.out.find("GameAssets/TimerSetting: broken"), std::string::npos) << timers.out;
    EXPECT_NE(timers.err.find("timers[1] \"B\": id 1 is already used by an earlier row"), std::string::npos)
        << timers.err;
    EXPECT_NE(timers.err.find("timers[1] \"B\": duration -5 is negative"), std::string::npos) << timers.err;

    test::ShippedContentCopy huge;
    test::Put(huge / "GameAssets/GameConfig.json", R"({"deskSize": 1e400})");
    auto number = huge.Check();
    EXPECT_EQ(number.code, 1);
    EXPECT_NE(number.err.find("error: GameAssets/GameConfig.json: not valid JSON"), std::string::npos) << number.err;
    EXPECT_NE(number.err.find("\n1 problem in the content"), std::string::npos) << number.err;
}

TEST(ContentCommandTest, OneMistypedFieldIsOneProblemNotItsKnockOnEffects) {
    test::ShippedContentCopy copy;
    copy.Edit("GameDefinitionAsset", [](json& root) { root["items"][0]["id"] = "one"; });
    auto r = copy.Check();
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("error: GameAssets/GameDefinitionAsset.json.items[0].id: expected a whole number"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("1 problem in the content"), std::string::npos) << r.err;
    for (const char* asset :
         {"ItemAsset", "GameSettingAsset", "ChestAsset", "BattlePassAsset", "IAPPackageAsset", "GameConfig"})
        EXPECT_NE(r.out.find(std::string("GameAssets/") + asset +
                             ": not checked (it refers to GameAssets/GameDefinitionAsset, which did not load)"),
                  std::string::npos)
            << asset << "\n" << r.out;
    EXPECT_NE(r.out.find("GameAssets/TimerSetting: ok"), std::string::npos) << r.out;
}

TEST(ContentCommandTest, EveryReadErrorOfAFileIsOneProblemWhileTheGamesLoadStillStopsAtTheFirst) {
    const auto mistypedNumber = [](json& c) { c["bossConfigs"][1]["speed"] = "fast"; };
    const auto unknownMember = [](json& c) { c["deskSise"] = 3; };
    const auto nestedElement = [](json& c) { c["pvpMode"]["waves"][0]["mobGroups"][0] = "many"; };
    const std::string speed = "GameAssets/GameConfig.json.bossConfigs[1].speed: expected a number";
    const std::string desk = "GameAssets/GameConfig.json.deskSise: unknown member";
    const std::string group = "GameAssets/GameConfig.json.pvpMode.waves[0].mobGroups[0]: expected an object";
    struct Case {
        std::vector<std::function<void(json&)>> mistakes;
        std::vector<std::string> errors;  // in the order the check gives them
        const char* total;
    };
    const Case cases[] = {
        {{unknownMember}, {desk}, "1 problem in the content"},
        {{unknownMember, mistypedNumber}, {speed, desk}, "2 problems in the content"},
        {{mistypedNumber, unknownMember, nestedElement}, {group, speed, desk}, "3 problems in the content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        test::ShippedContentCopy copy;
        copy.Edit("GameConfig", [&](json& config) {
            for (const auto& mistake : c.mistakes) mistake(config);
        });
        auto r = copy.Check();
        EXPECT_EQ(r.code, 1);
        std::vector<std::string> errors;
        std::istringstream lines(r.err);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("error: ", 0) == 0) errors.push_back(line.substr(7));
        EXPECT_EQ(errors, c.errors) << r.err;
        EXPECT_NE(r.err.find(c.total), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("GameAssets/GameConfig: broken, not checked (read errors)\n"), std::string::npos) << r.out;

        platform::Resources::SetConfigRoot(copy.Path().string());
        GameConfig::Reload();
        EXPECT_EQ(GameConfig::Ins(), nullptr);
        EXPECT_EQ(GameConfig::LastFailure(), c.errors.front());
    }
}

TEST(ContentCommandTest, TheShippedHeroesCoverEveryBulletKindEffectTargetTypeAndAbility) {
    const fs::path root = platform::Resources::ConfigRoot();
    const auto definitionsText = platform::FileSystem::ReadFile(root / "GameAssets/GameDefinitionAsset.json");
    const auto itemsText = platform::FileSystem::ReadFile(root / "GameAssets/ItemAsset.json");
    ASSERT_TRUE(definitionsText && itemsText);
    const json definitions = json::parse(*definitionsText);
    const json items = json::parse(*itemsText);
    const std::vector<std::pair<std::string, std::vector<std::string>>> enumerations{
        {"BulletKind", {"Missile", "Beam", "Laser", "Crossbow"}},
        {"BulletEffect",
         {"None", "ArmorCrack", "DamageChain", "Death", "Infect", "Nuclear", "Poison", "Slow", "Splash", "Teleport"}},
        {"TargetType", {"Front", "Random", "Strongest", "None", "Trap"}},
        {"Ability",
         {"None", "ASPDBuff", "CritChanceBuff", "GoldMiner", "LandminePlaceMine", "ThornThrowTrap", "TransformSpeed",
          "NuclearStarUp", "ObstacleInstall", "StackDamage", "TransformAttack"}},
    };

    std::map<int, std::string> enumById;
    for (const json& e : definitions["enums"]) enumById[e["id"].get<int>()] = e["name"].get<std::string>();
    const json* heroKind = nullptr;
    for (const json& kind : definitions["items"])
        if (kind["name"] == "Hero") heroKind = &kind;
    ASSERT_NE(heroKind, nullptr);
    for (const auto& [name, members] : enumerations) {
        const json* enumeration = nullptr;
        for (const json& e : definitions["enums"])
            if (e["name"] == name) enumeration = &e;
        ASSERT_NE(enumeration, nullptr) << name;
        EXPECT_EQ((*enumeration)["stringList"].get<std::vector<std::string>>(), members) << name;
        const auto columns = (*heroKind)["enumDefinitionIds"].get<std::vector<int>>();
        EXPECT_NE(std::find(columns.begin(), columns.end(), (*enumeration)["id"].get<int>()), columns.end())
            << name << " is not a column of the Hero kind";
    }

    // Heroes per enumeration and member; every hero holds exactly one value of each.
    std::map<std::string, std::map<std::string, int>> heroes;
    int heroCount = 0;
    for (const json& item : items["items"]) {
        if (item["definitionId"] != (*heroKind)["id"]) continue;
        ++heroCount;
        std::map<std::string, int> values;
        for (const json& value : item["enums"]) {
            const std::string& enumName = enumById[value["definitionId"].get<int>()];
            ++values[enumName];
            ++heroes[enumName][value["name"].get<std::string>()];
        }
        for (const auto& [name, members] : enumerations) EXPECT_EQ(values[name], 1) << item["name"] << " " << name;
    }
    EXPECT_EQ(heroCount, 14);
    for (const auto& [name, members] : enumerations)
        for (const std::string& member : members)
            EXPECT_GE(heroes[name][member], 1) << "no hero has " << name << " " << member;

    // The content check's counts line gives the same numbers, members in the enumeration's order.
    auto r = Gatehold({"content", "check"});
    EXPECT_NE(r.out.find("14 heroes: Rarity "), std::string::npos) << r.out;
    for (const auto& [name, members] : enumerations) {
        std::string expected = name;
        for (size_t m = 0; m < members.size(); ++m)
            expected += (m == 0 ? " " : ", ") + members[m] + " " + std::to_string(heroes[name][members[m]]);
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    }
}


TEST(ContentCommandTest, ABrokenWaveOrBossRowFailsNamingFileRowAndField) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> breakIt;
        const char* expected;
    };
    const Case cases[] = {
        {"a wave without mob groups", [](nlohmann::json& c) { c["pvpMode"]["waves"][0]["mobGroups"] = nlohmann::json::array(); },
         "pvpMode.waves[0]"},
        {"wrap-around past the waves", [](nlohmann::json& c) { c["pvpMode"]["fakeWaveFromIdx"] = 999; }, "fakeWaveFromIdx"},
        {"a boss that cannot walk", [](nlohmann::json& c) { c["bossConfigs"][1]["speed"] = 0; }, "bossConfigs[1]"},
        {"no boss for the roulette", [](nlohmann::json& c) { c["bossConfigs"] = nlohmann::json::array(); }, "bossConfigs"},
    };
    for (const auto& c : cases) {
        test::ShippedContentCopy copy;
        copy.Edit("GameConfig", c.breakIt);
        auto r = copy.Check();
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_NE(r.err.find("GameAssets/GameConfig.json"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.what << ": " << r.err;
    }
}

}  // namespace
}  // namespace gatehold::app

namespace gatehold::app {
namespace {

// A hero's bullet kind is its templates: the check holds the hero row's "BulletKind" to what its
// model and bullet do, and refuses models a match could not use.
// The check of a copy of the shipped content whose prefab `file` (under Prefabs/) is edited.
test::ProgramResult CheckWithPrefab(const char* file, const std::function<void(nlohmann::json&)>& edit) {
    test::ShippedContentCopy copy;
    const fs::path path = copy.Path() / "Prefabs" / (std::string(file) + ".json");
    json prefab = json::parse(platform::FileSystem::ReadFile(path).value());
    edit(prefab);
    test::Put(path, prefab.dump(1));
    return copy.Check();
}

TEST(ContentCommandTest, EachHerosBulletKindIsWhatItsTemplatesMake) {
    struct Case {
        const char* name;
        const char* file;  // under Prefabs/
        std::function<void(nlohmann::json&)> edit;
        const char* error;
    };
    const std::vector<Case> cases{
        {"a missile bullet turned into a laser", "Battle/Bullets/EmberAcolyte",
         [](nlohmann::json& j) { j["components"][0]["bulletType"] = "Lazer"; },
         "ItemAsset.json: hero 101 \"Ember Acolyte\": BulletKind is Missile but its templates make a Laser"},
        {"a crossbow hero firing a plain bullet", "Battle/Bullets/TinCrossbowman",
         [](nlohmann::json& j) {
             j["components"][0]["type"] = "Bullet";
             j["components"][0].erase("vfxNormal");
             j["components"][0].erase("vfxCrititcal");
         },
         "ItemAsset.json: hero 104 \"Tin Crossbowman\": its model and bullet disagree: a crossbow needs a CrossbowHero firing a missile "
         "CrossBowBullet"},
        {"a beam without its line", "Battle/Bullets/FrostWarden",
         [](nlohmann::json& j) { j["components"][0].erase("beamFxTemplate"); },
         "ItemAsset.json: hero 102 \"Frost Warden\": its beam bullet \"Battle/Bullets/FrostWarden\" has no line, so it would never hit"},
        {"a model without a controller", "Battle/Heroes/StormCaller",
         [](nlohmann::json& j) { j["components"].erase(0); },
         "ItemAsset.json: hero 105 \"Storm Caller\": its model \"Battle/Heroes/StormCaller\" is not a prefab with a HeroController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = CheckWithPrefab(c.file, c.edit);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(std::string("error: ") + c.error + "\n"), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("Prefabs/Battle/Heroes: broken"), std::string::npos) << r.out;
    }
}

TEST(ContentCommandTest, EachHerosEffectAndAbilityAreWhatItsRowSaysWithEveryValueTheyNeed) {
    struct Case {
        const char* name;
        const char* file;  // under Prefabs/
        std::function<void(nlohmann::json&)> edit;
        const char* error;
    };
    auto component = [](nlohmann::json& j, const char* type) -> nlohmann::json& {
        for (auto& c : j["components"])
            if (c["type"] == type) return c;
        throw std::runtime_error(std::string("no ") + type);
    };
    const std::vector<Case> cases{
        {"a poison bullet without its effect", "Battle/Bullets/EmberAcolyte",
         [](nlohmann::json& j) { j["components"].erase(1); },
         "ItemAsset.json: hero 101 \"Ember Acolyte\": BulletEffect is Poison but its bullet carries None"},
        {"too few chain percentages for the jumps", "Battle/Bullets/StormCaller",
         [&](nlohmann::json& j) { component(j, "BulletDamageChain")["damageChainPercents"] = {0.5}; },
         "ItemAsset.json: hero 105 \"Storm Caller\": its effect value asks for "},
        {"a poison naming a frost", "Battle/Bullets/EmberAcolyte",
         [&](nlohmann::json& j) { component(j, "BulletPoison")["poisonTemplate"] = "Battle/Effects/Frost"; },
         "ItemAsset.json: hero 101 \"Ember Acolyte\": poisonTemplate \"Battle/Effects/Frost\" is not a prefab with a Poison"},
        {"a gold miner without its clock", "Battle/Heroes/AshAlchemist",
         [](nlohmann::json& j) {
             nlohmann::json kept = nlohmann::json::array();
             for (auto& c : j["components"])
                 if (c["type"] != "TickInterval") kept.push_back(c);
             j["components"] = kept;
         },
         "ItemAsset.json: hero 109 \"Ash Alchemist\": its clock ability has no TickInterval on its model"},
        {"a mine layer capped at 0", "Battle/Heroes/TideSovereign",
         [&](nlohmann::json& j) { component(j, "LandminePlaceMine")["maxLiveMines"] = 0; },
         "ItemAsset.json: hero 114 \"Tide Sovereign\": maxLiveMines is below 1, so no mine is ever laid"},
        {"an ability the row does not name", "Battle/Heroes/EmberAcolyte",
         [](nlohmann::json& j) { j["components"].push_back({{"type", "StackDamage"}}); },
         "ItemAsset.json: hero 101 \"Ember Acolyte\": Ability is None but its model carries StackDamage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = CheckWithPrefab(c.file, c.edit);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(std::string("error: ") + c.error), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("Prefabs/Battle/Effects: broken"), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace gatehold::app
