#include "platform/cloud/SqliteDocumentStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/Log.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/cloud/RawConnection.h"
#include "tests/platform/cloud/SqliteFileFault.h"

namespace gatehold::platform {
namespace {

std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class SqliteDocumentStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqliteDocumentStore> OpenStore(uint64_t seed = 1) {
        std::string error;
        auto store = SqliteDocumentStore::Open(folder / "cloud.db", seed, error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    test::TempFolder folder;
};

TEST_F(SqliteDocumentStoreTest, DocumentsKeepTheirTypedValues) {
    auto store = OpenStore();
    const CloudValue document = CloudValue::parse(
        R"({"i":-3,"big":9007199254740993,"d":0.0,"b":false,"t":"x\u0000y","ts":{"$time":"2026-01-02T03:04:05.0000000Z"},
            "a":[1,2.5,"z"],"m":{"k":{"n":null}}})");
    ASSERT_TRUE(store->Set("Users/p1", document).Ok());
    const CloudRead read = store->Get("Users/p1");
    ASSERT_TRUE(read.status.Ok());
    ASSERT_TRUE(read.document);
    EXPECT_EQ(read.document->dump(), document.dump());
    EXPECT_TRUE((*read.document)["d"].is_number_float()) << "0.0 stays a double";
    EXPECT_TRUE((*read.document)["i"].is_number_integer());
    // A set replaces the whole document.
    ASSERT_TRUE(store->Set("Users/p1", CloudValue{{"only", 1}}).Ok());
    EXPECT_EQ(store->Get("Users/p1").document->dump(), R"({"only":1})");
    EXPECT_FALSE(store->Get("Users/p2").document);
    EXPECT_TRUE(store->Get("Users/p2").status.Ok()) << "a missing document is no failure";
}

TEST_F(SqliteDocumentStoreTest, UnsafePathsAndValuesNeverReachTheFile) {
    auto store = OpenStore();
    for (const char* path : {"Users", "Users/a/b", "Users/../x", "Users/a'--", "", "Users/a b"}) {
        EXPECT_FALSE(store->Set(path, CloudValue{{"a", 1}}).Ok()) << path;
        EXPECT_FALSE(store->Get(path).status.Ok()) << path;
    }
    EXPECT_FALSE(store->Add("Users/x", CloudValue{{"a", 1}}).Ok()) << "a document path is no collection";
    EXPECT_FALSE(store->Set("Users/x", CloudValue::parse(R"({"bad key":1})")).Ok());
    EXPECT_FALSE(store->Set("Users/x", CloudValue::array()).Ok());
    EXPECT_TRUE(store->Collections().empty());
}

TEST_F(SqliteDocumentStoreTest, AddedDocumentsGetFreshIdsFromTheSeed) {
    std::string first, second;
    {
        auto store = OpenStore(7);
        ASSERT_TRUE(store->Add("Actions/12/list", CloudValue{{"n", 1}}, &first).Ok());
        ASSERT_TRUE(store->Add("Actions/12/list", CloudValue{{"n", 2}}, &second).Ok());
    }
    EXPECT_EQ(first.size(), SqliteDocumentStore::kIdLength);
    EXPECT_NE(first, second);
    // Run after run on one file with the same seed: every add finds a free id.
    std::set<std::string> ids{first, second};
    for (int run = 0; run < 40; ++run) {
        auto again = OpenStore(7);
        std::string id;
        ASSERT_TRUE(again->Add("Actions/12/list", CloudValue{{"run", run}}, &id).Ok()) << "run " << run;
        EXPECT_TRUE(ids.insert(id).second) << id;
    }
    EXPECT_EQ(OpenStore(7)->List("Actions/12/list").size(), 42u);
}

TEST_F(SqliteDocumentStoreTest, FieldUpdatesLandTogetherOrNotAtAll) {
    auto store = OpenStore();
    ASSERT_TRUE(store->Set("Users/p", CloudValue::parse(R"({"Trophy":1,"BattlePass":{"Exp":1,"Level":1}})")).Ok());
    ASSERT_TRUE(store->Update("Users/p", {{"BattlePass.Exp", 9}, {"Trophy", 120}, {"AchievementTrophy.Achievements.7", CloudValue{{"Id", 7}}}}).Ok());
    EXPECT_EQ(store->Get("Users/p").document->dump(),
              R"({"Trophy":120,"BattlePass":{"Exp":9,"Level":1},"AchievementTrophy":{"Achievements":{"7":{"Id":7}}}})");
    // One bad path spoils the whole request.
    EXPECT_FALSE(store->Update("Users/p", {{"Trophy", 5}, {"bad path", 1}}).Ok());
    EXPECT_EQ((*store->Get("Users/p").document)["Trophy"], 120);
    EXPECT_FALSE(store->Update("Users/nobody", {{"Trophy", 5}}).Ok()) << "an update needs its document";
    EXPECT_FALSE(store->Get("Users/nobody").document);
}

TEST_F(SqliteDocumentStoreTest, ListingShowsDocumentsAndBucketsThatOnlyHoldSubCollections) {
    auto store = OpenStore();
    ASSERT_TRUE(store->Add("Actions/3/list", CloudValue{{"Trophy", 300}}).Ok());
    ASSERT_TRUE(store->Add("Actions/12/list", CloudValue{{"Trophy", 1234}}).Ok());
    ASSERT_TRUE(store->Set("Actions/note", CloudValue{{"x", 1}}).Ok());
    ASSERT_TRUE(store->Set("Users/p", CloudValue{{"x", 1}}).Ok());
    EXPECT_EQ(store->Collections(), (std::vector<std::string>{"Actions", "Users"}));
    const auto entries = store->List("Actions");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, "12");
    EXPECT_FALSE(entries[0].document);
    EXPECT_EQ(entries[0].subCollections, std::vector<std::string>{"list"});
    EXPECT_EQ(entries[2].id, "note");
    ASSERT_TRUE(entries[2].document);
    EXPECT_TRUE(entries[2].subCollections.empty());
    // A prefix is no parent: "Actions-dev" is not inside "Actions".
    ASSERT_TRUE(store->Add("Actions-dev/1/list", CloudValue{{"x", 1}}).Ok());
    EXPECT_EQ(store->List("Actions").size(), 3u);
    ASSERT_TRUE(store->Delete("Actions/note").Ok());
    EXPECT_EQ(store->List("Actions").size(), 2u);
}

TEST_F(SqliteDocumentStoreTest, TwoWritersAtOnceBothSucceedAndTheFileStaysSound) {
    // Two connections lock the file as two processes do.
    auto a = OpenStore(1);
    auto b = OpenStore(2);
    ASSERT_TRUE(a->Set("Users/p", CloudValue{{"a", 0}, {"b", 0}}).Ok());
    constexpr int kWrites = 150;
    std::atomic<int> failures{0};
    auto writer = [&](SqliteDocumentStore& store, const char* field) {
        for (int i = 1; i <= kWrites; ++i) {
            if (!store.Add("Actions/1/list", CloudValue{{"n", i}}).Ok()) ++failures;
            if (!store.Update("Users/p", {{field, i}}).Ok()) ++failures;
        }
    };
    std::thread first(writer, std::ref(*a), "a");
    std::thread second(writer, std::ref(*b), "b");
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(a->List("Actions/1/list").size(), 2u * kWrites);
    // Neither writer's update lost the other's.
    EXPECT_EQ(a->Get("Users/p").document->dump(), R"({"a":150,"b":150})");
    EXPECT_EQ(a->IntegrityCheck(), "ok");
}

TEST_F(SqliteDocumentStoreTest, TwoProcessesWritingAtOnceBothSucceed) {
    constexpr int kWrites = 100;
    // Both open the file only after the fork: a connection never crosses into another process.
    auto write = [&](uint64_t seed, const char* name) {
        std::string error;
        auto store = SqliteDocumentStore::Open(folder / "cloud.db", seed, error);
        if (!store) return false;
        for (int i = 0; i < kWrites; ++i)
            if (!store->Add("Actions/0/list", CloudValue{{"PlayerName", name}, {"n", i}}).Ok()) return false;
        return true;
    };
    { OpenStore(); }  // the file and its table exist before either writer starts
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) ::_exit(write(2, "child") ? 0 : 1);
    const bool parentOk = write(1, "parent");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(parentOk);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto store = OpenStore();
    EXPECT_EQ(store->List("Actions/0/list").size(), 2u * kWrites);
    EXPECT_EQ(store->IntegrityCheck(), "ok");
}

