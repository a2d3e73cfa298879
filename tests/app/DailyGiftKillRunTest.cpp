// The doubled daily gift killed at each rename of a save file in turn: the video's mark, the
// claim and the diamonds it pays reach the disk together or not at all, and a gift not written
// is still there to claim at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/data/SaveStore.h"
#include "framework/values/SafeDouble.h"
#include "platform/FileSystem.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

extern char** environ;

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;
using test::Gatehold;

fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path() / "gatehold"; }

struct Exit {
    bool killed = false;
    int code = -1;
    std::string err;
};

Exit Spawn(const std::vector<std::string>& args, const fs::path& scratch, int id) {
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
        exit.killed = (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                      (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
        exit.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    exit.err = platform::FileSystem::ReadFile(errFile).value_or("");
    return exit;
}

// The command killed at the `n`-th rename onto one of the folder's save files.
std::vector<std::string> KilledAt(int n, const fs::path& data, const std::vector<std::string>& command) {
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

nlohmann::json Dump(const fs::path& data, const std::string& block) {
    return nlohmann::json::parse(Gatehold({"save", "dump", block, "--data", data.string()}).out, nullptr, false);
}

double Cash(const fs::path& data) {
    const nlohmann::json block = Dump(data, "UserCurrency");
    for (const auto& entry : block["idMaps"])
        if (entry.value("Key", -1) == 2) {
            SafeDouble value;
            value.bytes = entry["Value"]["safeValue"]["bytes"].get<std::vector<uint8_t>>();
            return value.Value();
        }
    return -1;
}

bool Claimed(const fs::path& data, int questId) {
    const nlohmann::json block = Dump(data, "UserQuest");
    for (const auto& quest : block["datas"])
        if (quest.value("detailId", -1) == questId) return quest.value("claimed", false);
    return false;
}

class DailyGiftKillRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Program())) FAIL() << Program() << " is not built";
        if (Spawn({"strace", "-f", "-qq", "-o", "/dev/null", "true"}, folder_.Path(), 0).code != 0)
            FAIL() << "strace cannot trace here: scripts/install-deps.sh installs it";
        // The program's leak check cannot run under a tracer; the rest of the sanitizers can.
        const char* options = std::getenv("ASAN_OPTIONS");
        if (options) saved_ = options;
        ::setenv("ASAN_OPTIONS", (std::string(options ? options : "") + ":detect_leaks=0").c_str(), 1);
    }
    void TearDown() override {
        if (saved_) ::setenv("ASAN_OPTIONS", saved_->c_str(), 1);
        else ::unsetenv("ASAN_OPTIONS");
    }

    std::optional<std::string> saved_;
    test::TempFolder folder_;
};

TEST_F(DailyGiftKillRunTest, ADoubledGiftKilledAtAnyWriteIsWholeOrStillToClaim) {
    // A player named the day before and past the tutorial, the video mark cleared.
    const fs::path base = folder_.Path() / "base";
    const fs::path name = folder_.Path() / "name.txt";
    test::Put(name, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n");
    ASSERT_EQ(Gatehold({"run", "--data", base.string(), "--now", "2026-12-24T10:00:00Z", "--script", name.string()}).code, 0);
    auto save = nlohmann::ordered_json::parse(Gatehold({"save", "dump", "UserSaveData", "--data", base.string()}).out);
    save["tutorialStep"] = 4;
    save["tutorialTimes"] = 0;
    save["coopPlayTimeForSearching"] = 0;
    const fs::path edited = folder_.Path() / "UserSaveData.json";
    test::Put(edited, save.dump());
    ASSERT_EQ(Gatehold({"save", "encode", "UserSaveData", edited.string(), "--data", base.string()}).code, 0);
    // The next day's first start, killed: the day's login is written before the gift shows.
    const fs::path started = folder_.Path() / "started";
    fs::copy(base, started, fs::copy_options::recursive);
    const fs::path open = folder_.Path() / "open.txt";
    test::Put(open, "wait-for DailyGift 2\n");
    ASSERT_EQ(Gatehold({"run", "--data", started.string(), "--now", "2026-12-25T10:00:00Z", "--script", open.string()}).code, 0);
    const double cash = Cash(started);

    const fs::path doubled = folder_.Path() / "doubled.txt";
    // The day's login is counted already: the gifts open from the main screen's gift button.
    test::Put(doubled, "ads rewarded rewarded\ntap Main/Pages/Contents/Panel/Main/Gift\nseconds 0.5\ntap DailyGift/Panel/Gifts/List/\"Day 2\"/Claim\n"
                       "seconds 0.5\ntap QuestRewardInfo/Panel/X2\nseconds 1\n");
    const fs::path plain = folder_.Path() / "plain.txt";
    test::Put(plain, "tap Main/Pages/Contents/Panel/Main/Gift\nseconds 0.5\ntap DailyGift/Panel/Gifts/List/\"Day 2\"/Claim\n"
                     "seconds 0.5\ntap QuestRewardInfo/Panel/Claim\nseconds 1\n");
    const auto run = [](const fs::path& data, const char* now, const fs::path& script) {
        return std::vector<std::string>{Program().string(), "run", "--data", data.string(), "--now", now, "--script", script.string()};
    };
    bool whole = false;
    int renames = 0;
    for (int n = 1; n <= 60 && !whole; ++n) {
        renames = n - 1;
        SCOPED_TRACE("killed at rename " + std::to_string(n));
        const fs::path data = folder_.Path() / ("kill-" + std::to_string(n));
        fs::copy(started, data, fs::copy_options::recursive);
        const Exit killed = Spawn(KilledAt(n, data, run(data, "2026-12-25T11:00:00Z", doubled)), folder_.Path(), n);
        whole = !killed.killed;
        // The next start finishes or drops what the killed run was writing.
        const Exit restart = Spawn({Program().string(), "run", "--data", data.string(), "--now", "2026-12-25T11:05:00Z", "--frames", "1"},
                                   folder_.Path(), 1000 + n);
        EXPECT_EQ(restart.code, 0) << restart.err;
        const double paid = Cash(data) - cash;
        const bool claimed = Claimed(data, 102);
        const int mark = Dump(data, "UserSaveData").value("coopPlayTimeForSearching", -1);
        EXPECT_TRUE((paid == 10 && claimed && mark == 1) || (paid == 0 && !claimed && mark == 0))
            << "paid " << paid << ", claimed " << claimed << ", video mark " << mark << "; " << killed.err;
        if (whole) {
            EXPECT_EQ(paid, 10) << "the run that was not killed doubled the gift";
        }
        // A gift not written is still the day's to claim, once.
        if (!claimed) {
            const Exit again = Spawn(run(data, "2026-12-25T11:10:00Z", plain), folder_.Path(), 2000 + n);
            EXPECT_EQ(again.code, 0) << again.err;
            EXPECT_EQ(Cash(data) - cash, 5);
        }
    }
    EXPECT_TRUE(whole) << "still killed at the 60th rename";
    EXPECT_GE(renames, 2) << "the claim is written, and the quit writes";
}

}  // namespace
}  // namespace gatehold::app
