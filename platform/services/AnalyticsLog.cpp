#include "platform/services/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>

#include "platform/Log.h"
#include "platform/WallClock.h"
#include "platform/engine/Engine.h"

namespace gatehold::platform {

namespace {

struct State {
    std::mutex lock;
    int fd = -1;
    std::vector<nlohmann::ordered_json> lines;
};

void CloseLocked(State& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
}

State& Statics() {
    static State s;
    static const bool registered = [] {
        Engine::RegisterReset([] {
            auto& st = Statics();
            std::lock_guard guard(st.lock);
            CloseLocked(st);
            st.lines.clear();
        });
        return true;
    }();
    (void)registered;
    return s;
}

// One write call for the whole line; a short write (a full disk) is finished in further calls.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

nlohmann::ordered_json ToJson(const AnalyticsParams& params) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) std::visit([&out, &key](const auto& v) { out[key] = v; }, value);
    return out;
}

void AnalyticsLog::Open(const std::filesystem::path& dataFolder) {
    auto& s = Statics();
    std::lock_guard guard(s.lock);
    CloseLocked(s);
    const std::string path = (dataFolder / kFileName).string();
    s.fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (s.fd < 0) {
        Log::Error("Analytics log: cannot open " + path + ": " + std::strerror(errno));
        return;
    }
    // A process killed mid-line leaves the file without its last newline: this run's first line
    // starts on a line of its own, or it would be glued to the cut-short one and lost with it.
    struct stat info {};
    char last = '\n';
    if (::fstat(s.fd, &info) == 0 && info.st_size > 0 && ::pread(s.fd, &last, 1, info.st_size - 1) == 1 && last != '\n') {
        Log::Warning("Analytics log: " + path + " ends in a cut-short line; it is left as it is");
        if (!WriteAll(s.fd, "\n")) Log::Error(std::string("Analytics log: write failed: ") + std::strerror(errno));
    }
}

void AnalyticsLog::Close() {
    auto& s = Statics();
    std::lock_guard guard(s.lock);
    CloseLocked(s);
}

void AnalyticsLog::Append(const std::string& backend, const std::string& event, nlohmann::ordered_json params) {
    nlohmann::ordered_json line;
    line["t"] = WallClock::Current()->UtcNow().ToRoundTripString();
    line["backend"] = backend;
    line["event"] = event;
    line["params"] = params.is_null() ? nlohmann::ordered_json::object() : std::move(params);
    // Invalid UTF-8 from a caller is replaced rather than thrown on.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    auto& s = Statics();
    std::lock_guard guard(s.lock);
    s.lines.push_back(std::move(line));
    if (s.fd >= 0 && !WriteAll(s.fd, text)) Log::Error(std::string("Analytics log: write failed: ") + std::strerror(errno));
}

std::vector<nlohmann::ordered_json> AnalyticsLog::Lines() {
    auto& s = Statics();
    std::lock_guard guard(s.lock);
    return s.lines;
}

std::vector<nlohmann::ordered_json> AnalyticsLog::Lines(const std::string& backend) {
    std::vector<nlohmann::ordered_json> out;
    for (auto& line : Lines())
        if (line.value("backend", "") == backend) out.push_back(std::move(line));
    return out;
}

std::vector<nlohmann::ordered_json> AnalyticsLog::ReadTail(const std::filesystem::path& file, size_t count,
                                                           size_t* incomplete) {
    if (incomplete) *incomplete = 0;
    std::ifstream in(file, std::ios::binary);
    std::deque<nlohmann::ordered_json> tail;
    std::string text;
    while (std::getline(in, text)) {
        // A line without its newline is the one a killed writer left; so is one that does not parse.
        const bool whole = !in.eof();
        auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
        if (!whole || parsed.is_discarded() || !parsed.is_object()) {
            if (incomplete) ++*incomplete;
            continue;
        }
        tail.push_back(std::move(parsed));
        if (tail.size() > count) tail.pop_front();
    }
    return {tail.begin(), tail.end()};
}

}  // namespace gatehold::platform