TEST_F(SqliteDocumentStoreTest, StoredTextAnotherWriterLeftIsReadWithinTheWritersBounds) {
    { OpenStore(); }
    struct Case {
        const char* id;
        std::string data;
        std::string problem;
    };
    std::string refusedAt = "a";
    for (size_t depth = 0; depth < CloudLimits::kMaxDepth; ++depth) refusedAt += "[0]";
    const std::vector<Case> cases = {
        {"deep", "{\"a\":" + Nested(50000) + "}", refusedAt + ": nested deeper than 20"},
        {"nul", std::string("{\"a\":1}\0{\"b\":2}", 15), "not JSON: a NUL byte at byte 7"},
        {"huge", "{\"a\":1e400}", "a: not a finite number"},
        {"large", "{\"a\":\"" + std::string(CloudLimits::kMaxDocumentBytes, 'x') + "\"}", "larger than 1048576 bytes"},
        {"list", "[1,2]", "not a map of fields"},
    };
    {
        test::RawConnection other(folder / "cloud.db");
        for (const Case& c : cases) ASSERT_EQ(other.PutRow("Damaged", c.id, c.data), SQLITE_DONE) << c.id;
    }
    auto store = OpenStore();
    for (const Case& c : cases) {
        const CloudRead read = store->Get(std::string("Damaged/") + c.id);
        EXPECT_FALSE(read.document) << c.id;
        EXPECT_EQ(read.status.error, std::string("the stored document \"Damaged/") + c.id + "\" is damaged: " + c.problem) << c.id;
    }
    // A listing shows each damaged document as holding nothing, and goes on.
    const auto listed = store->List("Damaged");
    ASSERT_EQ(listed.size(), cases.size());
    for (const CloudListEntry& entry : listed) EXPECT_EQ(entry.document, CloudValue::object()) << entry.id;
    // The deepest a write may go reads back.
    CloudValue deepest = CloudValue::array();
    for (size_t depth = 2; depth <= CloudLimits::kMaxDepth; ++depth) deepest = CloudValue::array({deepest});
    ASSERT_TRUE(store->Set("Users/deep", CloudValue{{"a", deepest}}).Ok());
    EXPECT_TRUE(store->Get("Users/deep").document);
}

