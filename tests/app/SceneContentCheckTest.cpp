// The scene check's findings on the Coop field of a match manager: each part the Coop match
// cannot do without, named with its file, object and field, on small scenes of the test's own.
#include "app/SceneContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "platform/engine/Resources.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

using nlohmann::json;

// A scene object with one SplinePath. The default points, (0,0,0) and (0,0,10), are the least the
// check accepts: two distinct ones. The lists are spelled json::array because nlohmann turns a
// braced list of pairs that start with a string into an object.
json Path(const std::string& name, json points = json::array({{0, 0, 0}, {0, 0, 10}})) {
    return {{"name", name}, {"components", json::array({{{"type", "SplinePath"}, {"points", std::move(points)}}})}};
}

// The name serves both as the object's name and inside its reference: Board("LocalBoard") lists
// "Coop/LocalBoard/Path", which is the child made here. The board therefore has to sit directly
// under Coop, or its splines would point at nothing.
json Board(const std::string& name) {
    return {{"name", name},
            {"components", json::array({{{"type", "CharacterController"},
                                         {"splines", json::array({"Coop/" + name + "/Path"})},
                                         {"sharedSplines", json::array({"Coop/SharedPath"})}}})},
            {"children", json::array({Path("Path")})}};
}

// A match manager with a whole Coop field, as the agreed names lay it out.
json SoundField() {
    // References start at Coop, while findings print the full path from GameManager. The
    // children's order matters: the boards are 0 and 1 and the shared path is 2, and the helpers
    // and one case below reach them by index. Coop is inactive, yet its parts must still be found,
    // so the check cannot skip inactive objects.
    json coop = {{"name", "Coop"},
                 {"active", false},
                 {"components", json::array({{{"type", "CoopMode"},
                                              {"mainCharacter", "Coop/LocalBoard"},
                                              {"opponent", "Coop/PartnerBoard"},
                                              {"sharedSpline", "Coop/SharedPath"},
                                              {"explosion", "Coop/Gate/Explosion"},
                                              {"smoke", "Coop/Gate/Smoke"}}})},
                 {"children", json::array({Board("LocalBoard"), Board("PartnerBoard"), Path("SharedPath"),
                                           {{"name", "Gate"},
                                            {"children", json::array({{{"name", "Explosion"}, {"active", false}},
                                                                      {{"name", "Smoke"}, {"active", false}}})}}})}};
    return {{"name", "GameManager"},
            {"components", json::array({{{"type", "GameManager"}, {"coopMode", "Coop"}}})},
            {"children", json::array({coop})}};
}

// Returns a reference into the manager, so assigning through it edits the scene in place. It
// relies on Coop being the first child and CoopMode its first component; a non-const index past
// the end of a json array adds nulls instead of failing, so a changed layout would go unnoticed
// here.
json& CoopModeOf(json& manager) { return manager["children"][0]["components"][0]; }
// Takes 0 for LocalBoard and 1 for PartnerBoard; 2 would reach the shared path's component
// instead.
json& BoardOf(json& manager, int i) { return manager["children"][0]["children"][i]["components"][0]; }

class SceneContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        // The config root is process-wide, so it is pointed at this test's own folder before a
        // scene is checked.
        platform::Resources::SetConfigRoot(config_.Path().string());
        std::filesystem::create_directories(config_ / "Scenes");
        // An empty boot scene, so that findings can come only from the main scene a test writes.
        test::Put(config_ / "Scenes/Boot.json", R"({"objects": []})");
    }
    // The scene check's errors over a main scene of `manager` alone.
    std::vector<std::string> Check(const json& manager, bool coopField = true) {
        // Main.json is written anew on every call, which lets one test check several managers in
        // turn.
        test::Put(config_ / "Scenes/Main.json", json{{"objects", json::array({manager})}}.dump(1));
        return CheckScenes(coopField).errors;
    }
    test::TempFolder config_;
};

