/*
 * Checks file reading, atomic writing, recovery after a kill and setting files aside against real
 * files in a temporary folder. Most tests put files or obstacles in place, make a call, then
 * compare three things: the bytes on disk, the full list of names in the folder, and the errors
 * logged. The name lists matter as much as the bytes, since a temporary file or commit record left
 * behind shows up only there. Tests that run a table of cases empty the folder and the log before
 * each one, so no case sees what another left.
 */
#include "platform/FileSystem.h"

#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace gatehold::platform {
namespace {

using test::LogCapture;
using test::TempFolder;

using test::Put;

// Lists direct children only, folders included. A set makes the comparison independent of the
// order in which the directory is read, which is unspecified.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// googletest builds a new fixture object for each test, so files and log counts do not carry over
// from one test to the next.
class FileSystemTest : public ::testing::Test {
protected:
    TempFolder folder_;
    LogCapture log_;
};

TEST_F(FileSystemTest, WrittenBytesReadBackExactly) {
    // The length is spelled out because the text holds a zero byte, where a constructor without it
    // would stop. There are 13 characters up to "end", and the literal's own closing zero is the
    // 14th.
    const std::string binary("line\r\n\0\xff\x7f end", 14);
    const fs::path path = folder_ / "a/b/c/data.bin";  // parents do not exist yet
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, binary));
    EXPECT_EQ(FileSystem::ReadFile(path), binary);

    // An empty file must read back as an empty string, which is not equal to the nullopt that a
    // missing file gives.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, ""));
    EXPECT_EQ(FileSystem::ReadFile(path), "");

    // 196,625 bytes, so that a write or read that stops part way would show up as a difference.
    const std::string large(3 * 65536 + 17, 'x');
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, large));
    EXPECT_EQ(FileSystem::ReadFile(path), large);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(FileSystemTest, ReplacingLeavesOnlyTheNewFile) {
    const fs::path path = folder_ / "save.json";
    Put(path, "old");
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, "new"));
    EXPECT_EQ(FileSystem::ReadFile(path), "new");
    EXPECT_EQ(Names(folder_.Path()), std::set<std::string>{"save.json"});
    // The mode given to the old file, 0600, must also be the mode of the file that replaces it.
    // The mask leaves just the permission bits to compare.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileSystemTest, AFailedWriteLeavesWhatWasThereAndNoTemporaryFile) {
    // Something that is not a file stands where the file should go.
    const fs::path blocked = folder_ / "save.json";
    fs::create_directory(blocked);
    Put(blocked / "inside", "kept");
    // A file cannot be renamed over a folder, so the write has to fail and clean up after itself.
    // A forgotten temporary file would be a second name in the list below.
    EXPECT_FALSE(FileSystem::WriteFileAtomic(blocked, "new"));
    EXPECT_EQ(FileSystem::ReadFile(blocked / "inside"), "kept");
    EXPECT_EQ(Names(folder_.Path()), std::set<std::string>{"save.json"});
    EXPECT_TRUE(log_.Has(LogLevel::Error, blocked.string()));

    // A file stands where a parent folder should go.
    log_.Clear();
    const fs::path notAFolder = folder_ / "plain";
    Put(notAFolder, "plain bytes");
    // The parent "plain" is a file, so no folder can be made there and the write fails with a
    // single error.
    EXPECT_FALSE(FileSystem::WriteFileAtomic(notAFolder / "save.json", "new"));
    EXPECT_EQ(FileSystem::ReadFile(notAFolder), "plain bytes");
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
}

