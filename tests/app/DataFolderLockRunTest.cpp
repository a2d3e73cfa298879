// One process at a time per data folder: while another process holds a folder, every command that
// opens it says so in one line, exits 1 and leaves the folder as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/DataFolderLock.h"
#include "platform/FileSystem.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/FolderLockHolder.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNow = "2026-12-20T10:00:00Z";

using test::Contents;

class DataFolderLockRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder a run has used: save files, preferences, analytics, notifications, its cloud.
        const test::ProgramResult first = test::Gatehold({"run", "--data", Data(), "--now", kNow});
        ASSERT_EQ(first.code, 0) << first.err;
    }
    std::string Data() const { return (root_ / "data").string(); }

    test::TempFolder root_;
};

TEST_F(DataFolderLockRunTest, EveryCommandOnAFolderAnotherProcessHoldsExitsOneAndWritesNothing) {
    const fs::path block = root_ / "timer.json";
    test::Put(block, R"({"$type":"UserTimer"})");
    const std::vector<std::vector<std::string>> commands = {
        {"run", "--data", Data(), "--now", kNow},
        {"play", "pvp", "--data", Data(), "--now", kNow},
        {"play", "pvp", "--quiet", "--data", Data(), "--now", kNow},
        {"quests", "--data", Data(), "--now", kNow},
        {"save", "list", "--data", Data()},
        {"save", "dump", "UserSaveData", "--data", Data()},
        {"save", "encode", "UserTimer", block.string(), "--data", Data()},
        {"analytics", "tail", "--data", Data()},
        {"notifications", "list", "--data", Data()},
        {"cloud", "list", "--data", Data()},
    };
    const auto before = Contents(Data());
    ASSERT_TRUE(before.count("preferences.json"));
    test::FolderLockHolder other(Data());
    ASSERT_TRUE(other.Held());
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0] + " " + command[1]);
        const test::ProgramResult r = test::Gatehold(command);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "gatehold: the data folder " + Data() + " is in use by another process\n");
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Contents(Data()), before) << "nothing read into a change, nothing written";

    // What names no data folder, or another cloud file, goes on.
    EXPECT_EQ(test::Gatehold({"content", "check"}).code, 0);
    const test::ProgramResult otherCloud =
        test::Gatehold({"cloud", "list", "--cloud", (root_ / "other.db").string(), "--data", Data()});
    EXPECT_EQ(otherCloud.err, "gatehold: no cloud file " + (root_ / "other.db").string() + "\n")
        << "refused for the missing file, not for the lock";
}

// Two matches on one folder at once: the second is turned away; once the first is over, killed
// or not, the folder serves again.
TEST_F(DataFolderLockRunTest, AMatchPlaysOnceTheProcessHoldingTheFolderIsGoneEvenByAKill) {
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "ended");
        test::FolderLockHolder first(Data());
        ASSERT_TRUE(first.Held());
        const test::ProgramResult second = test::Gatehold({"play", "pvp", "--quiet", "--data", Data(), "--now", kNow});
        EXPECT_EQ(second.code, 1);
        if (killed)
            first.Kill();
        else
            first.LetGo();
        const test::ProgramResult after = test::Gatehold({"play", "pvp", "--quiet", "--data", Data(), "--now", kNow});
        EXPECT_EQ(after.code, 0) << after.err;
        EXPECT_EQ(after.out.rfind("result: ", 0), 0u) << after.out;
    }
    EXPECT_TRUE(test::AnotherProcessCouldLock(Data())) << "a finished command lets go";
}

TEST_F(DataFolderLockRunTest, AReadingCommandMakesNoFolderToLock) {
    const fs::path missing = root_ / "missing";
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"save", "list", "--data", missing.string()},
          std::vector<std::string>{"analytics", "tail", "--data", missing.string()},
          std::vector<std::string>{"notifications", "list", "--data", missing.string()}}) {
        SCOPED_TRACE(command[0]);
        test::Gatehold(command);
        EXPECT_FALSE(fs::exists(missing));
    }
}

}  // namespace
}  // namespace gatehold