TEST_F(SceneContentCheckTest, AWholeCoopFieldHasNoFinding) {
    const std::vector<std::string> errors = Check(SoundField());
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SceneContentCheckTest, EachPartTheCoopFieldLacksIsNamed) {
    // Shared start of the findings on CoopMode's own fields: scene file, object path from the
    // root, then the component, with the field name to follow.
    const std::string mode = "Scenes/Main.json: GameManager/Coop: CoopMode.";
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        std::string finding;
    };
    // Every edit breaks one thing and must give one finding, without follow-on errors. Clearing
    // coopMode, for instance, reports only the manager's field, and clearing sharedSpline does not
    // also blame the boards that still list the path. The path with (1,0,1) twice has two entries
    // but one distinct point, so counting entries would miss it.
    const Case cases[] = {
        {"no Coop mode", [](json& m) { m["components"][0]["coopMode"] = nullptr; },
         "Scenes/Main.json: GameManager: GameManager.coopMode names no object with a CoopMode: the Coop button would start no match"},
        {"no player's board", [](json& m) { CoopModeOf(m)["mainCharacter"] = nullptr; },
         mode + "mainCharacter names no object with a CharacterController: the player would have no board"},
        {"no partner's board", [](json& m) { CoopModeOf(m)["opponent"] = nullptr; },
         mode + "opponent names no object with a CharacterController: the partner would have no board"},
        {"one board for both", [](json& m) { CoopModeOf(m)["opponent"] = "Coop/LocalBoard"; },
         mode + "opponent is the mainCharacter board: the partner would play on the player's own board"},
        {"a board without a private path", [](json& m) { BoardOf(m, 1)["splines"] = json::array(); },
         "Scenes/Main.json: GameManager/Coop/PartnerBoard: CharacterController.splines is empty"},
        {"no shared path", [](json& m) { CoopModeOf(m)["sharedSpline"] = nullptr; },
         mode + "sharedSpline names no object with a SplinePath: a mob at the end of a private path would have nowhere to go"},
        {"a shared path of one point", [](json& m) { m["children"][0]["children"][2] = Path("SharedPath", json::array({{1, 0, 1}, {1, 0, 1}})); },
         mode + "sharedSpline (GameManager/Coop/SharedPath) has fewer than two distinct points"},
        {"a board that does not list the shared path", [](json& m) { BoardOf(m, 1)["sharedSplines"] = json::array(); },
         "Scenes/Main.json: GameManager/Coop/PartnerBoard: CharacterController.sharedSplines does not list GameManager/Coop/SharedPath, "
         "the Coop mode's shared path"},
        {"a board that lists another path as shared", [](json& m) { BoardOf(m, 0)["sharedSplines"] = json::array({"Coop/LocalBoard/Path"}); },
         "Scenes/Main.json: GameManager/Coop/LocalBoard: CharacterController.sharedSplines does not list GameManager/Coop/SharedPath"},
        {"no explosion", [](json& m) { CoopModeOf(m)["explosion"] = nullptr; },
         mode + "explosion names no object: the common gate would not explode as a Coop match ends"},
        {"no smoke", [](json& m) { CoopModeOf(m)["smoke"] = nullptr; },
         mode + "smoke names no object: the common gate would not smoke as a Coop match ends"},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so that edits do not add up.
        json manager = SoundField();
        c.edit(manager);
        const std::vector<std::string> errors = Check(manager);
        // Stops the test before errors[0] is read from an empty list, and prints the first finding
        // when there are too many.
        ASSERT_EQ(errors.size(), 1u) << c.name << (errors.empty() ? "" : "\n first: " + errors.front());
        // Compares only the start of the finding, so an expected text may stop early, as the one
        // for the board that lists another path does.
        EXPECT_EQ(errors[0].rfind(c.finding, 0), 0u) << c.name << "\n is: " << errors[0];
    }
    // A field naming an object without the part is named as unset; one naming no object at all
    // is named by the build first.
    struct Named {
        const char* path;
        size_t lines;
    };
    // Coop/Gate exists but carries no SplinePath, which gives one line. Coop/Nowhere resolves to
    // nothing, which gives the build's error and then the check's own.
    for (const Named& n : {Named{"Coop/Gate", 1}, Named{"Coop/Nowhere", 2}}) {
        json manager = SoundField();
        CoopModeOf(manager)["sharedSpline"] = n.path;
        const std::vector<std::string> errors = Check(manager);
        ASSERT_EQ(errors.size(), n.lines) << n.path;
        if (n.lines == 2) {
            EXPECT_NE(errors[0].find("no object at path \"Coop/Nowhere\""), std::string::npos) << errors[0];
        }
        // The check's finding comes last in both cases: it is the only line for Coop/Gate and the
        // second for Coop/Nowhere.
        EXPECT_EQ(errors.back().rfind(mode + "sharedSpline names no object with a SplinePath", 0), 0u) << errors.back();
    }
}

TEST_F(SceneContentCheckTest, TheCoopFieldIsAskedForOnlyWhenTheCheckIsSwitchedOn) {
    // The shipped main scene until its Coop field lands: a manager with no Coop mode.
    json manager = SoundField();
    manager["components"][0]["coopMode"] = nullptr;
    // Replaces the whole field with a bare object, so neither the reference nor a CoopMode
    // component is left.
    manager["children"][0] = {{"name", "Coop"}, {"active", false}};
    EXPECT_EQ(Check(manager, false), std::vector<std::string>{});
    // The same scene gives one finding once the switch is on, so the empty result above comes from
    // the switch and not from the scene.
    EXPECT_EQ(Check(manager, true).size(), 1u);
    // A scene without a match manager (the boot scene) has no Coop field to ask for.
    const std::vector<std::string> boot = Check({{"name", "Boot"}}, true);
    EXPECT_TRUE(boot.empty()) << boot.front();
}

}  // namespace
}  // namespace gatehold
