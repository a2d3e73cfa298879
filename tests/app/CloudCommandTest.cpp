/*
 * Drives the `gatehold cloud` commands and a pvp run against one cloud, once with a SQLite file
 * and once with a PostgreSQL server. A test writes its input into a temporary folder, runs
 * commands that share the same --cloud value, and judges exit codes and printed text. What one
 * command stores is then read back through others, so storing, listing, fetching and the opponent
 * search are checked against each other. The refusal tests end by listing the cloud, to show that
 * a refused write left nothing in it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Application.h"
#include "platform/cloud/CloudValue.h"
#include "platform/cloud/SqliteDocumentStore.h"
#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/app/RecordFixture.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/cloud/CloudUnderTest.h"

namespace gatehold {
namespace {

using nlohmann::json;

// The shipped-content record, as a player of `trophy` named `name` filed it.
json Record(int trophy, const std::string& name) {
    // The id is dropped because the filed document carries none: a record read back with `cloud
    // get` is compared whole with this value.
    json record = test::SoundRecord();
    record.erase("id");
    record["Trophy"] = trophy;
    record["PlayerName"] = name;
    return record;
}

// The length of a document id, used to cut an id out of the middle of a run's output.
constexpr size_t SqliteIdLength() { return platform::SqliteDocumentStore::kIdLength; }

// Every case runs on a cloud file and on a cloud server.
class CloudCommandTest : public ::testing::TestWithParam<test::StoreKind> {
protected:
    // The parameter picks the kind of store; the tests then reach it only through the --cloud
    // value, so their bodies are the same for both kinds.
    CloudCommandTest() : cloud(GetParam()) {}
    // Each call overwrites the same record.json, so the file holds only the latest record. The
    // caller judges the exit code, as a refusal is a wanted result in some tests.
    test::ProgramResult Put(const json& record) {
        const auto file = folder / "record.json";
        std::ofstream(file, std::ios::binary) << record.dump();
        return test::Gatehold({"cloud", "put-record", file.string(), "--cloud", Cloud()});
    }
    std::string Cloud() const { return cloud.Spec(); }
    // A debug build files records in a collection of its own, so the expected paths have to follow
    // the build the tests run in.
    static std::string Actions() { return platform::Application::IsDebugBuild() ? "Actions-dev" : "Actions"; }
    test::TempFolder folder;
    test::CloudUnderTest cloud;
};

TEST_P(CloudCommandTest, AFiledRecordIsListedInItsBucketAndFoundByTheSearch) {
    const test::ProgramResult put = Put(Record(1234, "Ann"));
    ASSERT_EQ(put.code, 0) << put.out << put.err;
    const std::string prefix = "stored " + Actions() + "/12/list/";
    // rfind from position 0 asks whether the text starts with the prefix. Trophy 1234 must land in
    // bucket 12.
    ASSERT_EQ(put.out.rfind(prefix, 0), 0u) << put.out;
    // The id is what stands between the prefix and the closing newline, hence the final -1.
    const std::string id = put.out.substr(prefix.size(), put.out.size() - prefix.size() - 1);

    EXPECT_EQ(test::Gatehold({"cloud", "list", "--cloud", Cloud()}).out, Actions() + "\n");
    // The bucket document itself was never written, so it shows no fields; it is listed because
    // the collection `list` below it holds a document.
    EXPECT_EQ(test::Gatehold({"cloud", "list", Actions(), "--cloud", Cloud()}).out, "12  no fields; list: 1 document\n");
    const test::ProgramResult listed = test::Gatehold({"cloud", "list", Actions() + "/12/list", "--cloud", Cloud()});
    EXPECT_EQ(listed.out.rfind(id + "  8 fields: PlayerName=\"Ann\", Trophy=1234", 0), 0u) << listed.out;

    const test::ProgramResult got = test::Gatehold({"cloud", "get", Actions() + "/12/list/" + id, "--cloud", Cloud()});
    ASSERT_EQ(got.code, 0) << got.err;
    EXPECT_EQ(json::parse(got.out), Record(1234, "Ann"));

    // 1250 trophies fall in the same bucket 12 as the record's 1234, so the search has no need to
    // widen here.
    const test::ProgramResult found = test::Gatehold({"cloud", "find-opponent", "--trophy", "1250", "--win", "2", "--cloud", Cloud()});
    ASSERT_EQ(found.code, 0) << found.err;
    EXPECT_NE(found.out.find("record " + id + ": Ann, 1234 trophies, 2 heroes, 3 actions\n"), std::string::npos) << found.out;
    // Far from any bucket with a record of the caller's version, the search still widens to it.
    const test::ProgramResult far = test::Gatehold({"cloud", "find-opponent", "--trophy", "0", "--win", "0", "--cloud", Cloud()});
    EXPECT_NE(far.out.find("record " + id), std::string::npos) << far.out;
    // The trophies match the record exactly, so the version alone keeps it from being the answer.
    const test::ProgramResult other = test::Gatehold(
        {"cloud", "find-opponent", "--trophy", "1234", "--win", "0", "--version", "2", "--cloud", Cloud()});
    EXPECT_NE(other.out.find("no record: the coach plays\n"), std::string::npos) << other.out;
}

TEST_P(CloudCommandTest, AHostileRecordIsRefusedWithItsProblemAndNothingIsFiled) {
    json hostile = Record(500, "Eve");
    // One slot off the board is enough to refuse the whole record. The problem is printed on
    // standard output with exit code 1, and the cloud is left without a collection.
    hostile["Actions"][0]["Slot"] = 18;
    const test::ProgramResult put = Put(hostile);
    EXPECT_EQ(put.code, 1);
    EXPECT_EQ(put.out, "Actions[0].Slot: 18 is not a slot of the board\n");
    EXPECT_EQ(test::Gatehold({"cloud", "list", "--cloud", Cloud()}).out, "no collections\n");
}

TEST_P(CloudCommandTest, BadPathsAndMissingFilesAreErrors) {
    // A read command makes no file; a server's database without the table reads as empty.
    EXPECT_EQ(test::Gatehold({"cloud", "list", "--cloud", Cloud()}).code, GetParam() == test::StoreKind::Sqlite ? 2 : 0);
    // Something has to be stored first: without a cloud file the SQLite store would answer 2 for
    // the missing cloud, and the paths below would not be what is tested.
    ASSERT_EQ(Put(Record(0, "Ann")).code, 0);
    // In order: a path that climbs, a collection where a document is meant, a character a path may
    // not have, and a sound path to a document that is not there.
    for (const char* path : {"Users/../x", "Users", "Users/a b", "Users/nobody"}) {
        const test::ProgramResult got = test::Gatehold({"cloud", "get", path, "--cloud", Cloud()});
        EXPECT_EQ(got.code, 1) << path;
        EXPECT_TRUE(got.out.empty());
    }
    EXPECT_EQ(test::Gatehold({"cloud", "list", "Users/x", "--cloud", Cloud()}).code, 1) << "a document is no collection";
    // A negative trophy count is a bad option and exits 2, unlike the well-formed requests above
    // that fail with 1.
    EXPECT_EQ(test::Gatehold({"cloud", "find-opponent", "--trophy", "-5", "--win", "0", "--cloud", Cloud()}).code, 2);
}

TEST_P(CloudCommandTest, ADocumentPutWholeIsWhatGetPrintsAndARefusedOneWritesNothing) {
    // Writes the text to a named file in the test's folder and returns its path, so a case can
    // make its input right where it is listed.
    const auto file = [&](const std::string& name, const std::string& text) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    };
    // Covers a string, a fraction, a list of maps and a timestamp in its `$time` form, since each
    // has to come back from the store equal to what went in.
    const json document = {{"Id", "p1"},
                           {"Coin", 12.5},
                           {"Cards", json::array({{{"Id", 3}, {"HeroClass", 1}}})},
                           {"DateOff", {{"$time", "2026-12-25T00:00:00.0000000Z"}}}};
    const test::ProgramResult put = test::Gatehold({"cloud", "put", "Users/p1", file("doc.json", document.dump()), "--cloud", Cloud()});
    ASSERT_EQ(put.code, 0) << put.err;
    EXPECT_EQ(put.out, "stored Users/p1, 4 fields\n");
    const test::ProgramResult got = test::Gatehold({"cloud", "get", "Users/p1", "--cloud", Cloud()});
    ASSERT_EQ(got.code, 0) << got.err;
    EXPECT_EQ(json::parse(got.out), document);
    // What get printed goes back as it is, and replaces the document whole.
    const test::ProgramResult again =
        test::Gatehold({"cloud", "put", "Users/p1", file("printed.json", R"({"Id":"p1"})"), "--cloud", Cloud()});
    ASSERT_EQ(again.code, 0) << again.err;
    // Only Id is left: Coin, Cards and DateOff are gone, so a put does not merge with the stored
    // fields.
    EXPECT_EQ(json::parse(test::Gatehold({"cloud", "get", "Users/p1", "--cloud", Cloud()}).out), json({{"Id", "p1"}}));

    struct Case {
        const char* name;
        std::string path;
        std::string file;
        const char* error;
    };
    // The first two cases fail on the path with a sound file, the rest on the file with a sound
    // path, so each error has one cause. In the last, the name alone is as long as the document
    // limit, and the JSON around it takes the text over.
    const Case cases[] = {
        {"a path that climbs", "Users/../p2", file("ok.json", "{}"), "Users/../p2: "},
        {"a collection", "Users", file("ok.json", "{}"), "Users: a collection, not a document"},
        {"no such file", "Users/p2", (folder / "none.json").string(), "cannot read "},
        {"not JSON", "Users/p2", file("bad.json", "{\"Id\": "), "not JSON"},
        {"not an object", "Users/p2", file("array.json", "[1, 2]"), "a document is a map of fields"},
        {"a field the store reserves", "Users/p2", file("tag.json", R"({"$Coin": 5})"), "$Coin"},
        {"a timestamp that is none", "Users/p2", file("time.json", R"({"DateOff": {"$time": "yesterday"}})"), "DateOff"},
        {"too long", "Users/p2", file("long.json", "{\"Name\": \"" + std::string(platform::CloudLimits::kMaxDocumentBytes, 'a') + "\"}"),
         "bytes, more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ProgramResult refused = test::Gatehold({"cloud", "put", c.path, c.file, "--cloud", Cloud()});
        EXPECT_EQ(refused.code, 1);
        EXPECT_TRUE(refused.out.empty()) << refused.out;
        EXPECT_NE(refused.err.find(c.error), std::string::npos) << refused.err;
    }
    // Looks for p2 alone, as the collection rightly holds p1 from the first half of the test.
    EXPECT_EQ(test::Gatehold({"cloud", "list", "Users", "--cloud", Cloud()}).out.find("p2"), std::string::npos) << "nothing was written";
}

TEST_P(CloudCommandTest, TwoDataFoldersShareOneCloudAndAWonMatchIsTheOthersOpponent) {
    // More starting gold: the autoplay then makes more actions than the save rule's minimum.
    test::ShippedContentCopy content;
    content.Edit("GameConfig", [](json& config) {
        config["initGold"] = 400;
        config["maxGold"] = 1000;
    });
    // Both players run with the same content, seed and clock; only the data folder differs, which
    // makes them two players on one cloud.
    auto play = [&](const char* data) {
        return test::Gatehold({"play", "pvp", "--autoplay", "--config", content.Path().string(), "--data",
                               (folder / data).string(), "--cloud", Cloud(), "--seed", "2", "--now",
                               "2026-12-25T10:00:00Z"});
    };
    const test::ProgramResult a = play("A");
    ASSERT_EQ(a.code, 0) << a.err;
    // The rest of the test builds on a won match, so a seed that no longer wins has to stop it
    // here.
    ASSERT_NE(a.out.find("result: mode=pvp winner=local"), std::string::npos) << a.out;
    const std::string stored = "match: record stored: " + Actions() + "/0/list/";
    const size_t at = a.out.find(stored);
    ASSERT_NE(at, std::string::npos) << a.out;
    // More output follows the id, so it is cut by its fixed length and not by the end of the text.
    const std::string id = a.out.substr(at + stored.size(), SqliteIdLength());
    EXPECT_EQ(test::Gatehold({"cloud", "list", Actions(), "--cloud", Cloud()}).out, "0  no fields; list: 1 document\n");

    const test::ProgramResult found = test::Gatehold({"cloud", "find-opponent", "--trophy", "0", "--win", "1", "--config",
                                                      content.Path().string(), "--cloud", Cloud()});
    EXPECT_NE(found.out.find("record " + id + ": "), std::string::npos) << found.out;

    // The second player meets the first one's record, and their won match lands beside it, the
    // same seed notwithstanding.
    const test::ProgramResult b = play("B");
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_NE(b.out.find("match: search: answer after 0.30 s: record \"" + id + "\""), std::string::npos) << b.out.substr(0, 600);
    // Two documents mean the second record got an id of its own and did not replace the first.
    EXPECT_EQ(test::Gatehold({"cloud", "list", Actions(), "--cloud", Cloud()}).out, "0  no fields; list: 2 documents\n");
}

// The second argument names the instances after their store, so a failure tells which one it was.
INSTANTIATE_TEST_SUITE_P(Stores, CloudCommandTest, ::testing::Values(test::StoreKind::Sqlite, test::StoreKind::Postgres),
                         test::StoreKindName());

}  // namespace
}  // namespace gatehold