// Every file and folder below `folder`, by path relative to it.
std::set<std::string> Tree(const fs::path& folder) {
    // Goes down into subfolders, unlike Names, and lists folders too: a file "a/b" yields both "a"
    // and "a/b".
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

TEST_F(FileSystemTest, ABatchWritesEveryFileAndLeavesNoTemporaryFile) {
    Put(folder_ / "old.bin", "old bytes");
    ::chmod((folder_ / "old.bin").c_str(), 0600);
    const std::string large(2 * 65536 + 5, 'y');
    // Four kinds of target in one call: an existing file, a new one, one whose folders are still
    // to be made, and one with no bytes.
    const std::vector<FileSystem::FileWrite> files = {
        {folder_ / "old.bin", "replaced"},
        {folder_ / "new.bin", large},
        {folder_ / "deep/er/nested.bin", std::string_view("\0\xff", 2)},
        {folder_ / "empty.bin", ""},
    };
    // There is one result for each file, in the order given. The parentheses around the vector are
    // needed because the macro would otherwise split its arguments at the commas inside the
    // braces.
    EXPECT_EQ(FileSystem::WriteFilesAtomic(files), (std::vector<bool>{true, true, true, true}));
    for (const auto& file : files) EXPECT_EQ(FileSystem::ReadFile(file.path), std::string(file.bytes)) << file.path;
    // The whole tree is compared, since a temporary file could also be left in "deep/er", where
    // Names would not look.
    EXPECT_EQ(Tree(folder_.Path()), (std::set<std::string>{"old.bin", "new.bin", "deep", "deep/er", "deep/er/nested.bin",
                                                           "empty.bin"}));
    EXPECT_EQ(fs::status(folder_ / "old.bin").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);

    EXPECT_TRUE(FileSystem::WriteFilesAtomic({}).empty());
    // The renames go in the order given: of two writes of one file, the later one stays.
    const std::vector<FileSystem::FileWrite> twice = {{folder_ / "twice", "first"}, {folder_ / "twice", "second"}};
    // Both writes report success, although the bytes of the first are gone once the second is
    // renamed over it.
    EXPECT_EQ(FileSystem::WriteFilesAtomic(twice), (std::vector<bool>{true, true}));
    EXPECT_EQ(FileSystem::ReadFile(folder_ / "twice"), "second");
    EXPECT_EQ(Names(folder_.Path()), (std::set<std::string>{"old.bin", "new.bin", "deep", "empty.bin", "twice"}));
}

TEST_F(FileSystemTest, AFileThatFailsInABatchIsLeftAsItWasAndTheOthersStillGoIn) {
    struct Case {
        const char* name;
        // Puts something in the way of `blocked`.
        std::function<void(const fs::path& blocked)> block;
    };
    // Both obstacles concern "middle/save". In the first case "middle/save" is itself a folder; in
    // the second "middle" is a file, so the folder it needs cannot exist.
    const Case cases[] = {
        // Found only at the rename, after every file was written and synced.
        {"a folder where the file goes", [](const fs::path& blocked) {
             fs::create_directories(blocked);
             Put(blocked / "inside", "kept");
         }},
        // Found before anything is written for the file.
        {"a file where its folder goes", [](const fs::path& blocked) {
             // Two levels up from "middle/save" is the test folder itself, so "middle" can then be
             // put there as a plain file.
             fs::create_directories(blocked.parent_path().parent_path());
             Put(blocked.parent_path(), "plain bytes");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, since an old "middle" of the wrong kind would get in
        // the way of the next obstacle.
        for (const auto& entry : fs::directory_iterator(folder_.Path())) fs::remove_all(entry.path());
        log_.Clear();
        Put(folder_ / "first", "old first");
        Put(folder_ / "last", "old last");
        const fs::path blocked = folder_ / "middle/save";
        c.block(blocked);
        // Taken after the obstacle is in place, so it counts as part of what must stay. The files
        // "first" and "last" exist already, so writing them adds no names and the tree must come
        // out equal.
        const std::set<std::string> before = Tree(folder_.Path());
        // The blocked file stands between two good ones, which shows that a failure neither stops
        // the files after it nor undoes those before it.
        const std::vector<FileSystem::FileWrite> files = {
            {folder_ / "first", "new first"}, {blocked, "new middle"}, {folder_ / "last", "new last"}};
        EXPECT_EQ(FileSystem::WriteFilesAtomic(files), (std::vector<bool>{true, false, true}));
        EXPECT_EQ(FileSystem::ReadFile(folder_ / "first"), "new first");
        EXPECT_EQ(FileSystem::ReadFile(folder_ / "last"), "new last");
        EXPECT_EQ(Tree(folder_.Path()), before) << "the blocked file untouched, no temporary file anywhere";
        EXPECT_EQ(log_.Count(LogLevel::Error), 1) << log_.Text();
        EXPECT_TRUE(log_.Has(LogLevel::Error, "Cannot write " + blocked.string())) << log_.Text();
    }
    // Looks at what the last case of the loop left in the folder. A case added after it would
    // empty the folder first, and this check would then fail.
    EXPECT_EQ(FileSystem::ReadFile(folder_ / "middle"), "plain bytes");
}

// Files written together, and the states a kill can leave them in.
class FilesTogetherTest : public FileSystemTest {
protected:
    // The record lies in the same folder as the files it names, which WriteFilesTogether requires.
    fs::path Commit() const { return folder_ / "saves.commit"; }
    // A missing or unreadable file reads as "(none)", so a test can compare plain strings without
    // unpacking an optional.
    std::string Read(const std::string& name) const { return FileSystem::ReadFile(folder_ / name).value_or("(none)"); }
    // A commit record naming each temporary file and its target, as a write leaves it.
    static std::string Record(const std::vector<std::pair<std::string, std::string>>& entries) {
        // For one file the text is "gatehold commit 1", then "first.tmp-7-0", a tab and "first",
        // then "end", each line closed by a newline. The last line is what shows that the record
        // was written to its end.
        std::string text = "gatehold commit 1\n";
        for (const auto& [temporary, target] : entries) text += temporary + "\t" + target + "\n";
        return text + "end\n";
    }
    // Recovery is told which file names it may tidy up after. Leftovers of names that are not
    // listed, such as "other", must stay where they are.
    FileSystem::Recovery Recover() {
        const std::vector<std::string> names = {"first", "second"};
        return FileSystem::RecoverFiles(Commit(), names);
    }
};

TEST_F(FilesTogetherTest, EveryFileGoesInAndNoRecordOrTemporaryFileStays) {
    Put(folder_ / "first", "old first");
    const std::vector<FileSystem::FileWrite> files = {
        {folder_ / "first", "new first"}, {folder_ / "second", std::string_view("\0\xff", 2)}, {folder_ / "third", ""}};
    EXPECT_TRUE(FileSystem::WriteFilesTogether(files, Commit()));
    for (const auto& file : files) EXPECT_EQ(FileSystem::ReadFile(file.path), std::string(file.bytes)) << file.path;
    EXPECT_EQ(Names(folder_.Path()), (std::set<std::string>{"first", "second", "third"}));

    // One file needs no record; none at all is nothing to do.
    const FileSystem::FileWrite one{folder_ / "first", "alone"};
    // Passes a pointer and a count to make a list of one file without building a vector.
    EXPECT_TRUE(FileSystem::WriteFilesTogether({&one, 1}, Commit()));
    EXPECT_EQ(Read("first"), "alone");
    EXPECT_TRUE(FileSystem::WriteFilesTogether({}, Commit()));
    EXPECT_EQ(Names(folder_.Path()), (std::set<std::string>{"first", "second", "third"}));
    EXPECT_EQ(log_.Count(LogLevel::Error), 0) << log_.Text();

    // A file of another folder cannot share the record: nothing is written.
    fs::create_directory(folder_ / "sub");
    const std::vector<FileSystem::FileWrite> apart = {{folder_ / "first", "x"}, {folder_ / "sub/other", "y"}};
    // The refusal covers the whole call: "first" could have been written, yet it keeps "alone",
    // and "sub" stays empty.
    EXPECT_FALSE(FileSystem::WriteFilesTogether(apart, Commit()));
    EXPECT_EQ(Read("first"), "alone");
    EXPECT_EQ(Tree(folder_.Path()), (std::set<std::string>{"first", "second", "third", "sub"}));
}

// The counterpart of the batch test above: WriteFilesAtomic lets the good files in when one is
// blocked, while WriteFilesTogether must keep them all as they were.
TEST_F(FilesTogetherTest, AFileThatCannotGoInKeepsEveryFileOld) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> block;
        const char* logged;
    };
    const Case cases[] = {
        {"a folder where a file goes", [](const fs::path& folder) { fs::create_directories(folder / "second/inside"); },
         "None of the 2 files written together"},
        // It might be a record still to finish: nothing is written over it.
        {"a folder where the commit record goes",
         [](const fs::path& folder) { fs::create_directories(folder / "saves.commit/inside"); }, "cannot be read: not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder_.Path())) fs::remove_all(entry.path());
        log_.Clear();
        Put(folder_ / "first", "old first");
        c.block(folder_.Path());
        // Includes the obstacle, so an equal tree afterwards means that it was left alone and that
        // nothing was added beside it.
        const std::set<std::string> before = Tree(folder_.Path());
        const std::vector<FileSystem::FileWrite> files = {{folder_ / "first", "new first"}, {folder_ / "second", "new second"}};
        EXPECT_FALSE(FileSystem::WriteFilesTogether(files, Commit()));
        EXPECT_EQ(Read("first"), "old first");
        EXPECT_EQ(Tree(folder_.Path()), before) << "no temporary file anywhere";
        EXPECT_TRUE(log_.Has(LogLevel::Error, c.logged)) << log_.Text();
    }
}

TEST_F(FilesTogetherTest, AStartFinishesACommittedWriteAndDropsWhatNoCommitNames) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;  // what the kill left
        std::map<std::string, std::string> expected;
        // How many files this recovery itself has to rename. A file that went in before the kill
        // does not count: with both temporary files present it is 2, with the first already
        // renamed it is 1.
        size_t rolledForward;
    };
    const std::string both = Record({{"first.tmp-7-0", "first"}, {"second.tmp-7-1", "second"}});
    // The record decides the outcome. Once "saves.commit" exists, the new bytes must win, however
    // many renames were done; while it has only its temporary name, the old bytes stay and the
    // temporary files go. A leftover is removed only if it is a listed name followed by ".tmp-", a
    // number, "-" and a number with nothing after it, so "first.tmp-x-1" and "first.tmp-1-1.bak"
    // are kept.
    const Case cases[] = {
        {"committed, no file renamed yet",
         {{"first", "old 1"}, {"second", "old 2"}, {"first.tmp-7-0", "new 1"}, {"second.tmp-7-1", "new 2"}, {"saves.commit", both}},
         {{"first", "new 1"}, {"second", "new 2"}},
         2},
        {"committed, the first file renamed",
         {{"first", "new 1"}, {"second", "old 2"}, {"second.tmp-7-1", "new 2"}, {"saves.commit", both}},
         {{"first", "new 1"}, {"second", "new 2"}},
         1},
        {"committed, every file renamed", {{"first", "new 1"}, {"second", "new 2"}, {"saves.commit", both}}, {{"first", "new 1"}, {"second", "new 2"}}, 0},
        {"killed while the record was written: never committed",
         {{"first", "old 1"}, {"second", "old 2"}, {"first.tmp-7-0", "new 1"}, {"second.tmp-7-1", "new 2"},
          {"saves.commit.tmp-7-2", "gatehold commit 1\nfirst.tmp-7-0\tfirst\n"}},
         {{"first", "old 1"}, {"second", "old 2"}},
         0},
        {"leftovers of single writes, and files that only look like them",
         {{"first", "old 1"}, {"first.tmp-3-9", "stale"}, {"second.tmp-12-0", ""}, {"other.tmp-1-1", "not ours"},
          {"first.tmp-x-1", "not a temporary name"}, {"first.tmp-1-1.bak", "kept"}},
         {{"first", "old 1"}, {"other.tmp-1-1", "not ours"}, {"first.tmp-x-1", "not a temporary name"}, {"first.tmp-1-1.bak", "kept"}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder_.Path())) fs::remove_all(entry.path());
        log_.Clear();
        for (const auto& [name, bytes] : c.files) Put(folder_ / name, bytes);
        const FileSystem::Recovery recovery = Recover();
        EXPECT_EQ(recovery.rolledForward, c.rolledForward);
        EXPECT_TRUE(recovery.problems.empty());
        // The expected files are also the complete list of names, so a record or temporary file
        // still present fails the case even if the bytes are right.
        std::set<std::string> expectedNames;
        for (const auto& [name, bytes] : c.expected) {
            expectedNames.insert(name);
            EXPECT_EQ(Read(name), bytes) << name;
        }
        EXPECT_EQ(Names(folder_.Path()), expectedNames);
        EXPECT_EQ(log_.Count(LogLevel::Error), 0) << log_.Text();
        // A second start finds nothing to do.
        const FileSystem::Recovery again = Recover();
        EXPECT_EQ(again.rolledForward, 0u);
        EXPECT_TRUE(again.removed.empty());
    }
}

