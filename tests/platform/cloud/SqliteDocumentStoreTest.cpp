#include "platform/cloud/SqliteDocumentStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/TempFolder.h"

namespace gatehold::platform {
namespace {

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

TEST_F(SqliteDocumentStoreTest, AFileThatIsNoStoreIsRefused) {
    test::Put(folder / "cloud.db", std::string(4096, 'x'));
    std::string error;
    EXPECT_FALSE(SqliteDocumentStore::Open(folder / "cloud.db", 1, error));
    EXPECT_NE(error.find("not usable"), std::string::npos) << error;
}

}  // namespace
}  // namespace gatehold::platform
