// `gatehold player`: the device's identity and the mirrored values against the document, on
// folders signed in, anonymous or new, and documents alike, different or missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::Gatehold;
using test::ProgramResult;

// Runs the player command in this process against a temporary data folder and cloud file, and
// checks its text and exit code. A session first brings folder and document into a known state;
// one test then edits the document member by member, the other sets up cases where there is
// nothing to compare. A difference, or a document that is refused, gives code 1; a missing
// identity or document gives 0. The first test also checks that the command changes neither side.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Public: the cases' set-ups are given the fixture.
class PlayerCommandTest : public ::testing::Test {
public:
    std::string Data() const { return (folder_ / "data").string(); }
    std::string Cloud() const { return (folder_ / "cloud.db").string(); }
    // Appends the folder, the cloud file and a fixed time after the caller's arguments, so a case
    // names only what is special to it.
    ProgramResult Session(std::vector<std::string> args) const {
        for (const std::string& extra : {std::string("--data"), Data(), std::string("--cloud"), Cloud(), std::string("--now"),
                                         std::string("2026-12-25T10:00:00Z")})
            args.push_back(extra);
        return Gatehold(args);
    }
    ProgramResult Player() const { return Gatehold({"player", "--data", Data(), "--cloud", Cloud()}); }
    json Document() const { return json::parse(Gatehold({"cloud", "get", "Users/p1", "--cloud", Cloud()}).out); }
    // Replaces Users/p1 through the program itself, by way of doc.json, which is written over at
    // each call. The ASSERT leaves only this method on failure; the calling test goes on.
    void Put(const json& document) const {
        const fs::path file = folder_ / "doc.json";
        test::Put(file, document.dump());
        ASSERT_EQ(Gatehold({"cloud", "put", "Users/p1", file.string(), "--cloud", Cloud()}).code, 0);
    }
    test::TempFolder folder_;
};

TEST_F(PlayerCommandTest, EachMirroredValueIsShownAndADifferenceIsMarked) {
    ASSERT_EQ(Session({"run", "--player", "p1"}).code, 0);
    const json created = Document();
    // A list of one card would be the same when reversed and empty after the erase, so the cases
    // below need at least two.
    ASSERT_GE(created["Cards"].size(), 2u);
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        int code;
        std::vector<std::string> marked;  // the lines expected, in order
    };
    const Case cases[] = {
        {"as made", [](json&) {}, 0, {"  Coin: ", "  Cards: ", "no differences"}},
        {"cards in another order", [](json& d) { std::reverse(d["Cards"].begin(), d["Cards"].end()); }, 0, {"no differences"}},
        {"other coins", [](json& d) { d["Coin"] = 1.0e6; }, 1,
         {"* Coin: here " + created["Coin"].dump() + "; in the document 1000000.0", "1 difference: Coin"}},
        {"a card less, no trophies member",
         [](json& d) {
             d["Cards"].erase(d["Cards"].begin());
             d.erase("Trophy");
         },
         1, {"* Trophy: here 0; in the document none", "* Cards: here ", "2 differences: Trophy, Cards"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json document = created;
        c.change(document);
        Put(document);
        const auto before = test::Contents(Data());
        const ProgramResult shown = Player();
        EXPECT_EQ(shown.code, c.code) << shown.err;
        // Each search starts at the previous find, which makes the order of the lines count:
        // Trophy must come before Cards, though the case removes the card first. An equal value's
        // line starts with two spaces, a differing one with "* ".
        size_t at = 0;
        for (const std::string& line : c.marked) {
            at = shown.out.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << shown.out;
        }
        EXPECT_EQ(test::Contents(Data()), before) << "the folder is left as it was";
        EXPECT_EQ(Document(), document) << "the document is left as it was";
    }
}

TEST_F(PlayerCommandTest, WithoutASignedInIdentityOrDocumentThereIsNothingToCompare) {
    struct Case {
        const char* name;
        std::function<void(const PlayerCommandTest&)> prepare;
        int code;
        const char* shown;
    };
    const Case cases[] = {
        {"a new folder", [](const PlayerCommandTest&) {}, 0, "identity: none: this device has not signed in (no progress saved)\n"},
        {"a folder that never signed in", [](const PlayerCommandTest& t) { ASSERT_EQ(t.Session({"run"}).code, 0); }, 0,
         "identity: none: this device has not signed in\n"},
        {"anonymous",
         [](const PlayerCommandTest& t) {
             const fs::path script = t.folder_ / "anonymous.txt";
             test::Put(script, "sign-in fail\ntap SocialConnect/Panel/Buttons/Anonymous\n");
             ASSERT_EQ(t.Session({"run", "--sign-in", "script", "--script", script.string()}).code, 0);
         },
         0, ": no cloud document\n"},
        {"the document gone",
         [](const PlayerCommandTest& t) {
             ASSERT_EQ(t.Session({"run", "--player", "p1"}).code, 0);
             // The folder still holds the identity p1; only the cloud side goes, which is no
             // error.
             fs::remove(t.Cloud());
         },
         0, "document: none: no cloud file "},
        {"a document that does not read",
         [](const PlayerCommandTest& t) {
             ASSERT_EQ(t.Session({"run", "--player", "p1"}).code, 0);
             // Coin is text where a number belongs, so the document is found but cannot be read,
             // hence code 1.
             t.Put({{"Id", "p1"}, {"Coin", "lots"}});
         },
         1, "document: found, refused by the sign-in ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each set-up starts from nothing. Neither call fails when there is nothing to remove, as
        // in the first round.
        fs::remove_all(Data());
        fs::remove(Cloud());
        c.prepare(*this);
        const ProgramResult shown = Player();
        EXPECT_EQ(shown.code, c.code) << shown.out << shown.err;
        EXPECT_TRUE(Has(shown.out, c.shown)) << shown.out;
    }
}

}  // namespace
}  // namespace gatehold::app
