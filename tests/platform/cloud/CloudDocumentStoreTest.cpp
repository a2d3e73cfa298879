// What every document store does alike, run on the SQLite file and on the PostgreSQL server.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/cloud/CloudIndexKeys.h"
#include "tests/platform/cloud/CloudUnderTest.h"

namespace gatehold::platform {
namespace {

using test::StoreKind;

// Runs each test body once per StoreKind listed in the instantiation at the end. GoogleTest builds
// a new fixture for each test, so each starts on an empty cloud of its own, while every store a
// test opens through the fixture reaches that same cloud by its Spec().
class CloudDocumentStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    CloudDocumentStoreTest() : cloud(GetParam()) {}
    // Opens one more client on the test's cloud. A failed open is recorded as a test failure and
    // comes back null, which is why tests assert on the pointer before they use it. The seed
    // matters to tests about generated ids.
    std::shared_ptr<CloudDocumentStore> OpenStore(uint64_t seed = 1) { return cloud.Open(seed); }
    test::CloudUnderTest cloud;
};

TEST_P(CloudDocumentStoreTest, DocumentsKeepTheirTypedValues) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // The values are ones a lossy store would change: 9007199254740993 is 2^53 + 1 and turns into
    // ...992 if it passes through a double, 0.0 can shrink to the integer 0, and text with an
    // escaped NUL can be cut at the NUL.
    const CloudValue document = CloudValue::parse(
        R"({"i":-3,"big":9007199254740993,"d":0.0,"b":false,"t":"x\u0000y","ts":{"$time":"2026-01-02T03:04:05.0000000Z"},
            "a":[1,2.5,"z"],"m":{"k":{"n":null}}})");
    ASSERT_TRUE(store->Set("Users/p1", document).Ok());
    const CloudRead read = store->Get("Users/p1");
    ASSERT_TRUE(read.status.Ok());
    ASSERT_TRUE(read.document);
    // Comparing the dumped text is stricter than comparing values: it also catches a changed key
    // order or a double written back as an integer.
    EXPECT_EQ(read.document->dump(), document.dump());
    EXPECT_TRUE((*read.document)["d"].is_number_float()) << "0.0 stays a double";
    EXPECT_TRUE((*read.document)["i"].is_number_integer());
    // A set replaces the whole document.
    ASSERT_TRUE(store->Set("Users/p1", CloudValue{{"only", 1}}).Ok());
    EXPECT_EQ(store->Get("Users/p1").document->dump(), R"({"only":1})");
    EXPECT_FALSE(store->Get("Users/p2").document);
    EXPECT_TRUE(store->Get("Users/p2").status.Ok()) << "a missing document is no failure";
}