TEST_F(FilesTogetherTest, ARecordThatDoesNotReadWholeIsMovedAsideAndItsFilesStayOld) {
    // Each text breaks one rule of the format, and a single broken rule is enough for the whole
    // record to be refused. Even "end" without its newline counts as cut short.
    const char* const records[] = {
        "gatehold commit 1\nfirst.tmp-7-0\tfirst\n",                  // no end line
        "gatehold commit 1\nfirst.tmp-7-0\tfirst\nend",                // its last line cut short
        "something else\nfirst.tmp-7-0\tfirst\nend\n",                 // not a record
        "gatehold commit 1\n../first.tmp-7-0\t../first\nend\n",       // reaches outside its folder
        "gatehold commit 1\nsecond.tmp-7-0\tfirst\nend\n",             // renames one file over another
        "gatehold commit 1\nend\n",                                    // names nothing
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        for (const auto& entry : fs::directory_iterator(folder_.Path())) fs::remove_all(entry.path());
        log_.Clear();
        // The temporary files that most of the records name do exist, so a recovery that trusted a
        // damaged record would change "first" and be noticed.
        Put(folder_ / "first", "old 1");
        Put(folder_ / "first.tmp-7-0", "new 1");
        Put(folder_ / "second.tmp-7-0", "new 2");
        Put(Commit(), record);
        const FileSystem::Recovery recovery = Recover();
        EXPECT_EQ(recovery.rolledForward, 0u);
        ASSERT_EQ(recovery.problems.size(), 1u);
        EXPECT_NE(recovery.problems[0].find("is damaged"), std::string::npos) << recovery.problems[0];
        EXPECT_EQ(Read("first"), "old 1");
        EXPECT_EQ(Read("saves.commit.corrupt-1"), record) << "kept for a look";
        // Both temporary files are gone as well: with no readable record to commit them, they are
        // treated like the leftovers of a write that never finished.
        EXPECT_EQ(Names(folder_.Path()), (std::set<std::string>{"first", "saves.commit.corrupt-1"}));
        EXPECT_EQ(log_.Count(LogLevel::Error), 1) << log_.Text();
    }
}

