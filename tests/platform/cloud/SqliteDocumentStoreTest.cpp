// What only the SQLite store does: a file another program or an earlier run left, locks, disks
// that fail. What both stores do is in CloudDocumentStoreTest.cpp.
#include "platform/cloud/SqliteDocumentStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/cloud/CloudIndexKeys.h"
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

TEST_F(SqliteDocumentStoreTest, AFileOfAnEarlierRunIsSearchedAsItIsAndKeyedWhenFirstWritten) {
    const std::filesystem::path file = folder / "cloud.db";
    {
        // The table as earlier runs made it, without the search's columns, and two records.
        test::RawConnection earlier(file);
        ASSERT_EQ(earlier.Exec("CREATE TABLE documents (path TEXT PRIMARY KEY NOT NULL, collection TEXT NOT NULL,"
                               " id TEXT NOT NULL, data TEXT NOT NULL)"),
                  SQLITE_OK);
        ASSERT_EQ(earlier.PutRow("Actions/2/list", "old1", R"({"Version":1,"n":1})"), SQLITE_DONE);
        ASSERT_EQ(earlier.PutRow("Actions/2/list", "old2", R"({"Version":1,"n":2})"), SQLITE_DONE);
        ASSERT_EQ(earlier.PutRow("Actions/2/list", "bad", "{"), SQLITE_DONE);
    }
    const int64_t key = CloudIndexKeys::PickKey("Actions/2/list/old2");
    const std::string before = test::FileBytes(file);
    {
        // A reader changes nothing and still finds them, by the keys they would have.
        std::string error;
        auto reader = SqliteDocumentStore::Open(file, 1, error, SqliteDocumentStore::Access::Read);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->NearestNumbered("Actions", "list", 1, 9).below, 2);
        EXPECT_EQ(reader->Pick({"Actions/2/list"}, 1, key).path, "Actions/2/list/old2");
    }
    EXPECT_EQ(test::FileBytes(file), before);
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Pick({"Actions/2/list"}, 1, key).path, "Actions/2/list/old2");
    EXPECT_EQ(store->NearestNumbered("Actions", "list", 1, 0).above, 2);
    EXPECT_EQ(store->IntegrityCheck(), "ok");
    // A row another writer leaves without keys is found by the key it would have had.
    {
        test::RawConnection other(file);
        ASSERT_EQ(other.PutRow("Actions/8/list", "raw", R"({"Version":1})"), SQLITE_DONE);
    }
    EXPECT_EQ(store->NearestNumbered("Actions", "list", 1, 9).below, 8);
    EXPECT_EQ(store->Pick({"Actions/8/list"}, 1, 0).path, "Actions/8/list/raw");
}

TEST_F(SqliteDocumentStoreTest, TheSearchesUseTheirIndexes) {
    auto store = OpenStore();
    ASSERT_TRUE(store->Add("Actions/1/list", CloudValue{{"Version", 1}}).Ok());
    test::RawConnection other(folder / "cloud.db");
    struct Case {
        const char* sql;
        const char* index;
    };
    // The statements the store runs for a search, as SQLite plans them.
    const Case cases[] = {
        {"SELECT pick, path, data FROM documents WHERE collection = 'a' AND pick >= 0 AND version = 1 ORDER BY pick, path LIMIT 1",
         "documents_pick"},
        {"SELECT pick, path, data FROM documents WHERE collection = 'a' AND pick >= 0 ORDER BY pick, path LIMIT 1",
         "documents_pick_any"},
        {"SELECT number FROM documents WHERE family = 'a' AND version = 1 AND number <= 3 ORDER BY number DESC LIMIT 1",
         "documents_numbered"},
        {"SELECT path FROM documents INDEXED BY documents_unkeyed WHERE collection >= 'a/' AND collection < 'a0' AND pick IS NULL",
         "documents_unkeyed"},
    };
    for (const Case& c : cases) {
        const std::string plan = other.Plan(c.sql);
        EXPECT_NE(plan.find(std::string("INDEX ") + c.index), std::string::npos) << c.sql << "\n" << plan;
        EXPECT_EQ(plan.find("USE TEMP B-TREE"), std::string::npos) << "no sort: " << c.sql << "\n" << plan;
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
