#pragma once
// One run of the game in this process: the engine reset and set up from the command line's
// data folder, config folder, seed and wall-clock start, stepped frame by frame, then quit.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/DataFolderLock.h"
#include "platform/WallClock.h"

namespace gatehold::app {

struct SessionOptions {
    std::string dataFolder;
    std::string configFolder;
    uint64_t seed = 0;
    std::string now;
    // The remote configuration's server values; empty for RemoteConfig.json of the config folder.
    std::string remoteConfigFile;
    // The local cloud's file; empty for cloud.db in the data folder.
    std::string cloudFile;
    // What the ad networks answer (see AdNetwork.h); empty: everything fills and rewards. (Given
    // a default so that the commands that have no --ads can leave it out.)
    std::string adsFile = {};
    // This device's platform account: each sign-in succeeds as this id (--player); empty for
    // none.
    std::string player = {};
    // How the platform sign-in answers instead (--sign-in): "fail" or "script"; empty for the
    // default, no platform sign-in unless --player names one.
    std::string signIn = {};
    // What the real-time service's lobby holds (see RealtimeService.h), a JSON file (--realtime);
    // empty: an empty lobby.
    std::string realtimeFile = {};
};

class Session {
public:
    ~Session();
    // False, with the reason on `err`, for an unusable option, or when another process holds the
    // data folder; OpenFailureCode says which exit code fits.
    bool Open(const SessionOptions& options, std::ostream& err);
    // 1 when the data folder could not be locked (the work could not be done), else 2 (the
    // command line was at fault).
    int OpenFailureCode() const { return folderRefused_ ? 1 : 2; }
    // The options Open judges that can be judged without writing anything (the config folder,
    // --now, a named --remote-config, --ads), so that a command can refuse them before its other checks.
    static bool CheckOptions(const SessionOptions& options, std::ostream& err);
    bool LoadFirstScene(const std::string& scene, std::ostream& err);
    // One frame; the wall clock moves with simulated time.
    void StepFrame(double dt);
    void Quit();

    const std::string& DataFolder() const { return dataFolder_; }
    std::string StartTime() const;

private:
    std::string dataFolder_;
    std::shared_ptr<platform::FakeWallClock> clock_;
    platform::DateTime start_;
    // Held from the moment the data folder is known good until the session ends, so that no
    // other process reads or writes the folder meanwhile.
    std::optional<platform::DataFolderLock> folderLock_;
    bool folderRefused_ = false;
    bool open_ = false;
    bool quit_ = false;
};

}  // namespace gatehold::app
