/*
 * Builds the content much as a run would and gathers what is wrong with it as lines of text in a
 * report. CheckScenes builds each scene file into a SceneCopy and walks its boards, match managers
 * and scene loaders; the other two checks cover the remote configuration file and the mob prefab.
 * LoggedErrors adds the engine's own log lines to the list the checks push to, so it must exist
 * before the content is built and be gone before the list is.
 */
#include "app/SceneContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "battle/mobs/HeroMobController.h"
#include "framework/boot/SceneLoader.h"
#include "matches/modes/CoopMode.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/services/FirebaseRemoteConfig.h"
#include "presentation/world/SplinePath.h"

namespace gatehold {

namespace fs = std::filesystem;
using platform::GameObject;

namespace {

// What the engine logs while it builds content names the file it read first.
bool IsBuildError(const std::string& line) {
    // With a start of 0, rfind can match only at the beginning: "Scenes/Main.json: ..." is taken,
    // while a line that mentions Scenes/ further on is not.
    return line.rfind("Prefabs/", 0) == 0 || line.rfind("Scenes/", 0) == 0 || line.rfind("Cannot build prefab", 0) == 0;
}

// "GameManager/PVP/LocalBoard".
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    // Walks up to the root, putting each parent's name in front: "LocalBoard", then
    // "PVP/LocalBoard", then "GameManager/PVP/LocalBoard".
    for (const GameObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

// A path a mob can walk: two points at least, not all in one place.
bool HasLength(const std::vector<platform::Vector3>& points) {
    // Comparing with the first point is enough: if none differs from it, all are equal. For
    // (0,0,0), (0,0,0), (1,0,0) the answer is true at i = 2. With no point or a single one the
    // loop does not run and the answer is false. The comparison is exact, so even a tiny offset
    // counts as a length.
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].x != points[0].x || points[i].y != points[0].y || points[i].z != points[0].z) return true;
    return false;
}

// An empty list is one error. Otherwise each path is judged by itself and named by its index, so
// one broken entry does not hide the next.
void CheckBoard(std::vector<std::string>& errors, const std::string& file, const CharacterController& board) {
    const std::string where = file + ": " + PathOf(board.gameObject()) + ": CharacterController.splines";
    if (board.splines.empty()) {
        errors.push_back(where + " is empty: the board's mobs would have no path to its gate, and the match would never end");
        return;
    }
    for (size_t i = 0; i < board.splines.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const SplinePath* path = board.splines[i].Get();
        if (!path)
            errors.push_back(at + " names no object with a SplinePath: the board's mobs would have no path to walk");
        else if (!HasLength(path->points))
            errors.push_back(at + " (" + PathOf(path->gameObject()) +
                             ") has fewer than two distinct points: its mobs would be at the gate as they spawn");
    }
}

// The Coop field of one match manager: the mode, its two boards on their own paths and the
// shared one, and the common gate's end effects.
void CheckCoopField(std::vector<std::string>& errors, const std::string& file, const GameManager& manager) {
    // Without a mode there is nothing further to look at, so only this finding ends the check;
    // those below are added side by side.
    const CoopMode* mode = manager.coopMode.Get();
    if (!mode) {
        errors.push_back(file + ": " + PathOf(manager.gameObject()) +
                         ": GameManager.coopMode names no object with a CoopMode: the Coop button would start no match");
        return;
    }
    const std::string where = file + ": " + PathOf(mode->gameObject()) + ": CoopMode.";
    // Either pointer may be null from here on, so each use below tests for that first.
    const CharacterController* local = mode->mainCharacter.Get();
    const CharacterController* partner = mode->opponent.Get();
    if (!local)
        errors.push_back(where + "mainCharacter names no object with a CharacterController: the player would have no board");
    if (!partner)
        errors.push_back(where + "opponent names no object with a CharacterController: the partner would have no board");
    // Two missing boards are equal as well, and were reported just above; testing `local` keeps
    // them from being reported again as one shared board.
    if (local && local == partner)
        errors.push_back(where + "opponent is the mainCharacter board: the partner would play on the player's own board");
    // A board's own path is asked of every board of the scene (CheckBoard).
    const SplinePath* shared = mode->sharedSpline.Get();
    if (!shared)
        errors.push_back(where + "sharedSpline names no object with a SplinePath: a mob at the end of a private path would have "
                                 "nowhere to go");
    else if (!HasLength(shared->points))
        errors.push_back(where + "sharedSpline (" + PathOf(shared->gameObject()) +
                         ") has fewer than two distinct points: a mob on it would be at the common gate at once");
    // Without a shared path there is nothing to search the lists for. When both names lead to the
    // same board, the second place becomes null and is skipped, so a missing entry is reported
    // once.
    if (shared)
        for (const CharacterController* board : {local, partner == local ? nullptr : partner}) {
            if (!board) continue;
            // The entry must be the very same object: another path with equal points does not
            // count.
            const bool listed = std::any_of(board->sharedSplines.begin(), board->sharedSplines.end(),
                                            [shared](const auto& path) { return path.Get() == shared; });
            if (!listed)
                errors.push_back(file + ": " + PathOf(board->gameObject()) + ": CharacterController.sharedSplines does not list " +
                                 PathOf(shared->gameObject()) + ", the Coop mode's shared path: the board would lay its traps "
                                 "only on its private path");
        }
    if (!mode->explosion)
        errors.push_back(where + "explosion names no object: the common gate would not explode as a Coop match ends");
    if (!mode->smoke)
        errors.push_back(where + "smoke names no object: the common gate would not smoke as a Coop match ends");
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives no names instead of an exception,
    // and CheckScenes then reports the Boot scene as missing.
    for (const auto& entry : fs::directory_iterator(fs::path(platform::Resources::ConfigRoot()) / "Scenes", error))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // A directory is read in no set order; sorting keeps the order of the report steady.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The sink holds `this` and writes to a list owned by the caller, which is why the class cannot be
// copied. `errors_` is declared before `sink_` and so is bound before the first line can arrive.
// The search for a duplicate covers the whole list, including lines the checks pushed themselves.
LoggedErrors::LoggedErrors(std::vector<std::string>& errors)
    : errors_(errors), sink_(platform::Log::AddSink([this](platform::LogLevel level, const std::string& line) {
          if (level != platform::LogLevel::Error || !IsBuildError(line)) return;
          if (std::find(errors_.begin(), errors_.end(), line) == errors_.end()) errors_.push_back(line);
      })) {}

// Without this, the log would go on calling into a destroyed object.
LoggedErrors::~LoggedErrors() { platform::Log::RemoveSink(sink_); }

// A load that throws, a missing file and a wrong shape each set `problem_` and leave `roots_`
// empty. Trouble inside a single object does not set it, so an empty Problem() does not mean that
// each object was filled whole.
SceneCopy::SceneCopy(const std::string& name) {
    const std::string where = "Scenes/" + name + ".json";
    std::optional<nlohmann::json> data;
    try {
        data = platform::Resources::LoadJson("Scenes/" + name);
    } catch (const std::exception& e) {
        problem_ = e.what();
        return;
    }
    if (!data) {
        problem_ = where + ": missing";
        return;
    }
    // The order matters: `[]` on a JSON object that can be changed would add a missing key, so
    // `contains` is asked first.
    if (!data->is_object() || !data->contains("objects") || !(*data)["objects"].is_array()) {
        problem_ = where + ": expected {\"objects\": [...]}";
        return;
    }
    for (const nlohmann::json& object : (*data)["objects"]) {
        GameObject* root = GameObject::CreateIn(platform::Engine::TemplateScene(), "GameObject");
        // Kept before it is filled, so that the destructor also destroys an object whose filling
        // threw halfway.
        roots_.push_back(root);
        // As the scene's load does: one broken object does not stop the rest.
        try {
            platform::FillObjectFromData(*root, object, where);
        } catch (const std::exception& e) {
            // Goes to the log, where a LoggedErrors that is listening picks it up if the line
            // begins as a build error does.
            platform::Log::Error(e.what());
        }
    }
}

SceneCopy::~SceneCopy() {
    // Whatever was reached through Roots() goes here, so callers must not keep those pointers
    // longer than the copy.
    for (GameObject* root : roots_) platform::Engine::DestroyImmediate(root);
}

AssetReport CheckScenes(bool coopField) {
    AssetReport report{"Scenes", "", {}, ""};
    const std::vector<std::string> names = SceneNames();
    // The error is added and the check goes on, so the scenes that do exist are still judged.
    if (std::find(names.begin(), names.end(), "Boot") == names.end())
        report.errors.push_back("Scenes/Boot.json: missing: every run boots from it");
    size_t boards = 0;
    for (const std::string& name : names) {
        const std::string file = "Scenes/" + name + ".json";
        // Declared before the copy, so it listens while the scene is built and, as locals go in
        // reverse order, while it is destroyed.
        LoggedErrors logged(report.errors);
        const SceneCopy copy(name);
        if (!copy.Problem().empty()) {
            report.errors.push_back(copy.Problem());
            continue;
        }
        for (GameObject* root : copy.Roots()) {
            for (const CharacterController* board : root->GetComponentsInChildren<CharacterController>(true)) {
                ++boards;
                CheckBoard(report.errors, file, *board);
            }
            if (coopField)
                for (const GameManager* manager : root->GetComponentsInChildren<GameManager>(true))
                    CheckCoopField(report.errors, file, *manager);
            // A loader may name the scene of another file, which is why the names of the whole
            // folder are gathered first. An empty name is reported like an unknown one.
            for (const SceneLoader* loader : root->GetComponentsInChildren<SceneLoader>(true))
                if (std::find(names.begin(), names.end(), loader->sceneName) == names.end())
                    report.errors.push_back(file + ": " + PathOf(loader->gameObject()) + ": SceneLoader.sceneName \"" +
                                            loader->sceneName + "\" names no scene of the Scenes folder");
        }
    }
    // Counts each scene file found, readable or not, while boards come only from scenes that gave
    // objects.
    report.counts = std::to_string(names.size()) + " scenes, " + std::to_string(boards) + " boards";
    return report;
}

AssetReport CheckRemoteConfig() {
    AssetReport report{"RemoteConfig", "", {}, ""};
    const fs::path file = fs::path(platform::Resources::ConfigRoot()) / "RemoteConfig.json";
    // The file is optional: its absence shows in the counts and is not an error.
    if (!fs::exists(file)) {
        report.counts = "no server values (every fetch fails)";
        return report;
    }
    // The game's own reading of the file, with its checks of every member.
    std::string error;
    if (!platform::FirebaseRemoteConfig::LoadServerFile(file.string(), error)) {
        // The message may hold the full path, which depends on where the content lies. With a root
        // of /a, "/a/RemoteConfig.json: bad" becomes "RemoteConfig.json: bad".
        const std::string full = file.string();
        for (size_t at = error.find(full); at != std::string::npos; at = error.find(full, at))
            error.replace(at, full.size(), "RemoteConfig.json");
        report.errors.push_back(error);
        return report;
    }
    // Read a second time only for the count. This parse does not throw: text that fails gives a
    // value that is not an object, and the count is then 0.
    const auto text = platform::FileSystem::ReadFile(file);
    const nlohmann::json json = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
    const size_t values = json.is_object() && json.contains("values") ? json["values"].size() : 0;
    report.counts = std::to_string(values) + " server values";
    return report;
}

AssetReport CheckMobTemplate() {
    AssetReport report{"Prefabs/Battle/Mobs", "", {}, ""};
    const GameConfig* config = GameConfig::Ins();
    // Without the tuning there is no template to judge, so the report says it was not checked
    // instead of adding an error.
    if (!config) {
        report.notChecked = "it refers to " + GameConfig::ResourcePath() + ", which did not load";
        return report;
    }
    // Listens from here on, so errors logged while the tuning itself was fetched stay out of this
    // report.
    LoggedErrors logged(report.errors);
    const TemplateRef& mob = config->heroMobTemplate;
    if (!PrefabComponent<HeroMobController>(mob))
        report.errors.push_back(std::string(GameConfig::kFile) + ": heroMobTemplate \"" + mob.path +
                                "\" is not a prefab with a HeroMobController: no mob would spawn");
    report.counts = "hero mob template " + mob.path;
    return report;
}

}  // namespace gatehold
