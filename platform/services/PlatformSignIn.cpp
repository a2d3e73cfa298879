/*
 * Queues sign-in attempts and gives each its answer through Deliver, from one of three places:
 * Authenticate itself when there is no sign-in, Update when a timed answer is due, or Answer on
 * request. Attempts are answered oldest first, and the mode at the time of the answer decides it,
 * not the mode at the start.
 */
#include "platform/services/PlatformSignIn.h"

#include <deque>
#include <utility>

#include "platform/engine/EngineScopedState.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {

namespace {

struct Attempt {
    int64_t number = 0;
    double dueAt = 0;
    PlatformSignIn::Callback callback;
};

struct SignInState {
    PlatformSignIn::Mode mode = PlatformSignIn::Mode::None;
    std::string configuredPlayer;
    std::string userId;
    int64_t attempts = 0;
    std::deque<Attempt> outstanding;
};

SignInState& State() { return EngineScopedState<SignInState>(); }

// The callback may start the next attempt: it is called after the attempt has left the list.
void Deliver(Attempt attempt, bool success, const std::string& playerId) {
    // Set before the callback runs, so the callback already sees the user as signed in. A failure
    // leaves an earlier user in place.
    if (success) State().userId = playerId;
    if (attempt.callback) attempt.callback(success);
}

}  // namespace

void PlatformSignIn::Configure(Mode mode, std::string playerId) {
    SignInState& s = State();
    s.mode = mode;
    s.configuredPlayer = mode == Mode::Player ? std::move(playerId) : std::string();
}

PlatformSignIn::Mode PlatformSignIn::CurrentMode() { return State().mode; }
const std::string& PlatformSignIn::ConfiguredPlayer() { return State().configuredPlayer; }

int64_t PlatformSignIn::Authenticate(Callback callback) {
    SignInState& s = State();
    const int64_t number = ++s.attempts;
    if (s.mode == Mode::None) {
        // The callback runs before the caller has received the attempt's number.
        Deliver({number, 0, std::move(callback)}, false, {});
        return number;
    }
    s.outstanding.push_back({number, Time::TimeD() + kAnswerSeconds, std::move(callback)});
    return number;
}

bool PlatformSignIn::Answer(bool success, const std::string& playerId) {
    SignInState& s = State();
    if (s.outstanding.empty()) return false;
    Attempt attempt = std::move(s.outstanding.front());
    s.outstanding.pop_front();
    Deliver(std::move(attempt), success, playerId);
    return true;
}

size_t PlatformSignIn::Outstanding() { return State().outstanding.size(); }

void PlatformSignIn::Update() {
    SignInState& s = State();
    if (s.mode != Mode::Player && s.mode != Mode::Fail) return;
    // An attempt begun at 10.0 is due at 10.5, and the epsilon lets a time a rounding error short
    // of that count. One started inside a callback is due half a second later, so it does not keep
    // this loop going.
    while (!s.outstanding.empty() && s.outstanding.front().dueAt <= Time::TimeD() + Time::kEpsilon) {
        Attempt attempt = std::move(s.outstanding.front());
        s.outstanding.pop_front();
        Deliver(std::move(attempt), s.mode == Mode::Player, s.configuredPlayer);
    }
}

bool PlatformSignIn::Authenticated() { return !State().userId.empty(); }
const std::string& PlatformSignIn::UserId() { return State().userId; }

}  // namespace gatehold::platform
