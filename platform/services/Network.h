#pragma once
// The device's connectivity: the reachability flag the platform reports (set by the program's
// script command `network on|off` and by tests), and a plain HTTP GET of a web page through
// libcurl, run on a thread of its own and bounded by a time-out, so that a frame never waits on
// the network.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace gatehold::platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
public:
    Network() = delete;
    static NetworkReachability InternetReachability();
    // On: reachable through a local area network.
    static void SetReachable(bool reachable);
    static void SetReachability(NetworkReachability reachability);
    static bool IsReachable() { return InternetReachability() != NetworkReachability::NotReachable; }
};

// One GET in flight. Done once the request has finished; Error() is empty text on success (any
// answer with a status below 400), else what went wrong. Destroying it waits for its thread,
// which the time-out bounds.
class WebRequest {
public:
    static std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Only once done.
    std::string Error() const;
    long ResponseCode() const;
    // How many requests this process started (what the stand-in was asked).
    static int Started();

private:
    WebRequest() = default;
    void Run(std::string url, double timeoutSeconds);

    std::atomic<bool> done_{false};
    mutable std::mutex lock_;
    std::string error_;
    long code_ = 0;
    std::thread thread_;
};

}  // namespace gatehold::platform