TEST_P(CloudDocumentStoreTest, NumbersAtTheEdgesOfTheirTypesReadBackBitForBit) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // 0.1 and -1.0/3.0 have no exact binary form, 5e-324 is the smallest denormal,
    // 2.2250738585072014e-308 the smallest normal double and 1.7976931348623157e308 the largest
    // finite one. Too few printed digits would change several of them.
    const double doubles[] = {0.1, -0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, -1.0 / 3.0, 123456789.125};
    CloudValue document = CloudValue::object();
    // Key order is kept as written, not sorted.
    document["z"] = std::numeric_limits<int64_t>::min();
    document["y"] = std::numeric_limits<int64_t>::max();
    // This is 2^64 - 1, beyond a signed 64-bit integer, so it must neither wrap to -1 nor be
    // rounded to a double.
    document["x"] = std::numeric_limits<uint64_t>::max();
    for (size_t i = 0; i < std::size(doubles); ++i) document["d" + std::to_string(i)] = doubles[i];
    ASSERT_TRUE(store->Set("Users/edges", document).Ok());
    const CloudRead read = store->Get("Users/edges");
    ASSERT_TRUE(read.document) << read.status.error;
    EXPECT_EQ(read.document->dump(), document.dump());
    EXPECT_EQ((*read.document)["z"].get<int64_t>(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ((*read.document)["x"].get<uint64_t>(), std::numeric_limits<uint64_t>::max());
    for (size_t i = 0; i < std::size(doubles); ++i) {
        const CloudValue& value = (*read.document)["d" + std::to_string(i)];
        ASSERT_TRUE(value.is_number_float()) << i;
        const double back = value.get<double>();
        // Bytes are compared because == calls -0.0 and 0.0 equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &doubles[i], sizeof back), 0) << "d" << i << " = " << doubles[i] << " read " << back;
    }
}

TEST_P(CloudDocumentStoreTest, UnsafePathsAndValuesNeverReachTheStore) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // A document path has an even number of segments, so "Users" with one and "Users/a/b" with
    // three are refused along with the unsafe characters. Get must report a failed status here,
    // unlike for a well-formed path that holds no document.
    for (const char* path : {"Users", "Users/a/b", "Users/../x", "Users/a'--", "", "Users/a b", "Users/x;DROP TABLE documents"}) {
        EXPECT_FALSE(store->Set(path, CloudValue{{"a", 1}}).Ok()) << path;
        EXPECT_FALSE(store->Get(path).status.Ok()) << path;
    }
    EXPECT_FALSE(store->Add("Users/x", CloudValue{{"a", 1}}).Ok()) << "a document path is no collection";
    EXPECT_FALSE(store->Set("Users/x", CloudValue::parse(R"({"bad key":1})")).Ok());
    EXPECT_FALSE(store->Set("Users/x", CloudValue::array()).Ok());
    // None of the refused writes above may leave a trace, not even an empty collection.
    EXPECT_TRUE(store->Collections().empty());
    // Text that is SQL to a careless store is only text to this one.
    const CloudValue sql{{"t", "'); DELETE FROM documents; --"}};
    ASSERT_TRUE(store->Set("Users/q", sql).Ok());
    ASSERT_TRUE(store->Update("Users/q", {{"u", "\\'; DROP TABLE documents; --"}}).Ok());
    EXPECT_EQ((*store->Get("Users/q").document)["t"], sql["t"]);
    // Listing the collections once more shows that the documents are still there after both
    // SQL-like texts went in, one through Set and one through Update.
    EXPECT_EQ(store->Collections(), std::vector<std::string>{"Users"});
}

TEST_P(CloudDocumentStoreTest, AddedDocumentsGetFreshIdsFromTheSeed) {
    std::string first, second;
    {
        // The inner scope closes this store before the loop below reopens the cloud with the same
        // seed.
        auto store = OpenStore(7);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->Add("Actions/12/list", CloudValue{{"n", 1}}, &first).Ok());
        ASSERT_TRUE(store->Add("Actions/12/list", CloudValue{{"n", 2}}, &second).Ok());
    }
    EXPECT_EQ(first.size(), 20u);
    EXPECT_NE(first, second);
    // Run after run on one cloud with the same seed: every add finds a free id.
    std::set<std::string> ids{first, second};
    for (int run = 0; run < 40; ++run) {
        // A store that drew ids from the seed alone would propose the first run's ids again. Add
        // has to get past ids already taken, without failing and without overwriting the record
        // that holds them.
        auto again = OpenStore(7);
        std::string id;
        ASSERT_TRUE(again->Add("Actions/12/list", CloudValue{{"run", run}}, &id).Ok()) << "run " << run;
        EXPECT_TRUE(ids.insert(id).second) << id;
    }
    // Two adds from the first store and one from each of the 40 runs make 42. An add that
    // overwrote an older record would leave fewer.
    EXPECT_EQ(OpenStore(7)->List("Actions/12/list").size(), 42u);
}

TEST_P(CloudDocumentStoreTest, ABulkAddLandsWholeOrNotAtAll) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    std::vector<std::string> ids;
    // The ids come back in the order of the documents given, so ids[0] belongs to n = 1 and ids[2]
    // to n = 3, as the loop below checks.
    ASSERT_TRUE(store->AddAll("Actions/3/list", {CloudValue{{"n", 1}}, CloudValue{{"n", 2}}, CloudValue{{"n", 3}}}, &ids).Ok());
    ASSERT_EQ(ids.size(), 3u);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ((*store->Get("Actions/3/list/" + ids[i]).document)["n"], i + 1) << ids[i];
    // One document it may not keep spoils the lot.
    EXPECT_FALSE(store->AddAll("Actions/3/list", {CloudValue{{"n", 4}}, CloudValue{{"bad key", 5}}}).Ok());
    // The refused call had a valid document, n = 4, ahead of the bad one. A count still at 3 shows
    // that it was not kept either.
    EXPECT_EQ(store->List("Actions/3/list").size(), 3u);
}

