#pragma once
// Kills the built program at each rename of a save file in turn, as a crash or a flat battery
// would stop it, so a test can look at what every possible moment of death leaves on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/data/SaveStore.h"
#include "platform/FileSystem.h"

extern char** environ;

namespace gatehold::test {

namespace fs = std::filesystem;

// The program sits beside the test programs in the build folder.
inline fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path() / "gatehold"; }

struct Exit {
    bool killed = false;
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the command to its end; what it printed goes through files, so that nothing blocks.
inline Exit Spawn(const std::vector<std::string>& args, const fs::path& scratch) {
    static std::atomic<int> counter{0};
    const int id = counter++;
    const fs::path outFile = scratch / ("out-" + std::to_string(id));
    const fs::path errFile = scratch / ("err-" + std::to_string(id));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    Exit exit;
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // strace ends as its tracee did: by the same signal, or with 128 + its number.
        exit.killed = (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                      (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
        exit.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    exit.out = platform::FileSystem::ReadFile(outFile).value_or("");
    exit.err = platform::FileSystem::ReadFile(errFile).value_or("");
    return exit;
}

inline std::vector<std::string> Command(const fs::path& data, const std::string& now, std::vector<std::string> args) {
    args.insert(args.begin(), Program().string());
    for (const std::string& extra : {std::string("--data"), data.string(), std::string("--now"), now}) args.push_back(extra);
    return args;
}

// The command killed at the `n`-th rename onto one of the folder's save files (the commit record
// among them): strace counts only the calls that name one of those paths.
inline std::vector<std::string> KilledAt(int n, const fs::path& data, std::vector<std::string> command) {
    std::vector<std::string> args = {"strace", "-f", "-qq", "-o", "/dev/null"};
    std::vector<std::string> names = SaveStore::BlockTypes();
    for (std::string& name : names) name = SaveStore::FileName(name);
    names.push_back(SaveStore::kCommitFileName);
    for (const std::string& name : names) {
        args.push_back("-P");
        args.push_back((data / name).string());
    }
    for (const std::string& arg : {std::string("-e"), std::string("trace=rename,renameat,renameat2"), std::string("-e"),
                                   "inject=rename,renameat,renameat2:signal=SIGKILL:when=" + std::to_string(n)})
        args.push_back(arg);
    args.insert(args.end(), command.begin(), command.end());
    return args;
}

// One kill point: the folder it left, its run and the runs after it.
struct Point {
    int n = 0;
    fs::path data;
    Exit killedRun;
    std::vector<Exit> after;
};

// Copies `base` once for each kill point n = 1, 2, ..., runs `command` on the copy killed at
// its n-th save-file rename, then each of `after` (built for the copy's folder) on it, until a
// run of the command is not killed: it made fewer renames than n. Several points at once, in
// threads, since each is a few whole runs of the program; in the order of n.
inline std::vector<Point> KillAtEveryRename(const fs::path& base, const fs::path& scratch,
                                     const std::function<std::vector<std::string>(const fs::path&)>& command,
                                     const std::function<std::vector<std::vector<std::string>>(const fs::path&)>& after) {
    constexpr int kThreads = 4;
    constexpr int kMostPoints = 200;
    std::mutex lock;
    std::vector<Point> points;
    int next = 1;
    int firstWhole = kMostPoints + 1;  // the first point whose run was not killed
    const auto work = [&] {
        for (;;) {
            Point point;
            {
                std::lock_guard guard(lock);
                if (next >= firstWhole || next > kMostPoints) return;
                point.n = next++;
            }
            point.data = scratch / ("kill-" + std::to_string(point.n));
            fs::copy(base, point.data, fs::copy_options::recursive);
            point.killedRun = Spawn(KilledAt(point.n, point.data, command(point.data)), scratch);
            for (const auto& run : after(point.data)) point.after.push_back(Spawn(run, scratch));
            std::lock_guard guard(lock);
            if (!point.killedRun.killed) firstWhole = std::min(firstWhole, point.n);
            points.push_back(std::move(point));
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.n < b.n; });
    std::erase_if(points, [&](const Point& point) { return point.n > firstWhole; });
    if (firstWhole > kMostPoints) ADD_FAILURE() << "still killed at the " << kMostPoints << "th rename";
    return points;
}

// What a run left that no start removed: temporary files and a commit record.
inline std::vector<std::string> Leftovers(const fs::path& data) {
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos || name.find(SaveStore::kCommitFileName) != std::string::npos)
            left.push_back(name);
    }
    return left;
}

// A fresh folder, in memory where the machine has such a folder: syncing costs nothing there, so
// tens of whole runs stay quick.
class ScratchFolder {
public:
    ScratchFolder() {
        static std::atomic<int> counter{0};
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path_ = base / ("gatehold-kill-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// Runs of the built program under strace, which kills them at a chosen save-file rename.
class KillFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Program())) FAIL() << Program() << " is not built";
        const fs::path probe = scratch_ / "probe";
        fs::create_directory(probe);
        if (Spawn({"strace", "-f", "-qq", "-o", "/dev/null", "true"}, probe).code != 0)
            FAIL() << "strace cannot trace here: scripts/install-deps.sh installs it";
        // The program's leak check cannot run under a tracer; the rest of the sanitizers can.
        const char* options = std::getenv("ASAN_OPTIONS");
        ::setenv("ASAN_OPTIONS", (std::string(options ? options : "") + ":detect_leaks=0").c_str(), 1);
    }
    void TearDown() override {
        if (saved_) ::setenv("ASAN_OPTIONS", saved_->c_str(), 1);
        else ::unsetenv("ASAN_OPTIONS");
    }

    std::optional<std::string> saved_ = [] {
        const char* options = std::getenv("ASAN_OPTIONS");
        return options ? std::optional<std::string>(options) : std::nullopt;
    }();
    ScratchFolder scratch_;
};

}  // namespace gatehold::test
