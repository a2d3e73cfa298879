/*
 * Checks that a data folder has at most one holder at a time, whether the rival is another process
 * or this one. FolderLockHolder plays the other process, and AnotherProcessCouldLock() asks from
 * outside whether the folder is free. A lock lasts as long as the DataFolderLock object that owns
 * it, and Take() reports its result as an outcome with either a lock or an error text.
 */
#include "platform/DataFolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/FolderLockHolder.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::platform {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderLockTest, AFolderAnotherProcessHoldsIsInUseUntilItEndsOrIsKilled) {
    // Both endings must free the folder: a killed process gets no chance to clean up, so the lock
    // cannot depend on its doing so.
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "ends");
        const test::TempFolder data;
        test::FolderLockHolder other(data.Path());
        // Without a real holder, the InUse expected below would mean nothing.
        ASSERT_TRUE(other.Held());
        DataFolderLock::Attempt busy = DataFolderLock::Take(data.Path());
        EXPECT_EQ(busy.outcome, DataFolderLock::Outcome::InUse);
        EXPECT_FALSE(busy.lock);
        EXPECT_EQ(busy.error, "the data folder " + data.Path().string() + " is in use by another process");
        if (killed)
            other.Kill();
        else
            other.LetGo();
        DataFolderLock::Attempt free = DataFolderLock::Take(data.Path());
        EXPECT_EQ(free.outcome, DataFolderLock::Outcome::Held) << free.error;
        EXPECT_TRUE(free.lock);
    }
}

TEST(DataFolderLockTest, AHeldFolderIsRefusedToEveryOtherHolderUntilTheLockGoes) {
    const test::TempFolder data;
    // Moves the lock out of the temporary Attempt, so it outlives that statement.
    std::optional<DataFolderLock> held = DataFolderLock::Take(data.Path()).lock;
    ASSERT_TRUE(held);
    EXPECT_FALSE(test::AnotherProcessCouldLock(data.Path()));
    EXPECT_EQ(DataFolderLock::Take(data.Path()).outcome, DataFolderLock::Outcome::InUse)
        << "a second holder in the same process is another holder too";
    // Moved, it is still the one lock.
    DataFolderLock moved = std::move(*held);
    // Destroys the moved-from object, which must not release the lock that `moved` now owns.
    held.reset();
    EXPECT_FALSE(test::AnotherProcessCouldLock(data.Path()));
    {
        // Takes the lock over and releases it at the closing brace.
        const DataFolderLock gone = std::move(moved);
    }
    EXPECT_TRUE(test::AnotherProcessCouldLock(data.Path()));
    EXPECT_TRUE(fs::exists(data / DataFolderLock::kFileName)) << "the file stays; it means nothing alone";
}

TEST(DataFolderLockTest, APlaceWhereNoLockFileCanBeIsAnErrorNamingTheFolder) {
    const test::TempFolder base;
    // Puts a directory where the lock file would go, so opening that name as a file fails.
    fs::create_directories(base / "taken" / DataFolderLock::kFileName);
    test::Put(base / "file", "not a folder");
    struct Case {
        const char* what;
        fs::path folder;
        std::string reason;
    };
    // The reasons are the system's own error texts.
    const Case cases[] = {
        {"no such folder", base / "missing", "No such file or directory"},
        {"a file, not a folder", base / "file", "Not a directory"},
        {"the lock file's name taken by a folder", base / "taken", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DataFolderLock::Attempt attempt = DataFolderLock::Take(c.folder);
        EXPECT_EQ(attempt.outcome, DataFolderLock::Outcome::Failed);
        EXPECT_FALSE(attempt.lock);
        EXPECT_EQ(attempt.error, "cannot lock the data folder " + c.folder.string() + ": " + c.reason);
    }
    EXPECT_FALSE(fs::exists(base / "missing")) << "the lock makes no folder";
}

}  // namespace
}  // namespace gatehold::platform
