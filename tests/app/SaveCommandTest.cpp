/*
 * Runs the program's save commands and whole sessions on a temporary data folder, and judges them
 * by exit code, printed text and the files left behind. A block goes in as JSON through encode and
 * comes back through dump, while list reports the state of the blocks' files. The later tests put
 * a session between the two steps, so the same file is loaded and rewritten, or set aside when it
 * does not decode.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "framework/data/SaveStore.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;

using test::Gatehold;

class SaveCommandTest : public ::testing::Test {
protected:
    std::string Data() const { return data_.Path().string(); }
    // Uses the one name block.json, so a path returned earlier points at the same file as a later
    // one. It lives outside the data folder, where only the program's own files and planted ones
    // belong.
    std::string WriteJson(const std::string& text) {
        const fs::path file = json_ / "block.json";
        test::Put(file, text);
        return file.string();
    }
    test::TempFolder data_;
    test::TempFolder json_;
};

TEST_F(SaveCommandTest, EncodedFilesDumpBackUnchangedAndListAsReadable) {
    // Compared with the dump as plain text, so member order and spacing here must match what dump
    // writes, down to "$type" coming last.
    const std::string json = R"({"timers":[{"Id":7,"EndTime":638712864000000000,"Started":true}],"$type":"UserTimer"})";
    auto encoded = Gatehold({"save", "encode", "UserTimer", WriteJson(json + "\n"), "--data", Data()});
    ASSERT_EQ(encoded.code, 0) << encoded.err;
    EXPECT_TRUE(fs::exists(data_ / "VXNlclRpbWVy"));
    auto dumped = Gatehold({"save", "dump", "UserTimer", "--data", Data()});
    EXPECT_EQ(dumped.code, 0) << dumped.err;
    EXPECT_EQ(dumped.out, json + "\n");
    auto listed = Gatehold({"save", "list", "--data", Data()});
    EXPECT_EQ(listed.code, 0);
    EXPECT_NE(listed.out.find("UserTimer  VXNlclRpbWVy  "), std::string::npos);
    EXPECT_NE(listed.out.find("reads"), std::string::npos);
    // UserData was not encoded here; a block without a file is listed as missing and leaves the
    // exit code at 0.
    EXPECT_NE(listed.out.find("UserData  VXNlckRhdGE=  missing"), std::string::npos);
}

TEST_F(SaveCommandTest, FilesThatDoNotDecodeAreClearErrors) {
    // Planted directly under UserData's file name, bypassing encode. The same bad file fails dump
    // with 1 but is only a row for list, which still exits with 0.
    test::Put(data_ / "VXNlckRhdGE=", "this is not a save file");
    auto dumped = Gatehold({"save", "dump", "UserData", "--data", Data()});
    EXPECT_EQ(dumped.code, 1);
    EXPECT_NE(dumped.err.find("does not decode"), std::string::npos);
    auto listed = Gatehold({"save", "list", "--data", Data()});
    EXPECT_EQ(listed.code, 0);
    EXPECT_NE(listed.out.find("unreadable"), std::string::npos);
    auto missing = Gatehold({"save", "dump", "UserShop", "--data", Data()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no save file"), std::string::npos);
}

TEST_F(SaveCommandTest, BadRequestsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const std::vector<Case> cases = {
        {{"save", "dump", "Nonsense"}, 2},
        {{"save", "dump"}, 2},
        {{"save", "encode", "UserTimer", "/nonexistent/block.json"}, 1},
        {{"save", "encode", "UserTimer", WriteJson("{\"timers\":")}, 1},
        {{"save", "encode", "UserTimer", WriteJson("[1,2]")}, 1},
        {{"save", "encode", "UserTimer", WriteJson(R"({"$type":"UserData"})")}, 1},
        {{"save", "list", "--config", "/nonexistent/config"}, 2},
    };
    for (const auto& c : cases) {
        // Works on a copy because the table is const; the failure messages below then still end
        // with the case's own last argument, not the folder.
        auto args = c.args;
        args.push_back("--data");
        args.push_back(Data());
        auto r = Gatehold(args);
        EXPECT_EQ(r.code, c.code) << c.args.back();
        EXPECT_FALSE(r.err.empty()) << c.args.back();
    }
    EXPECT_EQ(Gatehold({"save"}).code, 2) << "a subcommand is required";
    EXPECT_FALSE(fs::exists(data_ / "VXNlclRpbWVy")) << "nothing refused was written";
}

TEST_F(SaveCommandTest, ARunLoadsAnEncodedBlockAndWritesItBackOnQuit) {
    const std::string json =
        R"({"timers":[{"Id":1704211,"EndTime":638712864000000000,"Started":true}],"$type":"UserTimer"})";
    ASSERT_EQ(Gatehold({"save", "encode", "UserTimer", WriteJson(json), "--data", Data()}).code, 0);
    auto r = Gatehold({"run", "--data", Data(), "--now", "2026-12-25T10:00:00Z"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto dumped = Gatehold({"save", "dump", "UserTimer", "--data", Data()});
    // The saved timer is kept as it was; the other configured timers join it.
    EXPECT_EQ(dumped.out.rfind(R"({"timers":[{"Id":1704211,"EndTime":638712864000000000,"Started":true},{"Id":)", 0), 0u)
        << dumped.out;
    // The timers that join are not compared, only that the type tag still closes the block after
    // them.
    EXPECT_NE(dumped.out.find(R"("$type":"UserTimer"})"), std::string::npos);
}

TEST_F(SaveCommandTest, ARunGoesOnPastACorruptSaveAndKeepsTheBadFile) {
    test::Put(data_ / "VXNlclRpbWVy", "damaged");
    auto r = Gatehold({"run", "--data", Data(), "--now", "2026-12-25T10:00:00Z"});
    EXPECT_EQ(r.code, 0) << r.err;
    int kept = 0;
    // Matches by prefix, as the text after "corrupt-" is left open. A count of 0 would mean the
    // bad file was lost.
    for (auto& entry : fs::directory_iterator(data_.Path()))
        kept += entry.path().filename().string().rfind("VXNlclRpbWVy.corrupt-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace gatehold::app
