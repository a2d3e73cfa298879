// What other players and other programs leave in the cloud file, and what the commands make of
// it: damaged documents, files that are not a cloud, a file locked by another process, a file
// that takes no write.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/SqliteDocumentStore.h"
#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/app/RecordFixture.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/cloud/RawConnection.h"
#include "tests/platform/cloud/SqliteFileFault.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Rows written past the program have to go into the collection this build's commands read.
std::string Actions() { return platform::Application::IsDebugBuild() ? "Actions-dev" : "Actions"; }

// Trophy 0 puts the record in bucket 0, where the searches below, made with --trophy 0, begin.
json StoredRecord(const std::string& name) {
    json record = test::SoundRecord();
    record.erase("id");
    record["PlayerName"] = name;
    record["Trophy"] = 0;
    return record;
}

// The warnings logged while it lives, one a line.
class Warnings {
public:
    // The sink holds `this`, so the object must stay where it is while registered, and the
    // destructor takes the sink out. `text` is declared before `sink_` and so exists before the
    // first line can arrive. This works because the commands run inside the test process and log
    // through the same Log.
    Warnings()
        : sink_(platform::Log::AddSink([this](platform::LogLevel level, const std::string& line) {
              if (level == platform::LogLevel::Warning) text += line + "\n";
          })) {}
    ~Warnings() { platform::Log::RemoveSink(sink_); }
    std::string text;

private:
    int sink_;
};

// Cloud() only names a path in the temporary folder. Each test decides what lies there before a
// command runs: nothing, a made cloud, an empty file or another program's database.
class CloudInputTest : public ::testing::Test {
protected:
    std::string Cloud() const { return (folder / "cloud.db").string(); }
    // The text is taken as it is and not as JSON, so a test can also write a number that a JSON
    // value could not hold.
    fs::path RecordFile(const std::string& text) const {
        test::Put(folder / "record.json", text);
        return folder / "record.json";
    }
    // Our cloud file, made as a write command makes it.
    void MakeCloud() const {
        std::string error;
        ASSERT_TRUE(platform::SqliteDocumentStore::Open(Cloud(), 1, error)) << error;
    }
    test::TempFolder folder;
};

TEST_F(CloudInputTest, DocumentsOtherWritersLeftAreReadWithinBoundsByEveryCommand) {
    MakeCloud();
    const std::string bucket = Actions() + "/0/list";
    json wide = StoredRecord("Wide");
    // 60000 added fields on top of the record's own 8 make the 60008 that the listing must count.
    for (int i = 0; i < 60000; ++i) wide["x" + std::to_string(i)] = i;
    {
        // The raw connection writes rows without the program's own checks. The block closes it
        // before the commands open the file.
        test::RawConnection other(Cloud());
        // 50000 nested arrays: a reader that recursed without a limit could run out of stack here.
        ASSERT_EQ(other.PutRow(bucket, "deep", "{\"Version\":1,\"a\":" + std::string(50000, '[') + std::string(50000, ']') + "}"),
                  SQLITE_DONE);
        ASSERT_EQ(other.PutRow(bucket, "wide", wide.dump()), SQLITE_DONE);
    }
    const test::ProgramResult got = test::Gatehold({"cloud", "get", bucket + "/deep", "--cloud", Cloud()});
    EXPECT_EQ(got.code, 1);
    // The path in the message stops where the limit of 20 is passed, so the error stays short
    // however deep the document goes on.
    EXPECT_NE(got.err.find("is damaged: a[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: nested deeper than 20"),
              std::string::npos)
        << got.err;
    const test::ProgramResult listed = test::Gatehold({"cloud", "list", bucket, "--cloud", Cloud()});
    EXPECT_EQ(listed.code, 0) << listed.err;
    // One damaged document does not fail the listing: it is shown with 0 fields, and the one after
    // it is still counted in full.
    EXPECT_EQ(listed.out.rfind("deep  0 fields\nwide  60008 fields: ", 0), 0u) << listed.out.substr(0, 200);
    // The search passes the damaged one by and answers the wide one whole.
    const test::ProgramResult found = test::Gatehold({"cloud", "find-opponent", "--trophy", "0", "--win", "0", "--cloud", Cloud()});
    EXPECT_EQ(found.code, 0) << found.err;
    EXPECT_NE(found.out.find("record wide: Wide, 0 trophies, 2 heroes, 3 actions\n"), std::string::npos) << found.out.substr(0, 300);
    // As the program's exit does: the command's connection stays open in this process till then.
    platform::Cloud::Close();
    EXPECT_FALSE(fs::exists(Cloud() + "-wal")) << "the reads leave no side files behind";
}