TEST_F(FilesTogetherTest, ARecordLeftBehindGoesInBeforeTheNextWrite) {
    // A record whose renames failed in an earlier run stays until they succeed: neither the next
    // write nor a start may lose what it names.
    Put(folder_ / "first", "old 1");
    Put(folder_ / "first.tmp-7-0", "committed 1");
    // A folder that is not empty stands at "second", so the rename onto it fails each time until
    // the folder is removed.
    fs::create_directories(folder_ / "second/inside");
    Put(folder_ / "second.tmp-7-1", "committed 2");
    Put(Commit(), Record({{"first.tmp-7-0", "first"}, {"second.tmp-7-1", "second"}}));
    const FileSystem::Recovery blocked = Recover();
    // One file is blocked, so there is one problem. The record and the temporary file of "second"
    // must both survive, since they hold the only copy of "committed 2".
    EXPECT_EQ(blocked.problems.size(), 1u);
    EXPECT_TRUE(fs::exists(Commit()));
    EXPECT_EQ(Read("second.tmp-7-1"), "committed 2");
    const std::vector<FileSystem::FileWrite> files = {{folder_ / "first", "later 1"}, {folder_ / "third", "later 3"}};
    EXPECT_FALSE(FileSystem::WriteFilesTogether(files, Commit())) << "refused while the record cannot finish";
    // "committed 1" shows that the record's other file did go in, while "later 1" from the refused
    // write did not.
    EXPECT_EQ(Read("first"), "committed 1");
    EXPECT_EQ(Read("third"), "(none)");

    fs::remove_all(folder_ / "second");
    log_.Clear();
    // With the way clear, the same call first finishes the old record and then writes its own
    // files. That order shows in the results: "second" gets its committed bytes, and "first" ends
    // with "later 1" rather than "committed 1".
    EXPECT_TRUE(FileSystem::WriteFilesTogether(files, Commit()));
    EXPECT_EQ(Read("second"), "committed 2");
    EXPECT_EQ(Read("first"), "later 1");
    EXPECT_EQ(Read("third"), "later 3");
    EXPECT_EQ(Names(folder_.Path()), (std::set<std::string>{"first", "second", "third"}));
    EXPECT_EQ(log_.Count(LogLevel::Error), 0) << log_.Text();
}