TEST_F(SqliteDocumentStoreTest, ASqliteFileOfAnotherProgramIsRefusedAndLeftByteForByte) {
    const std::filesystem::path file = folder / "cloud.db";
    for (const char* schema : {"CREATE TABLE notes(text TEXT)",
                               "CREATE TABLE documents(name TEXT, body BLOB)",
                               "CREATE TABLE documents(path TEXT PRIMARY KEY NOT NULL, collection TEXT NOT NULL, id TEXT NOT NULL, "
                               "data TEXT NOT NULL); CREATE TABLE notes(text TEXT)"}) {
        std::filesystem::remove(file);
        {
            test::RawConnection other(file);
            ASSERT_EQ(other.Exec(schema), SQLITE_OK) << schema;
        }
        const std::string before = test::FileBytes(file);
        for (auto access : {SqliteDocumentStore::Access::ReadWrite, SqliteDocumentStore::Access::Read}) {
            std::string error;
            EXPECT_FALSE(SqliteDocumentStore::Open(file, 1, error, access)) << schema;
            EXPECT_NE(error.find(" is not a cloud file: "), std::string::npos) << error;
            EXPECT_EQ(test::FileBytes(file), before) << schema;
            EXPECT_FALSE(std::filesystem::exists(folder / "cloud.db-wal")) << "no journal switch";
        }
    }
    std::string error;
    SqliteDocumentStore::Open(file, 1, error);
    EXPECT_EQ(error, "the file " + file.string() + " is not a cloud file: it holds the table \"notes\"");
}