TEST_F(CloudInputTest, ASqliteFileOfAnotherProgramIsRefusedByEveryCommandAndLeftByteForByte) {
    {
        // A sound SQLite database with a table that is not the cloud's. The connection is closed
        // before the bytes are taken, so the snapshot is the finished file.
        test::RawConnection other(Cloud());
        ASSERT_EQ(other.Exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')"), SQLITE_OK);
    }
    const std::string before = test::FileBytes(Cloud());
    const std::string record = RecordFile(StoredRecord("Ann").dump()).string();
    const std::string data = (folder / "data").string();
    // Reads, a write and a whole run: each opens the cloud in its own way, and each has to refuse.
    // The record is a sound one, so put-record has only the file to object to.
    const std::vector<std::vector<std::string>> commands = {
        {"cloud", "list", "--cloud", Cloud()},
        {"cloud", "list", "Users", "--cloud", Cloud()},
        {"cloud", "get", "Users/p", "--cloud", Cloud()},
        {"cloud", "find-opponent", "--trophy", "0", "--win", "0", "--cloud", Cloud()},
        {"cloud", "put-record", record, "--cloud", Cloud()},
        {"play", "pvp", "--quiet", "--data", data, "--now", "2026-12-20T10:00:00Z", "--cloud", Cloud()},
    };
    for (const auto& command : commands) {
        const test::ProgramResult r = test::Gatehold(command);
        EXPECT_EQ(r.code, 2) << command[1] << " " << r.out << r.err;
        EXPECT_NE(r.err.find("gatehold: --cloud: the file " + Cloud() + " is not a cloud file: it holds the table \"notes\""),
                  std::string::npos)
            << command[1] << ": " << r.err;
        // Compared after each command and not once at the end, so a failure names the command that
        // touched the file.
        EXPECT_EQ(test::FileBytes(Cloud()), before) << command[1];
        EXPECT_FALSE(fs::exists(Cloud() + "-wal")) << command[1];
    }
    // The data folder's own file is the device's: the run plays offline and leaves it as well.
    fs::create_directories(data);
    // Without --cloud the run turns to cloud.db in its data folder. The same file that was an
    // error when named on the command line is now only a warning, and the run exits 0.
    fs::copy_file(Cloud(), fs::path(data) / "cloud.db");
    // Made after the loop, so it collects only what the offline run logs.
    const Warnings warnings;
    const test::ProgramResult offline = test::Gatehold({"play", "pvp", "--quiet", "--data", data, "--now", "2026-12-20T10:00:00Z"});
    EXPECT_EQ(offline.code, 0) << offline.err;
    EXPECT_NE(warnings.text.find("No cloud in this run: the file " + (fs::path(data) / "cloud.db").string() + " is not a cloud file"),
              std::string::npos)
        << warnings.text;
    EXPECT_EQ(test::FileBytes(fs::path(data) / "cloud.db"), before);
}

TEST_F(CloudInputTest, TheReadCommandsReadAnEmptyFileAsAnEmptyCloudAndMakeNone) {
    // Two kinds of empty: a file of zero bytes, then a database that has a header but no table.
    for (const bool sqlite : {false, true}) {
        // The second pass must not begin with the file of the first.
        fs::remove(Cloud());
        // The connection below is a temporary and closes at the end of its statement, before the
        // bytes are read for comparison.
        test::Put(Cloud(), "");
        // A database with nothing in it yet, as another program may have begun one.
        if (sqlite) test::RawConnection(Cloud()).Exec("PRAGMA user_version = 3");
        const std::string before = test::FileBytes(Cloud());
        EXPECT_EQ(test::Gatehold({"cloud", "list", "--cloud", Cloud()}).out, "no collections\n");
        EXPECT_EQ(test::Gatehold({"cloud", "list", Actions(), "--cloud", Cloud()}).out, "no documents in " + Actions() + "\n");
        const test::ProgramResult got = test::Gatehold({"cloud", "get", "Users/p", "--cloud", Cloud()});
        EXPECT_EQ(got.code, 1);
        EXPECT_EQ(got.err, "gatehold: no document Users/p\n");
        const test::ProgramResult found = test::Gatehold({"cloud", "find-opponent", "--trophy", "0", "--win", "0", "--cloud", Cloud()});
        EXPECT_EQ(found.code, 0) << found.err;
        EXPECT_NE(found.out.find("no record: the coach plays\n"), std::string::npos) << found.out;
        EXPECT_EQ(test::FileBytes(Cloud()), before) << (sqlite ? "a database" : "an empty file");
    }
    // No file at all is another matter than an empty one: the command fails with 2 and must not
    // create the file by opening it.
    fs::remove(Cloud());
    const test::ProgramResult missing = test::Gatehold({"cloud", "find-opponent", "--trophy", "0", "--win", "0", "--cloud", Cloud()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.err, "gatehold: no cloud file " + Cloud() + "\n");
    EXPECT_FALSE(fs::exists(Cloud()));
}

TEST_F(CloudInputTest, ARecordBeyondADoubleIsRefusedNamingTheMemberByEveryCommand) {
    std::string text = StoredRecord("Ann").dump();
    // Done on the text because 1e400 is beyond the largest double, about 1.8e308, and could not be
    // set as a JSON number. The 10 is the length of `"Time":1.0` with its quotes. The first match
    // has to belong to the first action, as the messages below name Actions[0].
    text.replace(text.find("\"Time\":1.0"), 10, "\"Time\":1e400");
    const std::string record = RecordFile(text).string();
    const test::ProgramResult checked = test::Gatehold({"record", "check", record});
    EXPECT_EQ(checked.code, 1);
    EXPECT_EQ(checked.out, "Actions[0].Time: not a finite number\n");
    const test::ProgramResult put = test::Gatehold({"cloud", "put-record", record, "--cloud", Cloud()});
    EXPECT_EQ(put.code, 1);
    EXPECT_EQ(put.out, "Actions[0].Time: not a finite number\n");
    // Here the record comes in as the opponent, so the problem goes to standard error under the
    // option's name, while the two commands above print it on standard output.
    const test::ProgramResult played = test::Gatehold({"play", "pvp", "--quiet", "--data", (folder / "data").string(), "--now",
                                                       "2026-12-20T10:00:00Z", "--opponent", record});
    EXPECT_EQ(played.code, 1);
    EXPECT_NE(played.err.find("gatehold: --opponent: Actions[0].Time: not a finite number\n"), std::string::npos) << played.err;
    // The bad number has to be reported as a problem of the record, not surface as an unexpected
    // error.
    EXPECT_EQ(played.err.find("unexpected error"), std::string::npos) << played.err;
}

TEST_F(CloudInputTest, AWriteBehindALockHeldTooLongFailsNamingTheLock) {
    MakeCloud();
    test::RawConnection holder(Cloud());
    // BEGIN IMMEDIATE takes the write lock at once, without a write of its own. This second
    // connection stands in for the other process.
    ASSERT_EQ(holder.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    const Warnings warnings;
    const test::ProgramResult put =
        test::Gatehold({"cloud", "put-record", RecordFile(StoredRecord("Ann").dump()).string(), "--cloud", Cloud()});
    // Released before the checks, so the listing at the end meets no lock. By now the command has
    // waited its full kLockWaitMs.
    holder.Exec("ROLLBACK");
    EXPECT_EQ(put.code, 1);
    const std::string why = "the cloud file " + Cloud() + " stayed locked by another process for " +
                            std::to_string(platform::SqliteDocumentStore::kLockWaitMs) + " ms";
    EXPECT_NE(put.err.find("gatehold: the record could not be stored: " + why + "\n"), std::string::npos) << put.err;
    EXPECT_NE(warnings.text.find("Cloud: " + why + "; the cloud is offline for the rest of the run\n"), std::string::npos)
        << warnings.text;
    // The cloud went offline only for the run that failed; the next command opens it again and
    // finds that nothing was stored.
    EXPECT_EQ(test::Gatehold({"cloud", "list", "--cloud", Cloud()}).out, "no collections\n");
}

TEST_F(CloudInputTest, AWonRecordTheCloudCannotStoreIsOnTheTraceAndFailsThePlay) {
    // More starting gold: the autoplay then makes more actions than the save rule's minimum.
    test::ShippedContentCopy content;
    content.Edit("GameConfig", [](json& config) {
        config["initGold"] = 400;
        config["maxGold"] = 1000;
    });
    struct Case {
        test::SqliteFileFault::Kind kind;
        const char* why;
    };
    // The two faults strike at different points: a read-only file refuses the row as it is added,
    // a full disk only when the write is finished. Each has its own message.
    for (const Case& c : {Case{test::SqliteFileFault::Kind::ReadOnlyFile, "cannot add: attempt to write a readonly database"},
                          Case{test::SqliteFileFault::Kind::FullDisk, "cannot finish a write: database or disk is full"}}) {
        // Both the player and the cloud start anew, so the second pass plays the same match as the
        // first and not the next one of a player who has already won.
        fs::remove_all(folder / "data");
        fs::remove(Cloud());
        // The cloud is made before the fault begins, so that opening it works and only the storing
        // fails.
        MakeCloud();
        test::ProgramResult r;
        {
            // The fault lasts as long as this block, so the listing after it reads the file under
            // normal conditions.
            const test::SqliteFileFault fault(c.kind);
            r = test::Gatehold({"play", "pvp", "--autoplay", "--config", content.Path().string(), "--data",
                                (folder / "data").string(), "--cloud", Cloud(), "--seed", "2", "--now", "2026-12-25T10:00:00Z"});
        }
        // The match is won and its result printed, yet the exit code is 1: a lost record counts as
        // a failure of the run.
        EXPECT_EQ(r.code, 1) << c.why;
        ASSERT_NE(r.out.find("result: mode=pvp winner=local"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("] match: record not stored: " + std::string(c.why) + "\n"), std::string::npos) << c.why;
        EXPECT_EQ(r.out.find("record stored"), std::string::npos) << c.why;
        EXPECT_NE(r.err.find("gatehold: the match record was not stored: " + std::string(c.why) + "\n"), std::string::npos)
            << r.err;
        EXPECT_EQ(test::Gatehold({"cloud", "list", "--cloud", Cloud()}).out, "no collections\n") << c.why;
    }
}

}  // namespace
}  // namespace gatehold
