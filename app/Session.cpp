#include "app/Session.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/CleanStart.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/cloud/Cloud.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/FirebaseRemoteConfig.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PlatformSignIn.h"
#include "platform/services/RealtimeService.h"

namespace gatehold::app {

using namespace platform;

namespace {

// A run counts days back (a new player was last seen yesterday) and forward (seasons, refills,
// offers) from its start: these bounds leave it centuries of room on both sides of the calendar.
const DateTime kEarliestStart(1000, 1, 1, DateTimeKind::Utc);
const DateTime kLatestStart(9000, 12, 31, 23, 59, 59, DateTimeKind::Utc);

// The run's start: --now, else the real now.
bool StartOf(const std::string& now, DateTime& start, std::ostream& err) {
    if (now.empty()) {
        start = SystemWallClock().UtcNow();
        return true;
    }
    auto parsed = DateTime::ParseRoundTrip(now);
    if (!parsed) {
        err << "gatehold: --now: not a date and time: " << now << " (expected e.g. 2026-12-25T10:00:00Z)\n";
        return false;
    }
    if (parsed->Kind() == DateTimeKind::Local) {
        err << "gatehold: --now: give the time in UTC (ending in Z): " << now << "\n";
        return false;
    }
    start = *parsed;
    if (start.Ticks() < kEarliestStart.Ticks() || start.Ticks() > kLatestStart.Ticks()) {
        err << "gatehold: --now: " << now << " is outside the times a run can start at ("
            << kEarliestStart.ToRoundTripString() << " to " << kLatestStart.ToRoundTripString() << ")\n";
        return false;
    }
    return true;
}

// --player and --sign-in: one of them at most, an id that can name a cloud document.
bool CheckSignIn(const SessionOptions& options, std::ostream& err) {
    if (!options.player.empty() && !options.signIn.empty()) {
        err << "gatehold: --player and --sign-in: give one of them (--sign-in " << options.signIn << " answers every sign-in)\n";
        return false;
    }
    if (!options.signIn.empty() && options.signIn != "fail" && options.signIn != "script") {
        err << "gatehold: --sign-in: expected fail or script, got " << options.signIn << "\n";
        return false;
    }
    if (std::string why = CloudPath::CheckSegment(options.player); !options.player.empty() && !why.empty()) {
        err << "gatehold: --player: the id " << why << "\n";
        return false;
    }
    return true;
}

void ConfigureSignIn(const SessionOptions& options) {
    if (!options.player.empty())
        PlatformSignIn::Configure(PlatformSignIn::Mode::Player, options.player);
    else if (options.signIn == "fail")
        PlatformSignIn::Configure(PlatformSignIn::Mode::Fail);
    else if (options.signIn == "script")
        PlatformSignIn::Configure(PlatformSignIn::Mode::Script);
    else
        PlatformSignIn::Configure(PlatformSignIn::Mode::None);
}

}  // namespace

bool Session::CheckOptions(const SessionOptions& options, std::ostream& err) {
    if (!CheckSignIn(options, err)) return false;
    if (!CleanStart(options.configFolder, err)) return false;
    DateTime start;
    if (!options.now.empty() && !StartOf(options.now, start, err)) return false;
    std::string remoteError;
    if (!options.remoteConfigFile.empty() && !FirebaseRemoteConfig::LoadServerFile(options.remoteConfigFile, remoteError)) {
        err << "gatehold: --remote-config: " << remoteError << "\n";
        return false;
    }
    AdOutcomes ads;
    std::string adsError;
    if (!options.adsFile.empty() && !AdNetwork::LoadOutcomesFile(options.adsFile, ads, adsError)) {
        err << "gatehold: --ads: " << adsError << "\n";
        return false;
    }
    RealtimeService::Setup realtime;
    std::string realtimeError;
    if (!options.realtimeFile.empty() && !RealtimeService::LoadSetupFile(options.realtimeFile, realtime, realtimeError)) {
        err << "gatehold: --realtime: " << realtimeError << "\n";
        return false;
    }
    return true;
}

Session::~Session() {
    // Left by an exception: the quit hooks still save what they can, and nothing may throw
    // out of a destructor.
    try {
        if (open_ && !quit_) Quit();
    } catch (const std::exception& e) {
        Log::Error(std::string("The quit after an error failed too: ") + e.what());
    }
}

bool Session::Open(const SessionOptions& options, std::ostream& err) {
    if (!CheckSignIn(options, err)) return false;
    if (!CleanStart(options.configFolder, err)) return false;
    if (!StartOf(options.now, start_, err)) return false;
    // After the engine's reset, which puts the device back to having no platform sign-in.
    ConfigureSignIn(options);
    // The engine's reset above put the networks back to filling everything.
    if (!options.adsFile.empty()) {
        AdOutcomes ads;
        std::string adsError;
        if (!AdNetwork::LoadOutcomesFile(options.adsFile, ads, adsError)) {
            err << "gatehold: --ads: " << adsError << "\n";
            return false;
        }
        AdNetwork::SetOutcomes(ads);
    }
    if (!options.realtimeFile.empty()) {
        RealtimeService::Setup realtime;
        std::string realtimeError;
        if (!RealtimeService::LoadSetupFile(options.realtimeFile, realtime, realtimeError)) {
            err << "gatehold: --realtime: " << realtimeError << "\n";
            return false;
        }
        RealtimeService::Configure(std::move(realtime));
    }
    // A time written without an offset is taken as UTC.
    start_ = DateTime::SpecifyKind(start_, DateTimeKind::Utc);
    // Local time is UTC in a run, so that the machine's time zone cannot change its output.
    clock_ = FakeWallClock::Install(start_, TimeSpan{});

    dataFolder_ = FileSystem::DataFolderOr(options.dataFolder).string();
    if (!FileSystem::EnsureFolder(dataFolder_)) {
        err << "gatehold: --data: cannot use the folder " << dataFolder_ << "\n";
        return false;
    }
    // Everything the command line names has been judged by now (commands check their own
    // arguments before they open a session), so a refusal before this point writes nothing.
    platform::DataFolderLock::Attempt attempt = platform::DataFolderLock::Take(dataFolder_);
    if (!attempt.lock) {
        err << "gatehold: " << attempt.error << "\n";
        folderRefused_ = true;
        return false;
    }
    folderLock_ = std::move(attempt.lock);
    // The server's remote values: a file named on the command line must be there and well
    // formed; without one the shipped file serves, and a config folder lacking it has no server
    // (every fetch fails).
    std::string remoteError;
    if (!options.remoteConfigFile.empty()) {
        if (!FirebaseRemoteConfig::LoadServerFile(options.remoteConfigFile, remoteError)) {
            err << "gatehold: --remote-config: " << remoteError << "\n";
            return false;
        }
    } else {
        const auto shipped = std::filesystem::path(Resources::ConfigRoot()) / "RemoteConfig.json";
        if (std::filesystem::exists(shipped) && !FirebaseRemoteConfig::LoadServerFile(shipped.string(), remoteError)) {
            err << "gatehold: " << remoteError << "\n";
            return false;
        }
    }
    // A cloud file named on the command line must serve; the data folder's own is the device's
    // connection, and a run without it plays offline.
    // A server that cannot be reached is the network's trouble, not a bad option: the run plays
    // offline, as without the data folder's file.
    if (!options.cloudFile.empty()) {
        std::string cloudError = Cloud::CheckSpec(options.cloudFile);
        if (cloudError.empty() && !Cloud::Open(options.cloudFile, options.seed, cloudError) && Cloud::IsServer(options.cloudFile)) {
            Log::Warning("No cloud in this run: " + cloudError);
        } else if (!cloudError.empty()) {
            err << "gatehold: --cloud: " << cloudError << "\n";
            return false;
        }
    } else if (std::string cloudError;
               !Cloud::OpenLocal(std::filesystem::path(dataFolder_) / Cloud::kDefaultFileName, options.seed, cloudError)) {
        Log::Warning("No cloud in this run: " + cloudError);
    }
    Application::SetPersistentDataPath(dataFolder_);
    Preferences::Open(dataFolder_);
    AnalyticsLog::Open(dataFolder_);
    LocalNotifications::Open(dataFolder_);
    Random::Default().Seed(options.seed);
    open_ = true;
    return true;
}

bool Session::LoadFirstScene(const std::string& scene, std::ostream& err) {
    if (!SceneManager::LoadScene(scene)) {
        err << "gatehold: the scene \"" << scene << "\" could not be loaded\n";
        return false;
    }
    return true;
}

void Session::StepFrame(double dt) {
    Engine::Step(dt);
    try {
        clock_->AdvanceSeconds(dt);
    } catch (const std::out_of_range&) {
        throw std::runtime_error("the wall clock reached the end of the calendar at " +
                                 clock_->UtcNow().ToRoundTripString());
    }
}

void Session::Quit() {
    if (quit_) return;
    quit_ = true;
    Engine::Quit();
    Cloud::Close();
    Preferences::Close();
    LocalNotifications::Close();
    AnalyticsLog::Close();
}

std::string Session::StartTime() const { return start_.ToRoundTripString(); }

}  // namespace gatehold::app