TEST_F(SqliteDocumentStoreTest, AStoreOpenedForReadingReadsAnEmptyFileAsEmptyAndNeverWrites) {
    const std::filesystem::path file = folder / "cloud.db";
    test::Put(file, "");
    for (int round = 0; round < 2; ++round) {
        // An empty file, then a database without a table.
        const std::string before = test::FileBytes(file);
        std::string error;
        auto store = SqliteDocumentStore::Open(file, 1, error, SqliteDocumentStore::Access::Read);
        ASSERT_TRUE(store) << error;
        CloudStatus status;
        EXPECT_TRUE(store->Collections(&status).empty());
        EXPECT_TRUE(status.Ok()) << status.error;
        EXPECT_TRUE(store->List("Actions", &status).empty());
        EXPECT_TRUE(status.Ok()) << status.error;
        EXPECT_FALSE(store->Get("Users/p").document);
        EXPECT_FALSE(store->Set("Users/p", CloudValue{{"a", 1}}).Ok());
        EXPECT_FALSE(store->Add("Actions/0/list", CloudValue{{"a", 1}}).Ok());
        store.reset();
        EXPECT_EQ(test::FileBytes(file), before);
        test::RawConnection(file).Exec("PRAGMA user_version = 7");
    }
    // Opened for writing, the same file becomes a cloud; for reading, it then reads as one.
    ASSERT_TRUE(OpenStore()->Set("Users/p", CloudValue{{"a", 1}}).Ok());
    const std::string cloud = test::FileBytes(file);
    std::string error;
    auto reader = SqliteDocumentStore::Open(file, 1, error, SqliteDocumentStore::Access::Read);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->Get("Users/p").document, (CloudValue{{"a", 1}}));
    EXPECT_FALSE(reader->Set("Users/p", CloudValue{{"a", 2}}).Ok());
    reader.reset();
    EXPECT_EQ(test::FileBytes(file), cloud);
    EXPECT_FALSE(std::filesystem::exists(folder / "cloud.db-wal")) << "a reader leaves no side files behind";
    EXPECT_FALSE(std::filesystem::exists(folder / "cloud.db-shm"));
}

TEST_F(SqliteDocumentStoreTest, AFileLockedTooLongTakesTheStoreOfflineWithOneWarning) {
    auto store = OpenStore();
    ASSERT_TRUE(store->Set("Users/p", CloudValue{{"a", 1}}).Ok());
    store->lockWaitMs = 40;
    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    test::RawConnection holder(folder / "cloud.db");
    ASSERT_EQ(holder.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    const CloudStatus blocked = store->Set("Users/p", CloudValue{{"a", 2}});
    EXPECT_EQ(blocked.error, "the cloud file " + (folder / "cloud.db").string() + " stayed locked by another process for 40 ms");
    EXPECT_TRUE(store->Offline());
    EXPECT_GT(store->BusyRetries(), 0);
    holder.Exec("ROLLBACK");
    // Offline for good: nothing more is tried, nothing more is waited for.
    const int64_t retries = store->BusyRetries();
    EXPECT_EQ(store->Get("Users/p").status.error, "offline: " + blocked.error);
    EXPECT_FALSE(store->Add("Actions/0/list", CloudValue{{"a", 1}}).Ok());
    EXPECT_EQ(store->BusyRetries(), retries);
    Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("stayed locked"), std::string::npos) << warnings[0];
    EXPECT_EQ((*OpenStore()->Get("Users/p").document)["a"], 1) << "the blocked write changed nothing";
}

TEST_F(SqliteDocumentStoreTest, AWriteThatFailsReportsItsOwnReasonAndChangesNothing) {
    struct Case {
        test::SqliteFileFault::Kind kind;
        const char* addError;
        const char* updateError;
    };
    // A full disk shows at the commit, whose reason no rollback after it may hide.
    for (const Case& c : {Case{test::SqliteFileFault::Kind::FullDisk, "cannot finish a write: database or disk is full",
                               "cannot finish a write: database or disk is full"},
                          Case{test::SqliteFileFault::Kind::ReadOnlyFile, "cannot add: attempt to write a readonly database",
                               "cannot write: attempt to write a readonly database"}}) {
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        ASSERT_TRUE(OpenStore()->Set("Users/p", CloudValue{{"a", 1}}).Ok());
        {
            const test::SqliteFileFault fault(c.kind);
            auto store = OpenStore();
            ASSERT_TRUE(store);
            EXPECT_EQ(store->Add("Actions/0/list", CloudValue{{"n", 1}}).error, c.addError);
            EXPECT_EQ(store->Update("Users/p", {{"a", 2}}).error, c.updateError);
            EXPECT_FALSE(store->Offline()) << "a failed write is no lock";
        }
        auto store = OpenStore();
        EXPECT_EQ(store->Get("Users/p").document->dump(), R"({"a":1})");
        EXPECT_TRUE(store->List("Actions/0/list").empty());
        EXPECT_EQ(store->IntegrityCheck(), "ok");
    }
}

TEST_F(SqliteDocumentStoreTest, AFileThatIsNoStoreIsRefused) {
    test::Put(folder / "cloud.db", std::string(4096, 'x'));
    std::string error;
    EXPECT_FALSE(SqliteDocumentStore::Open(folder / "cloud.db", 1, error));
    EXPECT_NE(error.find("not usable"), std::string::npos) << error;
}

}  // namespace
}  // namespace gatehold::platform