TEST_F(FileSystemTest, ReadingIsQuietOnlyForAMissingFile) {
    EXPECT_EQ(FileSystem::ReadFile(folder_ / "missing"), std::nullopt);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);

    // A folder exists but has no bytes to read, so unlike a missing file it is logged as an error.
    EXPECT_EQ(FileSystem::ReadFile(folder_.Path()), std::nullopt);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);

    // A pipe must neither stall the read nor pass for an empty file.
    const fs::path pipe = folder_ / "pipe";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(FileSystem::ReadFile(pipe), std::nullopt);
    EXPECT_EQ(log_.Count(LogLevel::Error), 2);
}

TEST_F(FileSystemTest, MoveAsideTakesTheFirstFreeNumber) {
    const fs::path path = folder_ / "prefs.json";
    Put(path, "first");
    EXPECT_EQ(FileSystem::MoveAside(path), folder_ / "prefs.json.corrupt-1");
    Put(path, "second");
    EXPECT_EQ(FileSystem::MoveAside(path), folder_ / "prefs.json.corrupt-2");
    // A gap left by a removed copy is used again; nothing taken is overwritten.
    fs::remove(folder_ / "prefs.json.corrupt-1");
    Put(path, "third");
    EXPECT_EQ(FileSystem::MoveAside(path), folder_ / "prefs.json.corrupt-1");

    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(FileSystem::ReadFile(folder_ / "prefs.json.corrupt-1"), "third");
    EXPECT_EQ(FileSystem::ReadFile(folder_ / "prefs.json.corrupt-2"), "second");
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);

    // The last move took the file away, so there is nothing left to move. Here a missing file is
    // an error, whereas ReadFile passes over it quietly.
    EXPECT_EQ(FileSystem::MoveAside(path), std::nullopt);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
}

