/*
 * Runs the content check and compares its exit code, error lines and report lines with what a
 * given state of the content should produce. The shipped content must pass; most other tests break
 * a copy of it and expect exit code 1, an error naming the place, and a report line that says
 * broken. The table-driven tests make a fresh copy for every case, so one edit never adds to
 * another. Edits reach into the JSON by index and expected messages quote ids, names and limits,
 * so a change to the shipped content can require a matching change here.
 */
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
    // Results come on two streams: the per-asset report and the closing verdict are read from
    // `out`, the problems from `err`. Both are printed on failure because either may explain a bad
    // exit code.
    auto r = Gatehold({"content", "check"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("GameAssets/TimerSetting: ok"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("content ok"), std::string::npos);
}

TEST(ContentCommandTest, ABrokenCopyFailsNamingFileRecordAndField) {
    test::ShippedContentCopy copy;
    // Only the second row is wrong: its duration is a string. Rows are counted from 0 in messages,
    // so the timer with id 2 is expected as timers[1].
    test::Put(copy / "GameAssets/TimerSetting.json",
              R"({"timers":[{"id":1,"name":"A","duration":10},{"id":2,"name":"B","duration":"long"}]})");
    auto r = copy.Check();
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("GameAssets/TimerSetting: broken"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("GameAssets/TimerSetting.json.timers[1].duration"), std::string::npos) << r.err;
    // The timer file is still broken in this copy, so the exit code would be 1 either way; the
    // error text is what ties this run to the removed file.
    fs::remove(copy / "Security.json");
    auto noSecurity = copy.Check();
    EXPECT_EQ(noSecurity.code, 1);
    EXPECT_NE(noSecurity.err.find("Security.json"), std::string::npos);
}

TEST(ContentCommandTest, TheCheckRefusesWhatTheGamesOwnLoadRefusesAndNamesTheFileOfEveryJsonError) {
    test::ShippedContentCopy copy;
    // Here every field has the right type, so the file reads, and the row fails on its values
    // instead. Row 1 repeats id 1 and has a negative duration; both errors are expected, so the
    // check must not stop at a row's first problem.
    test::Put(copy / "GameAssets/TimerSetting.json",
              R"({"timers":[{"id":1,"name":"A","duration":10},{"id":1,"name":"B","duration":-5}]})");
    auto timers = copy.Check();
    EXPECT_EQ(timers.code, 1);
    EXPECT_NE(timers.out.find("GameAssets/TimerSetting: broken"), std::string::npos) << timers.out;
    EXPECT_NE(timers.err.find("timers[1] \"B\": id 1 is already used by an earlier row"), std::string::npos)
        << timers.err;
    EXPECT_NE(timers.err.find("timers[1] \"B\": duration -5 is negative"), std::string::npos) << timers.err;

    test::ShippedContentCopy huge;
    // 1e400 follows the JSON grammar but exceeds what a double can hold (about 1.8e308), and the
    // JSON library reports that as a range error, not a syntax error. The check must still turn it
    // into a message that names the file.
    test::Put(huge / "GameAssets/GameConfig.json", R"({"deskSize": 1e400})");
    auto number = huge.Check();
    EXPECT_EQ(number.code, 1);
    EXPECT_NE(number.err.find("error: GameAssets/GameConfig.json: not valid JSON"), std::string::npos) << number.err;
    // The leading newline pins the total to the start of its own line.
    EXPECT_NE(number.err.find("\n1 problem in the content"), std::string::npos) << number.err;
}

TEST(ContentCommandTest, OneMistypedFieldIsOneProblemNotItsKnockOnEffects) {
    test::ShippedContentCopy copy;
    // Turning one id into a string makes the whole definition asset fail to load, and other assets
    // refer to it. The total must stay at 1: those assets are reported as not checked instead of
    // each adding errors about definitions that are missing.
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
    // The timers do not depend on the definitions, so they are still checked and reported ok.
    EXPECT_NE(r.out.find("GameAssets/TimerSetting: ok"), std::string::npos) << r.out;
}

TEST(ContentCommandTest, EveryReadErrorOfAFileIsOneProblemWhileTheGamesLoadStillStopsAtTheFirst) {
    // The three mistakes are of different kinds: a value of the wrong type, a member name the
    // reader does not know, and a wrong element deep inside nested arrays.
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
    // The expected order does not follow the order of the edits. In the second case the unknown
    // member is put in first and the mistyped number second, yet the list is speed, then desk; in
    // the third the nested element, edited last, comes first. The total also changes from
    // "problem" to "problems" above one.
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
        // Finding the prefix at position 0 is a starts-with test, and substr(7) drops the seven
        // characters of "error: ". What remains is compared as a whole list, so an extra, missing
        // or reordered error fails.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("error: ", 0) == 0) errors.push_back(line.substr(7));
        EXPECT_EQ(errors, c.errors) << r.err;
        EXPECT_NE(r.err.find(c.total), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("GameAssets/GameConfig: broken, not checked (read errors)\n"), std::string::npos) << r.out;

        // The same copy now goes through the game's own load inside this process. The root has to
        // be set before Reload, which reads from it. A failed load leaves no instance and keeps
        // one message, which must equal the first error the check gave.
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
    // Both texts are dereferenced next, so the test has to stop here if either file could not be
    // read.
    ASSERT_TRUE(definitionsText && itemsText);
    const json definitions = json::parse(*definitionsText);
    const json items = json::parse(*itemsText);
    // Member order matters: each list is compared with the asset's stringList as a whole, and the
    // counts line further down is built in the same order.
    const std::vector<std::pair<std::string, std::vector<std::string>>> enumerations{
        {"BulletKind", {"Missile", "Beam", "Laser", "Crossbow"}},
        {"BulletEffect",
         {"None", "ArmorCrack", "DamageChain", "Death", "Infect", "Nuclear", "Poison", "Slow", "Splash", "Teleport"}},
        {"TargetType", {"Front", "Random", "Strongest", "None", "Trap"}},
        {"Ability",
         {"None", "ASPDBuff", "CritChanceBuff", "GoldMiner", "LandminePlaceMine", "ThornThrowTrap", "TransformSpeed",
          "NuclearStarUp", "ObstacleInstall", "StackDamage", "TransformAttack"}},
    };

    // Item rows refer to an enumeration by id only, so this map gives the name to count under.
    std::map<int, std::string> enumById;
    for (const json& e : definitions["enums"]) enumById[e["id"].get<int>()] = e["name"].get<std::string>();
    // Points into `definitions`, which stays unchanged and alive for the whole test. Null means no
    // kind is named Hero, and the assertion after the loop stops the test before the pointer is
    // used.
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
        // The Hero kind lists the ids of the enumerations its items carry. An enumeration can
        // exist without being listed here, so both are tested.
        const auto columns = (*heroKind)["enumDefinitionIds"].get<std::vector<int>>();
        EXPECT_NE(std::find(columns.begin(), columns.end(), (*enumeration)["id"].get<int>()), columns.end())
            << name << " is not a column of the Hero kind";
    }

    // Heroes per enumeration and member; every hero holds exactly one value of each.
    std::map<std::string, std::map<std::string, int>> heroes;
    int heroCount = 0;
    for (const json& item : items["items"]) {
        // Items of other kinds share the same list and are skipped, so `heroCount` and the tallies
        // cover heroes only.
        if (item["definitionId"] != (*heroKind)["id"]) continue;
        ++heroCount;
        std::map<std::string, int> values;
        for (const json& value : item["enums"]) {
            const std::string& enumName = enumById[value["definitionId"].get<int>()];
            ++values[enumName];
            ++heroes[enumName][value["name"].get<std::string>()];
        }
        // `values` starts empty for each hero, and a name never counted reads as 0. A missing
        // value (0) and a repeated one (2) therefore both fail the comparison with 1.
        for (const auto& [name, members] : enumerations) EXPECT_EQ(values[name], 1) << item["name"] << " " << name;
    }
    EXPECT_EQ(heroCount, 14);
    // "None" counts as a member like the rest, so at least one hero must have no bullet effect and
    // at least one no ability.
    for (const auto& [name, members] : enumerations)
        for (const std::string& member : members)
            EXPECT_GE(heroes[name][member], 1) << "no hero has " << name << " " << member;

    // The content check's counts line gives the same numbers, members in the enumeration's order.
    auto r = Gatehold({"content", "check"});
    EXPECT_NE(r.out.find("14 heroes: Rarity "), std::string::npos) << r.out;
    for (const auto& [name, members] : enumerations) {
        // Builds the text the report should hold. With counts of 8, 2, 2 and 2 the first
        // enumeration would give "BulletKind Missile 8, Beam 2, Laser 2, Crossbow 2": a space
        // before the first member, a comma before the others.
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
    // These edits keep the JSON types right (empty arrays, 999, 0), so the config still reads, and
    // what must be refused is its meaning. `expected` is only the fragment of the message that
    // locates the row or field.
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
    // The edit goes to a copy made for this call, so the shipped prefabs stay as they are and no
    // case sees the edit of another.
    test::ShippedContentCopy copy;
    const fs::path path = copy.Path() / "Prefabs" / (std::string(file) + ".json");
    // value() throws when the file could not be read, so a misspelled prefab name stops the test
    // instead of checking an unedited copy.
    json prefab = json::parse(platform::FileSystem::ReadFile(path).value());
    edit(prefab);
    test::Put(path, prefab.dump(1));
    return copy.Check();
}

// One edited prefab and the error the check must name for it.
struct PrefabCase {
    const char* name;
    const char* file;  // under Prefabs/
    std::function<void(nlohmann::json&)> edit;
    // Written without the "error: " prefix, which ExpectEachBreaks adds before searching.
    const char* error;
};

// Each case's edit fails the check, naming its error and reporting `report` broken.
void ExpectEachBreaks(const std::vector<PrefabCase>& cases, const std::string& report, const std::string& after = "") {
    for (const PrefabCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = CheckWithPrefab(c.file, c.edit);
        EXPECT_EQ(r.code, 1);
        // The search finds the start of a message. Passing "\n" as `after` makes it match to the
        // end of the line; leaving it empty lets a case give only the opening words. Other errors
        // may stand beside the expected one.
        EXPECT_NE(r.err.find(std::string("error: ") + c.error + after), std::string::npos) << r.err;
        EXPECT_NE(r.out.find(report + ": broken"), std::string::npos) << r.out;
    }
}

// The component of type `type` in a prefab's JSON.
nlohmann::json& ComponentOf(nlohmann::json& j, const char* type) {
    // Returns a reference into `j`, so an assignment to the result changes the prefab itself. The
    // first component of that type wins.
    for (auto& c : j["components"])
        if (c["type"] == type) return c;
    // A reference cannot stand for "not found", so a prefab that no longer has the component ends
    // the test here and not with an edit that changes nothing.
    throw std::runtime_error(std::string("no ") + type);
}

TEST(ContentCommandTest, EachHerosBulletKindIsWhatItsTemplatesMake) {
    // The edits take components[0] to be the bullet, or the controller on a hero model, so
    // reordering a prefab's components breaks these cases. Each expected error quotes the hero's
    // id and name from its item row, although the file edited is a prefab.
    const std::vector<PrefabCase> cases{
        {"a missile bullet turned into a laser", "Battle/Bullets/EmberAcolyte",
         [](nlohmann::json& j) { j["components"][0]["bulletType"] = "Lazer"; },
         "ItemAsset.json: hero 101 \"Ember Acolyte\": BulletKind is Missile but its templates make a Laser"},
        {"a crossbow hero firing a plain bullet", "Battle/Bullets/TinCrossbowman",
         [](nlohmann::json& j) {
             // The three edits together turn the crossbow bullet into a plain one. Erasing a key
             // that is absent does nothing and raises no error, so the keys have to be spelled
             // exactly as the prefab spells them.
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
    // The first three cases edit files under Bullets, yet the report line is that of the heroes: a
    // bullet is judged as part of the hero that fires it. The "\n" holds each message to its full
    // text.
    ExpectEachBreaks(cases, "Prefabs/Battle/Heroes", "\n");
}

TEST(ContentCommandTest, EachHerosEffectAndAbilityAreWhatItsRowSaysWithEveryValueTheyNeed) {
    // The cases come at the row and its templates from both sides: an effect the row names but the
    // bullet lacks, an ability the model carries but the row does not name, and a right component
    // with values it cannot work with. The chain case gives only the start of its message, which
    // is why no line end is required below.
    const std::vector<PrefabCase> cases{
        {"a poison bullet without its effect", "Battle/Bullets/EmberAcolyte",
         [](nlohmann::json& j) { j["components"].erase(1); },
         "ItemAsset.json: hero 101 \"Ember Acolyte\": BulletEffect is Poison but its bullet carries None"},
        {"too few chain percentages for the jumps", "Battle/Bullets/StormCaller",
         [](nlohmann::json& j) { ComponentOf(j, "BulletDamageChain")["damageChainPercents"] = {0.5}; },
         "ItemAsset.json: hero 105 \"Storm Caller\": its effect value asks for "},
        {"a poison naming a frost", "Battle/Bullets/EmberAcolyte",
         [](nlohmann::json& j) { ComponentOf(j, "BulletPoison")["poisonTemplate"] = "Battle/Effects/Frost"; },
         "ItemAsset.json: hero 101 \"Ember Acolyte\": poisonTemplate \"Battle/Effects/Frost\" is not a prefab with a Poison"},
        {"a gold miner without its clock", "Battle/Heroes/AshAlchemist",
         [](nlohmann::json& j) {
             // Copies the components to keep into a new array, because erasing from the array
             // while looping over it would invalidate the loop. Every TickInterval goes, however
             // many there are.
             nlohmann::json kept = nlohmann::json::array();
             for (auto& c : j["components"])
                 if (c["type"] != "TickInterval") kept.push_back(c);
             j["components"] = kept;
         },
         "ItemAsset.json: hero 109 \"Ash Alchemist\": its clock ability has no TickInterval on its model"},
        {"a mine layer capped at 0", "Battle/Heroes/TideSovereign",
         [](nlohmann::json& j) { ComponentOf(j, "LandminePlaceMine")["maxLiveMines"] = 0; },
         "ItemAsset.json: hero 114 \"Tide Sovereign\": maxLiveMines is below 1, so no mine is ever laid"},
        {"an ability the row does not name", "Battle/Heroes/EmberAcolyte",
         [](nlohmann::json& j) { j["components"].push_back({{"type", "StackDamage"}}); },
         "ItemAsset.json: hero 101 \"Ember Acolyte\": Ability is None but its model carries StackDamage"},
    };
    // No case edits a file under Effects; the report is named for what is judged, not for the
    // folder of the edited file.
    ExpectEachBreaks(cases, "Prefabs/Battle/Effects");
}

TEST(ContentCommandTest, EachBossIsABossWithOneSkillThatCanDoWhatItsKindDoes) {
    // Two edits depend on position: the skill is components[1] of its boss, and the hit frame is
    // components[1] of the boss's second child. The others find their component by type. Eggs are
    // counted from 0 in messages, so eggs[1] is the second egg.
    const std::vector<PrefabCase> cases{
        {"a boss that is a plain mob", "Battle/Bosses/CinderDrake", [](nlohmann::json& j) { ComponentOf(j, "BossController")["type"] = "MobController"; },
         "GameConfig.json: boss 1 \"Cinder Drake\": its template \"Battle/Bosses/CinderDrake\" is not a prefab with a BossController"},
        {"a boss without its skill", "Battle/Bosses/HushOracle", [](nlohmann::json& j) { j["components"].erase(1); },
         "GameConfig.json: boss 3 \"Hush Oracle\": its template carries 0 skills; a boss has one"},
        {"an attack without its hit frame", "Battle/Bosses/CinderDrake",
         [](nlohmann::json& j) { j["children"][1]["components"].erase(1); },
         "GameConfig.json: boss 1 \"Cinder Drake\": its animator raises no \"OnAttackAnim\" hit frame on \"Attack\""},
        {"an egg boss with no eggs", "Battle/Bosses/BroodMatron",
         [](nlohmann::json& j) { ComponentOf(j, "EggController")["eggs"] = nlohmann::json::array(); },
         "GameConfig.json: boss 2 \"Brood Matron\": its eggs are empty, so its skill would lay nothing"},
        {"an egg that hatches nothing", "Battle/Bosses/BroodMatron",
         [](nlohmann::json& j) { ComponentOf(j, "EggController")["eggs"][1]["template"] = "Battle/Effects/EggHatch"; },
         "GameConfig.json: boss 2 \"Brood Matron\": eggs[1].template \"Battle/Effects/EggHatch\" is not a prefab with a mob"},
        {"an egg of no health", "Battle/Bosses/BroodMatron",
         [](nlohmann::json& j) { ComponentOf(j, "EggController")["eggs"][0]["healScale"] = 0; },
         "GameConfig.json: boss 2 \"Brood Matron\": eggs[0].healScale is not above 0"},
        {"a roulette without its strip", "UI/Dialogs/RandomBossDialog",
         [](nlohmann::json& j) { ComponentOf(j, "RandomBossDialog").erase("uiBossRoller"); },
         "Prefabs/UI/Dialogs/RandomBossDialog: the roulette has no strip (uiBossRoller)"},
    };
    // The errors name GameConfig.json or the dialog prefab, but they all count against the one
    // report for bosses, the roulette's strip included.
    ExpectEachBreaks(cases, "Prefabs/Battle/Bosses");
}

}  // namespace
}  // namespace gatehold::app

namespace gatehold::app {
namespace {

// The "error: " lines of a check, in order.
std::vector<std::string> ErrorLines(const std::string& err) {
    std::vector<std::string> errors;
    std::istringstream lines(err);
    // Lines without the prefix, such as the closing total, are left out, so the size of the result
    // is the number of problems.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("error: ", 0) == 0) errors.push_back(line.substr(7));
    return errors;
}

// One edit of a settings asset and the one problem the check must give for it, naming the field.
struct FieldCase {
    const char* name;
    const char* asset;
    std::function<void(json&)> edit;
    // A std::string and not a const char*, because some cases build it from a shared beginning.
    std::string error;
};

void ExpectEachIsOneProblem(const std::vector<FieldCase>& cases) {
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::ShippedContentCopy copy;
        copy.Edit(c.asset, c.edit);
        const auto r = copy.Check();
        EXPECT_EQ(r.code, 1);
        const std::vector<std::string> errors = ErrorLines(r.err);
        // Exactly one error is required, so a bad number must not set off further complaints. The
        // assertion also guards errors[0]; when it fails it leaves this helper, and the remaining
        // cases do not run.
        ASSERT_EQ(errors.size(), 1u) << r.err;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_NE(r.out.find("GameAssets/" + std::string(c.asset) + ": broken"), std::string::npos) << r.out;
    }
}

// A float stat as the item asset stores it: its bits in the int slot.
json FloatStat(uint32_t bits) { return {{"m_Type", "Float"}, {"m_IntValue", static_cast<int32_t>(bits)}}; }

// Hero 101's stat `name` set to `value`.
std::function<void(json&)> HeroStat(const char* name, json value) {
    // The lambda runs after HeroStat has returned, so it holds its own copies of the name pointer
    // and the value.
    return [name, value](json& asset) {
        // Hero 101 is taken to be items[0]. A name that matches no stat leaves the asset
        // unchanged; the check then passes and the case fails on its exit code.
        for (auto& stat : asset["items"][0]["stats"])
            if (stat["name"] == name) stat["value"] = value;
    };
}

TEST(ContentCommandTest, NumbersThatWouldBreakTheEconomyOrTheRunAreRefusedNamingTheField) {
    // The common beginning of the three stat errors; each case adds the quoted stat name and the
    // value found.
    const std::string hero = "items[0] (id 101, \"Ember Acolyte\").stats: the stat ";
    // Many values sit just past a limit: 401 gold against a maximum of 400, 0 slots where 1 is the
    // least, hour 24 where 23 is the last. The stats are given as float bits because JSON has no
    // number for NaN or infinity: 0x7FC00000 is a NaN, 0x7F800000 is infinity, and 0x7F61B1E6 is
    // about 3e38, finite but close to the largest float. As stored, the NaN is the integer
    // 2143289344.
    const std::vector<FieldCase> cases{
        {"a hero that pays to buy", "GameConfig", [](json& c) { c["baseBuyCost"] = -1; }, "GameConfig.json: baseBuyCost: must not be below 0"},
        {"a level-up that pays", "GameConfig", [](json& c) { c["heroLevels"][1]["cost"] = -20; },
         "GameConfig.json: heroLevels[1] (level 2).cost: must not be below 0"},
        {"a kill that costs gold", "GameConfig", [](json& c) { c["mobGold"] = -10; }, "GameConfig.json: mobGold: must not be below 0"},
        {"income that takes gold", "GameConfig", [](json& c) { c["revenuePerUnit"] = -1; },
         "GameConfig.json: revenuePerUnit: must not be below 0"},
        {"more gold at the start than a board holds", "GameConfig", [](json& c) { c["initGold"] = 401; },
         "GameConfig.json: initGold: 401 is above maxGold 400"},
        {"a board with no slot", "GameConfig", [](json& c) { c["initSlot"] = 0; }, "GameConfig.json: initSlot: must be at least 1 (is 0)"},
        {"a coin gift that takes coins", "GameConfig", [](json& c) { c["coinGiftValue"] = -10; },
         "GameConfig.json: coinGiftValue: must not be below 0"},
        {"a chance above 1", "GameConfig", [](json& c) { c["giftProbability"] = 1.5; }, "GameConfig.json: giftProbability: must be from 0 to 1"},
        {"coins for nothing", "GameSettingAsset", [](json& s) { s["currencyExchanges"][0]["srcValue"] = -1; },
         "GameSettingAsset.json: currencyExchanges[0] (2 -> 1).srcValue: must be at least 1 (is -1)"},
        {"reminders for ever", "ThirdPartyConfig", [](json& t) { t["pushNotiConfig"]["days"] = 2147483647; },
         "ThirdPartyConfig.json: pushNotiConfig.days: 2147483647 is outside 0 to 365"},
        {"a reminder at hour 24", "ThirdPartyConfig", [](json& t) { t["pushNotiConfig"]["hourToPush"] = 24; },
         "ThirdPartyConfig.json: pushNotiConfig.hourToPush: 24 is no hour of the day"},
        {"a NaN speed", "ItemAsset", HeroStat("Speed", FloatStat(0x7FC00000u)), hero + "\"Speed\" is NaN"},
        {"an infinite effect", "ItemAsset", HeroStat("Base Fx", FloatStat(0x7F800000u)), hero + "\"Base Fx\" is Infinity"},
        {"an attack speed that overflows", "ItemAsset", HeroStat("Base ASPD", FloatStat(0x7F61B1E6u)), hero + "\"Base ASPD\" is 3e+38"},
    };
    ExpectEachIsOneProblem(cases);
}

TEST(ContentCommandTest, AMobTemplateThatIsNoMobIsRefused) {
    test::ShippedContentCopy copy;
    // The path names an effect where a mob is needed, so the refusal turns on the missing
    // HeroMobController.
    copy.Edit("GameConfig", [](json& c) { c["heroMobTemplate"] = "Battle/Effects/Frost"; });
    const auto r = copy.Check();
    EXPECT_EQ(r.code, 1);
    // Comparing whole lists demands this one error and nothing else. It names GameConfig.json,
    // where the path is written, while the broken report is the one for the mob prefabs.
    EXPECT_EQ(ErrorLines(r.err), std::vector<std::string>{"GameAssets/GameConfig.json: heroMobTemplate \"Battle/Effects/Frost\" is not a "
                                                          "prefab with a HeroMobController: no mob would spawn"})
        << r.err;
    EXPECT_NE(r.out.find("Prefabs/Battle/Mobs: broken"), std::string::npos) << r.out;
}

// A member out of range leaves its component unread: the check names the member, then what its
// absence breaks.
TEST(ContentCommandTest, APrefabMemberOutOfRangeIsNamedBeforeItsKnockOnProblem) {
    const auto r = CheckWithPrefab("Battle/Heroes/EmberAcolyte",
                                   [](json& j) { ComponentOf(j, "HeroController")["attackAnimDuration"] = 999; });
    EXPECT_EQ(r.code, 1);
    const std::vector<std::string> errors = ErrorLines(r.err);
    // Only the first error is pinned, as the knock-on problems follow it. The list must be known
    // to hold something before errors[0] is read.
    ASSERT_FALSE(errors.empty()) << r.err;
    EXPECT_EQ(errors[0].rfind("Prefabs/Battle/Heroes/EmberAcolyte.json", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("attackAnimDuration: expected a value from 0.01 to 60"), std::string::npos) << errors[0];
    EXPECT_NE(r.out.find("Prefabs/Battle/Heroes: broken"), std::string::npos) << r.out;
}

// The check of a copy of the shipped content whose file `file` (under the config folder) is
// edited, or replaced by `text` when it is given.
test::ProgramResult CheckWithFile(const char* file, const std::function<void(json&)>& edit, const char* text = nullptr) {
    test::ShippedContentCopy copy;
    const fs::path path = copy / file;
    // A given `text` is written as it stands, which allows content that does not parse, and `edit`
    // is then not called. Unlike CheckWithPrefab, `file` carries its extension and starts from the
    // config folder.
    if (text) {
        test::Put(path, text);
    } else {
        json content = json::parse(platform::FileSystem::ReadFile(path).value());
        edit(content);
        test::Put(path, content.dump(1));
    }
    return copy.Check();
}

// The local board of the main scene's JSON.
json& LocalBoard(json& scene) { return scene["objects"][0]["children"][0]["children"][0]; }

TEST(ContentCommandTest, ScenesAndTheServerValuesAreCheckedAsTheRunReadsThem) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(json&)> edit;
        const char* text;  // replaces the file when given
        // The name at the start of the report line; all the scene files share the single line
        // "Scenes".
        const char* report;
        const char* error;
    };
    // Fills the edit slot of the cases that replace the file's text, where it is never called.
    const auto none = [](json&) {};
    // The scene edits follow fixed positions: the local board is the first child of the first
    // child of objects[0], which the messages spell as GameManager/PVP/LocalBoard. Moving objects
    // in the main scene shifts what these cases edit.
    const Case cases[] = {
        {"a scene that does not parse", "Scenes/Main.json", none, "{ broken", "Scenes", "Scenes/Main.json: not valid JSON"},
        {"a type that does not exist", "Scenes/Main.json", [](json& s) { s["objects"][0]["components"][2]["type"] = "NoSuchType"; },
         nullptr, "Scenes", "unknown component type \"NoSuchType\""},
        {"a prefab that does not exist", "Scenes/Main.json",
         [](json& s) { s["objects"][0]["children"].push_back({{"prefab", "UI/NoSuchPrefab"}}); }, nullptr, "Scenes",
         "no prefab at \"UI/NoSuchPrefab\""},
        {"a board without paths", "Scenes/Main.json", [](json& s) { LocalBoard(s)["components"][0]["splines"] = json::array(); },
         nullptr, "Scenes", "Scenes/Main.json: GameManager/PVP/LocalBoard: CharacterController.splines is empty"},
        {"a path of one point", "Scenes/Main.json",
         [](json& s) {
             // The path object is found by its name among the board's children, and its points are
             // cut to one, too few for the two distinct points a path needs.
             for (auto& child : LocalBoard(s)["children"])
                 if (child["name"] == "Path") child["components"][0]["points"] = {{0, 0, 0}};
         },
         nullptr, "Scenes", "Scenes/Main.json: GameManager/PVP/LocalBoard: CharacterController.splines[0] (GameManager/PVP/LocalBoard/Path) has fewer than two distinct points"},
        {"a slot id out of range", "Scenes/Main.json",
         [](json& s) { LocalBoard(s)["children"][0]["children"][0]["components"][0]["id"] = 999; }, nullptr, "Scenes",
         "id: expected a value from 0 to 255"},
        {"a boot that loads no scene", "Scenes/Boot.json", [](json& s) { s["objects"][1]["components"][0]["sceneName"] = "Nowhere"; },
         nullptr, "Scenes", "Scenes/Boot.json: SceneLoader: SceneLoader.sceneName \"Nowhere\" names no scene of the Scenes folder"},
        {"server values that do not parse", "RemoteConfig.json", none, "{ broken", "RemoteConfig", "RemoteConfig.json: not a JSON object"},
        {"a fetch outcome that does not exist", "RemoteConfig.json", [](json& r) { r["fetch"] = "sometimes"; }, nullptr, "RemoteConfig",
         "RemoteConfig.json: \"fetch\" must be one of success, throttled, failed, pending"},
        {"a null server value", "RemoteConfig.json", [](json& r) { r["values"]["free_inter_cnt"] = nullptr; }, nullptr, "RemoteConfig",
         "RemoteConfig.json: the value of \"free_inter_cnt\" is null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = CheckWithFile(c.file, c.edit, c.text);
        EXPECT_EQ(r.code, 1);
        const std::vector<std::string> errors = ErrorLines(r.err);
        // One edit may bring several errors, so it is enough that any of them holds the expected
        // text; neither count nor position is fixed.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(c.error) != std::string::npos; }))
            << r.err;
        EXPECT_NE(r.out.find(std::string(c.report) + ": broken"), std::string::npos) << r.out;
    }
    // A config folder without server values has no server: every fetch fails, as the run says.
    test::ShippedContentCopy copy;
    // Absence is not an error for this file, in contrast to Security.json, whose removal is
    // reported as a problem. The check must exit with 0 and say in the report that there are no
    // server values.
    fs::remove(copy / "RemoteConfig.json");
    const auto without = copy.Check();
    EXPECT_EQ(without.code, 0) << without.err;
    EXPECT_NE(without.out.find("RemoteConfig: ok, no server values (every fetch fails)"), std::string::npos) << without.out;
}

}  // namespace
}  // namespace gatehold::app