TEST_P(CloudDocumentStoreTest, FieldUpdatesLandTogetherOrNotAtAll) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Set("Users/p", CloudValue::parse(R"({"Trophy":1,"BattlePass":{"Exp":1,"Level":1}})")).Ok());
    // Dots step into nested maps. BattlePass.Exp changes while its neighbour Level stays, and the
    // two missing maps on the way to "7" are made, with the new top-level key placed after the
    // existing ones.
    ASSERT_TRUE(store->Update("Users/p", {{"BattlePass.Exp", 9}, {"Trophy", 120}, {"AchievementTrophy.Achievements.7", CloudValue{{"Id", 7}}}}).Ok());
    EXPECT_EQ(store->Get("Users/p").document->dump(),
              R"({"Trophy":120,"BattlePass":{"Exp":9,"Level":1},"AchievementTrophy":{"Achievements":{"7":{"Id":7}}}})");
    // One bad path spoils the whole request.
    EXPECT_FALSE(store->Update("Users/p", {{"Trophy", 5}, {"bad path", 1}}).Ok());
    // Trophy = 5 was valid and came first in the refused request, yet the value from the earlier
    // update still stands.
    EXPECT_EQ((*store->Get("Users/p").document)["Trophy"], 120);
    EXPECT_FALSE(store->Update("Users/nobody", {{"Trophy", 5}}).Ok()) << "an update needs its document";
    EXPECT_FALSE(store->Get("Users/nobody").document);
}

TEST_P(CloudDocumentStoreTest, ListingShowsDocumentsAndBucketsThatOnlyHoldSubCollections) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // This makes no document at "Actions/3". The bucket exists only as part of a longer path, and
    // the listing must still show it.
    ASSERT_TRUE(store->Add("Actions/3/list", CloudValue{{"Trophy", 300}}).Ok());
    ASSERT_TRUE(store->Add("Actions/12/list", CloudValue{{"Trophy", 1234}}).Ok());
    ASSERT_TRUE(store->Set("Actions/note", CloudValue{{"x", 1}}).Ok());
    ASSERT_TRUE(store->Set("Users/p", CloudValue{{"x", 1}}).Ok());
    EXPECT_EQ(store->Collections(), (std::vector<std::string>{"Actions", "Users"}));
    const auto entries = store->List("Actions");
    ASSERT_EQ(entries.size(), 3u);
    // Ids are sorted as text, so "12" comes before "3" and the order is "12", "3", "note".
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
    // Only the buckets "12" and "3" remain, since neither depended on the deleted document.
    EXPECT_EQ(store->List("Actions").size(), 2u);
}

// A record of `version` at `path`, set so the test knows its pick key.
struct Keyed {
    std::string path;
    // Computed from the path alone by CloudIndexKeys::PickKey, so the test can predict a pick
    // without asking the store.
    int64_t key;
};