TEST_F(FileSystemTest, MoveAsideWithAStampTriesTheStampFirstAndFallsBackToAShortName) {
    const fs::path path = folder_ / "VXNlclRpbWVy";
    Put(path, "first");
    EXPECT_EQ(FileSystem::MoveAside(path, "20261225T100000Z"), folder_ / "VXNlclRpbWVy.corrupt-20261225T100000Z");
    Put(path, "second");
    // The stamp's own name is taken by the first copy, so a number is added after the stamp.
    EXPECT_EQ(FileSystem::MoveAside(path, "20261225T100000Z"), folder_ / "VXNlclRpbWVy.corrupt-20261225T100000Z-1");

    // A name at the file system's limit has no room for the suffix: it gets one no longer than
    // its own, and a second such file the next free one.
    const std::string longName(250, 'n');
    for (const char* expected : {"~1", "~2"}) {
        Put(folder_ / longName, expected);
        const auto moved = FileSystem::MoveAside(folder_ / longName, "20261225T100000Z");
        ASSERT_TRUE(moved) << expected;
        EXPECT_EQ(*moved, folder_ / (longName.substr(0, 248) + expected));
        EXPECT_EQ(FileSystem::ReadFile(*moved), expected);
    }
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(FileSystemTest, AReadThatFailsNamesWhyWhileAMissingFileIsQuiet) {
    // Starts with text in it to show that a quiet miss clears the message instead of leaving an
    // old one for the caller to misread.
    std::string error = "stale";
    EXPECT_EQ(FileSystem::ReadFile(folder_ / "absent", error), std::nullopt);
    EXPECT_EQ(error, "");
    const fs::path loop = folder_ / "loop";
    // The link's target is its own name, so following it never reaches a file and the system
    // reports ELOOP.
    fs::create_symlink("loop", loop);
    EXPECT_EQ(FileSystem::ReadFile(loop, error), std::nullopt);
    EXPECT_EQ(error, std::strerror(ELOOP));
    fs::create_directory(folder_ / "dir");
    EXPECT_EQ(FileSystem::ReadFile(folder_ / "dir", error), std::nullopt);
    EXPECT_EQ(error, "not a regular file");
    EXPECT_EQ(FileSystem::ReadFile(folder_ / std::string(300, 'x'), error), std::nullopt);
    EXPECT_EQ(error, std::strerror(ENAMETOOLONG));
    // The loop, the folder and the overlong name log one error each; the absent file logs none.
    EXPECT_EQ(log_.Count(LogLevel::Error), 3);
    // A symlink loop moves aside like any other file: the link itself is renamed.
    EXPECT_EQ(FileSystem::MoveAside(loop), folder_ / "loop.corrupt-1");
}

TEST_F(FileSystemTest, EnsureFolderCreatesNestedFoldersAndReportsAFileInTheWay) {
    EXPECT_TRUE(FileSystem::EnsureFolder(folder_ / "x/y/z"));
    EXPECT_TRUE(fs::is_directory(folder_ / "x/y/z"));
    // A folder that already exists counts as success, so callers can repeat the call.
    EXPECT_TRUE(FileSystem::EnsureFolder(folder_ / "x/y/z"));
    Put(folder_ / "file", "");
    EXPECT_FALSE(FileSystem::EnsureFolder(folder_ / "file"));
    EXPECT_FALSE(FileSystem::EnsureFolder(folder_ / "file/below"));
    EXPECT_EQ(log_.Count(LogLevel::Error), 2);
}

// Sets environment variables for one test and puts them back.
class DataFolderTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so without saving and restoring it the values
    // set here would reach tests that run later.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty string, so that
            // each is put back as it was. The value is copied because a later setenv may
            // invalidate the pointer from getenv.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) Set(name.c_str(), value);
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        // The final 1 makes setenv replace a value that is already there; with 0 it would leave
        // the old one.
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DataFolderTest, PrefersAnAbsoluteXdgDataHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    // An XDG_DATA_HOME that is empty or relative is treated like one that is unset: the folder
    // then comes from HOME, with ".local/share" in between.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/gatehold"},
        {std::nullopt, "/home/p", "/home/p/.local/share/gatehold"},
        {"", "/home/p", "/home/p/.local/share/gatehold"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/gatehold"},
    };
    for (const auto& c : cases) {
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(FileSystem::DefaultDataFolder(), c.expected) << c.xdg.value_or("(unset)");
    }
}

}  // namespace
}  // namespace gatehold::platform
