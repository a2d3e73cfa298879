#pragma once
// Whether the device is online: the platform's reachability flag, looked at every
// `noPingInterval` seconds, and a web page probe every `interval` seconds of wall-clock time,
// so it goes on while the game is paused. Raises an event when the state changes.
#include <functional>
#include <vector>

#include "framework/boot/SingletonMono.h"
#include "platform/engine/Routine.h"
#include "platform/DateTime.h"
#include "platform/Event.h"

namespace gatehold {

class InternetConnectionWatcher : public SingletonMono<InternetConnectionWatcher> {
    GATEHOLD_TYPE(InternetConnectionWatcher)
public:
    float interval = 300;
    float noPingInterval = 2;
    platform::DateTime checkTime = platform::DateTime::MinValue();
    platform::DateTime noPingCheckTime = platform::DateTime::MinValue();
    bool HasInternet = true;
    platform::Event<> onNoConnection;
    platform::Event<> onHaveConnection;

    // A reachability check now; `cb` gets the resulting state.
    void CheckInternetNoPing(std::function<void(bool)> cb = {});
    // A web probe now; `cb` gets the resulting state when it ends. While a probe runs no second
    // one starts: the callback waits for the running one.
    void CheckInternet(std::function<void(bool)> cb = {});
    bool IsProbing() const { return probing_; }

protected:
    void LateUpdate() override;

private:
    platform::Routine Probe();
    void UpdateState(bool online, const std::function<void(bool)>& cb);
    void EndProbe(bool online);

    bool probing_ = false;
    std::vector<std::function<void(bool)>> probeCallbacks_;
};

}  // namespace gatehold
