/*
 * Keeps one online flag fed by two timed checks: a quick look at the reachability flag and a page
 * fetch run as a routine. Both end in UpdateState, which raises an event only when the flag flips.
 * Callers that ask during a fetch queue up and are answered together by EndProbe.
 */
#include "matches/connectivity/InternetConnectionWatcher.h"

#include "matches/connectivity/ConnectivityConfig.h"
#include "platform/WallClock.h"
#include "platform/services/Network.h"

namespace gatehold {

using platform::Network;
using platform::WallClock;

namespace {
double SecondsSince(platform::DateTime then) {
    return (WallClock::Current()->UtcNow() - then).TotalSeconds();
}
}  // namespace

void InternetConnectionWatcher::LateUpdate() {
    // Both times start at the minimum date, so the first frame finds both checks due.
    if (SecondsSince(checkTime) > interval) CheckInternet();
    if (SecondsSince(noPingCheckTime) > noPingInterval) CheckInternetNoPing();
}

void InternetConnectionWatcher::CheckInternetNoPing(std::function<void(bool)> cb) {
    noPingCheckTime = WallClock::Current()->UtcNow();
    UpdateState(Network::IsReachable(), cb);
}

void InternetConnectionWatcher::CheckInternet(std::function<void(bool)> cb) {
    checkTime = WallClock::Current()->UtcNow();
    if (cb) probeCallbacks_.push_back(std::move(cb));
    if (probing_) return;
    probing_ = true;
    StartRoutine(Probe());
}

platform::Routine InternetConnectionWatcher::Probe() {
    if (!Network::IsReachable()) {
        EndProbe(false);
        co_return;
    }
    const auto* config = ConnectivityConfig::Ins();
    if (!config || config->probeUrl.empty()) {
        // No page to fetch: the flag has answered.
        EndProbe(true);
        co_return;
    }
    auto request = platform::WebRequest::Get(config->probeUrl, config->probeTimeoutSeconds);
    auto done = [request] { return request->IsDone(); };
    co_await platform::WaitUntil(done);
    EndProbe(request->Error().empty());
}

void InternetConnectionWatcher::EndProbe(bool online) {
    probing_ = false;
    // Moved out before anything is called, so a callback that asks for another probe joins a new
    // queue instead of changing the list being looped over.
    auto callbacks = std::move(probeCallbacks_);
    probeCallbacks_.clear();
    UpdateState(online, {});
    for (auto& cb : callbacks) cb(HasInternet);
}

void InternetConnectionWatcher::UpdateState(bool online, const std::function<void(bool)>& cb) {
    if (!online && HasInternet) {
        // Set before the event, so a handler that reads the flag sees the new state.
        HasInternet = false;
        onNoConnection.Invoke();
    } else if (online && !HasInternet) {
        HasInternet = true;
        onHaveConnection.Invoke();
    }
    if (cb) cb(HasInternet);
}

}  // namespace gatehold