TEST_P(CloudDocumentStoreTest, APickTakesTheDocumentWhoseKeyFollowsAndWrapsRound) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    std::vector<Keyed> records;
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        const std::string path = std::string("Actions-Coop/") + id;
        ASSERT_TRUE(store->Set(path, CloudValue{{"Version", 1}, {"name", id}}).Ok());
        records.push_back({path, CloudIndexKeys::PickKey(path)});
    }
    // Neither this record nor the next may turn up in the version 1 cases: this one has another
    // version, and the next sits in a collection whose name merely begins with "Actions-Coop".
    ASSERT_TRUE(store->Set("Actions-Coop/old", CloudValue{{"Version", 0}}).Ok());
    ASSERT_TRUE(store->Set("Actions-Coop-dev/x", CloudValue{{"Version", 1}}).Ok());
    // The order of the keys need not follow that of the ids, so the records are sorted to make
    // records[0] the lowest key and records[4] the highest.
    std::sort(records.begin(), records.end(), [](const Keyed& l, const Keyed& r) { return l.key < r.key; });
    struct Case {
        int64_t key;
        std::string path;
    };
    // A pick takes the lowest key at or above the one asked for, and starts over from the lowest
    // when there is none. Asking for records[0].key + 1 thus skips the first record, and asking
    // for records[4].key + 1 finds nothing above and returns to records[0].
    const std::vector<Case> cases = {
        {records[0].key, records[0].path},          // a key itself is taken
        {records[0].key + 1, records[1].path},      // else the next one
        {records[4].key + 1, records[0].path},      // past the last: round to the first
        {std::numeric_limits<int64_t>::max(), records[0].path},
        {0, records[0].path},
    };
    for (const Case& c : cases) {
        const CloudPick pick = store->Pick({"Actions-Coop"}, 1, c.key);
        ASSERT_TRUE(pick.status.Ok()) << pick.status.error;
        EXPECT_EQ(pick.path, c.path) << "key " << c.key;
        // The part after the last slash is the id, which was also stored as the name:
        // "Actions-Coop/a" gives "a". This ties the returned document to the returned path.
        EXPECT_EQ(pick.document["name"], c.path.substr(c.path.rfind('/') + 1));
    }
    // The version filters; without one any document counts; nothing to pick is no failure.
    EXPECT_EQ(store->Pick({"Actions-Coop"}, 0, 0).path, "Actions-Coop/old");
    // No record has version 2, so the pick returns an empty path with an Ok status. Callers must
    // look at the path as well as the status.
    EXPECT_EQ(store->Pick({"Actions-Coop"}, 2, 0).path, "");
    EXPECT_TRUE(store->Pick({"Actions-Coop"}, 2, 0).status.Ok());
    const int64_t oldKey = CloudIndexKeys::PickKey("Actions-Coop/old");
    EXPECT_EQ(store->Pick({"Actions-Coop"}, std::nullopt, oldKey).path, "Actions-Coop/old");
    // Two collections are walked as one.
    const int64_t devKey = CloudIndexKeys::PickKey("Actions-Coop-dev/x");
    // Starting at the key of the "-dev" record must return that record, though it belongs to the
    // second collection named.
    EXPECT_EQ(store->Pick({"Actions-Coop", "Actions-Coop-dev"}, 1, devKey).path, "Actions-Coop-dev/x");
    EXPECT_FALSE(store->Pick({"Actions-Coop/a"}, 1, 0).status.Ok()) << "a document is no collection";
}

TEST_P(CloudDocumentStoreTest, AnUpdateOfTheVersionMovesTheDocumentBetweenSearches) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    std::string id;
    ASSERT_TRUE(store->Add("Actions/4/list", CloudValue{{"Version", 1}}, &id).Ok());
    // The number asked for counts itself, so a search from 4 finds bucket 4 as its own nearest
    // below.
    EXPECT_EQ(store->NearestNumbered("Actions", "list", 1, 4).below, 4);
    ASSERT_TRUE(store->Update("Actions/4/list/" + id, {{"Version", 2}}).Ok());
    // The only record in the bucket now has version 2, so a search for version 1 must no longer
    // see the bucket. A search key left behind by the update would still report 4.
    EXPECT_FALSE(store->NearestNumbered("Actions", "list", 1, 4).below);
    EXPECT_EQ(store->Pick({"Actions/4/list"}, 2, 0).path, "Actions/4/list/" + id);
    ASSERT_TRUE(store->Delete("Actions/4/list/" + id).Ok());
    // Even without a version filter, a bucket whose last record is deleted must not be found.
    EXPECT_FALSE(store->NearestNumbered("Actions", "list", std::nullopt, 4).above);
}

TEST_P(CloudDocumentStoreTest, TheNearestNumberedCollectionsAreFoundOnBothSides) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    for (const auto& [bucket, version] : std::vector<std::pair<std::string, int>>{{"3", 1}, {"7", 1}, {"5", 0}, {"12", 2}, {"007", 1}}) {
        ASSERT_TRUE(store->Add("Actions/" + bucket + "/list", CloudValue{{"Version", version}}).Ok());
    }
    ASSERT_TRUE(store->Add("Actions/6/other", CloudValue{{"Version", 1}}).Ok());
    ASSERT_TRUE(store->Add("Actions-dev/5/list", CloudValue{{"Version", 1}}).Ok());
    struct Case {
        int64_t number;
        std::optional<int64_t> version;
        std::optional<int64_t> below, above;
    };
    // Numbers are compared as numbers, not as text: "7" sorts after "100" as text, yet a search
    // from 100 for version 1 must give 7 below. For version 0 only bucket 5 matches, so a search
    // from 5 gives 5 on both sides.
    const Case cases[] = {
        {5, 1, 3, 7},  // "007" is no number, "6/other" no list, "Actions-dev" another family
        {5, 0, 5, 5},
        {5, std::nullopt, 5, 5},
        {0, 1, std::nullopt, 3},
        {100, 1, 7, std::nullopt},
        {100, 2, 12, std::nullopt},
        {5, 3, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const CloudNearest nearest = store->NearestNumbered("Actions", "list", c.version, c.number);
        ASSERT_TRUE(nearest.status.Ok()) << nearest.status.error;
        EXPECT_EQ(nearest.below, c.below) << c.number << " v" << c.version.value_or(-1);
        EXPECT_EQ(nearest.above, c.above) << c.number << " v" << c.version.value_or(-1);
    }
}

