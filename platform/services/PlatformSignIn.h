#pragma once
// The device's platform sign-in: the phone's own account service, which signs its local user in
// and then names them by a player id. Each attempt ends with one answer, success or failure.
//
// How this machine's stand-in answers is set for the run:
// - None: the device has no platform sign-in; an attempt fails at once.
// - Player: each attempt succeeds as the configured player, kAnswerSeconds of game time after
//   it starts.
// - Fail: each attempt fails, kAnswerSeconds of game time after it starts.
// - Script: attempts stay outstanding until Answer gives them their answer, oldest first; one
//   nobody answers stays outstanding for the run.
// Timed answers are delivered by Update, which whoever waits for them drives once a frame.
// Part of the engine's process reset.
#include <cstdint>
#include <functional>
#include <string>

namespace gatehold::platform {

class PlatformSignIn {
public:
    enum class Mode { None, Player, Fail, Script };
    using Callback = std::function<void(bool success)>;

    static constexpr double kAnswerSeconds = 0.5;

    PlatformSignIn() = delete;

    static void Configure(Mode mode, std::string playerId = {});
    static Mode CurrentMode();
    // The player a Player mode answers as; empty otherwise.
    static const std::string& ConfiguredPlayer();
    static bool Available() { return CurrentMode() != Mode::None; }

    // Starts an attempt; `callback` gets its one answer. Returns the attempt's number (from 1).
    static int64_t Authenticate(Callback callback);
    // Answers the oldest outstanding attempt; false when none is outstanding. A success signs
    // `playerId` in.
    static bool Answer(bool success, const std::string& playerId);
    static size_t Outstanding();
    // Delivers the timed answers that are due by the game time now.
    static void Update();

    // Whether the local user is signed in, and their id (empty until a success).
    static bool Authenticated();
    static const std::string& UserId();
};

}  // namespace gatehold::platform
