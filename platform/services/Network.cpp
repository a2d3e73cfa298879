/*
 * Holds a process-wide reachability flag and runs web requests, each on its own thread. The two
 * are independent: a request does not look at the flag. Get starts the thread, Run stores the
 * outcome under the lock and then sets the done flag, and the destructor joins.
 */
#include "platform/services/Network.h"

#include <curl/curl.h>

#include <cmath>

#include "platform/engine/Engine.h"

namespace gatehold::platform {

namespace {
std::atomic<NetworkReachability>& Reachability() {
    static std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
    // A static initialiser runs once, so the reset is registered on first use and not again on
    // later calls.
    static const bool registered = [] {
        Engine::RegisterReset([] { Reachability() = NetworkReachability::ReachableViaLocalAreaNetwork; });
        return true;
    }();
    (void)registered;
    return reachability;
}

std::atomic<int> g_started{0};

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The page's body is not wanted, only whether it came.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }
}  // namespace

NetworkReachability Network::InternetReachability() { return Reachability().load(); }
void Network::SetReachable(bool reachable) {
    SetReachability(reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
}
void Network::SetReachability(NetworkReachability reachability) { Reachability() = reachability; }

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
    GlobalInit();
    ++g_started;
    std::shared_ptr<WebRequest> request(new WebRequest());
    // The thread gets a raw pointer, valid because the destructor joins. If it held a shared one,
    // it could drop the last reference itself and try to join itself.
    request->thread_ = std::thread(&WebRequest::Run, request.get(), url, timeoutSeconds);
    return request;
}

WebRequest::~WebRequest() {
    if (thread_.joinable()) thread_.join();
}

std::string WebRequest::Error() const {
    std::lock_guard guard(lock_);
    return error_;
}

long WebRequest::ResponseCode() const {
    std::lock_guard guard(lock_);
    return code_;
}

int WebRequest::Started() { return g_started.load(); }

void WebRequest::Run(std::string url, double timeoutSeconds) {
    std::string error;
    long code = 0;
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "cannot start a request";
    } else {
        char buffer[CURL_ERROR_SIZE] = {};
        // libcurl takes 0 as no time-out at all, so the value is held to at least 1 ms and rounded
        // up: 0 gives 1 and 2.5 seconds gives 2500.
        const long timeoutMs = static_cast<long>(std::ceil(std::max(0.001, timeoutSeconds) * 1000));
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        // A plain page fetch: web addresses only, no redirects to other schemes, no signals
        // (the request runs on a thread of its own).
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        // Without a write function libcurl prints the body to standard output. Discard must report
        // every byte as taken, or the transfer ends with a write error.
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, buffer);
        const CURLcode result = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        if (result != CURLE_OK) {
            // The buffer holds the more detailed text when libcurl filled it. A 404 is a completed
            // transfer, so the status test below turns it into "HTTP/1.1 404"; a 302 counts as
            // success.
            error = buffer[0] ? buffer : curl_easy_strerror(result);
        } else if (code >= 400) {
            error = "HTTP/1.1 " + std::to_string(code);
        }
        curl_easy_cleanup(curl);
    }
    {
        std::lock_guard guard(lock_);
        error_ = std::move(error);
        code_ = code;
    }
    // Stored last: whoever sees IsDone return true then finds the final error and code.
    done_.store(true, std::memory_order_release);
}

}  // namespace gatehold::platform
