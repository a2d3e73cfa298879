#pragma once
// The content a run needs beside the settings assets: the scenes (each file reads, names types
// and prefabs that exist, each board has paths for its mobs and, once asked for, each match
// manager has a whole Coop field), the remote configuration's server file, and the mob template
// of the battle tuning.
#include <memory>
#include <string>
#include <vector>

#include "app/ContentCheck.h"

namespace gatehold {

// Collects the errors the engine logs while the check builds content (a prefab's or a scene's
// member out of range, an unknown type, a path naming nothing), so that the check names the
// field itself and not only what its absence breaks further on. A line is kept once.
class LoggedErrors {
public:
    explicit LoggedErrors(std::vector<std::string>& errors);
    ~LoggedErrors();
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

private:
    std::vector<std::string>& errors_;
    int sink_;
};

// The objects of `Scenes/<name>.json` built into the template scene, where no hook runs, for the
// check to look at; destroyed with it. Empty when the file is missing or does not read (the
// reason in `problem`).
class SceneCopy {
public:
    explicit SceneCopy(const std::string& name);
    ~SceneCopy();
    SceneCopy(const SceneCopy&) = delete;
    SceneCopy& operator=(const SceneCopy&) = delete;

    const std::vector<platform::GameObject*>& Roots() const { return roots_; }
    // Why the file gave no objects; empty when it read.
    const std::string& Problem() const { return problem_; }

private:
    std::vector<platform::GameObject*> roots_;
    std::string problem_;
};

// Whether the scene check asks every match manager for its Coop field: the mode, both boards,
// the shared path each board lists and the common gate's explosion and smoke. On for the shipped
// content; a scene made only for PVP can be checked without it.
inline constexpr bool kCheckCoopField = true;

AssetReport CheckScenes(bool coopField = kCheckCoopField);
AssetReport CheckRemoteConfig();
AssetReport CheckMobTemplate();

}  // namespace gatehold