TEST_P(CloudDocumentStoreTest, EightWritersAtOnceStoreEveryRecordOnceAndEveryUpdateLands) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        // Update fails without an existing document, so it is made before any writer starts.
        ASSERT_TRUE(store->Set("Users/p", CloudValue::object()).Ok());
    }
    constexpr int kWriters = 8;
    constexpr int kWrites = 40;
    // Writers only count their failures, because an ASSERT inside a thread would leave just that
    // lambda. The total is checked after all of them have joined.
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    // Each writer is a client of its own, as a process is.
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            std::string error;
            // Seeds 100 to 107 give each writer its own, and each opens its own store rather than
            // sharing one between threads.
            auto store = Cloud::OpenStore(cloud.Spec(), 100 + w, error);
            if (!store) {
                ++failures;
                return;
            }
            for (int i = 1; i <= kWrites; ++i) {
                if (!store->Add("Actions/1/list", CloudValue{{"writer", w}, {"n", i}}).Ok()) ++failures;
                // All writers change the same document, each with its own fields, one at the top
                // level and one inside the shared map "last". Reading the document and writing it
                // back without guarding against the others would drop their fields.
                if (!store->Update("Users/p", {{"w" + std::to_string(w), i}, {"last.w" + std::to_string(w), i}}).Ok()) ++failures;
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures.load(), 0);
    auto store = OpenStore();
    std::set<std::pair<int, int>> seen;
    for (const CloudListEntry& entry : store->List("Actions/1/list"))
        EXPECT_TRUE(seen.emplace((*entry.document)["writer"].get<int>(), (*entry.document)["n"].get<int>()).second) << entry.id;
    // Eight writers with 40 records each make 320 distinct pairs. The insert above catches a
    // record stored twice, and this count catches a missing one.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kWriters * kWrites)) << "every record exactly once";
    // No writer's update lost another's.
    const CloudValue document = *store->Get("Users/p").document;
    for (int w = 0; w < kWriters; ++w) {
        // Each writer counts up from 1 to 40 in order, so its last update must be the one that
        // stays.
        EXPECT_EQ(document["w" + std::to_string(w)], kWrites) << w;
        EXPECT_EQ(document["last"]["w" + std::to_string(w)], kWrites) << w;
    }
}

TEST_P(CloudDocumentStoreTest, TwoProcessesWritingAtOnceBothSucceed) {
    constexpr int kWrites = 100;
    // Both open the store only after the fork: a connection never crosses into another process.
    auto write = [&](uint64_t seed, const char* name) {
        std::string error;
        auto store = Cloud::OpenStore(cloud.Spec(), seed, error);
        if (!store) return false;
        for (int i = 0; i < kWrites; ++i)
            if (!store->Add("Actions/0/list", CloudValue{{"PlayerName", name}, {"n", i}}).Ok()) return false;
        return true;
    };
    { ASSERT_TRUE(OpenStore()); }  // the table exists before either writer starts
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // _exit ends the child without running destructors. Otherwise the child's copy of the fixture
    // could drop the PostgreSQL test database while the parent is still writing. The result
    // travels back as the exit code, 0 for success.
    if (child == 0) ::_exit(write(2, "child") ? 0 : 1);
    const bool parentOk = write(1, "parent");
    int status = 0;
    // The child is waited for before the parent's own result is checked, so the final count sees
    // both writers finished.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(parentOk);
    // The exit code means something only after a normal exit, so a child killed by a signal also
    // fails here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(OpenStore()->List("Actions/0/list").size(), 2u * kWrites);
}

// Each test appears once per store, with the store's name as its suffix, so a failure shows which
// store it came from.
INSTANTIATE_TEST_SUITE_P(Stores, CloudDocumentStoreTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         test::StoreKindName());

}  // namespace
}  // namespace gatehold::platform
