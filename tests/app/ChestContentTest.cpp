/*
 * Runs `content check` on the shipped content, then on copies whose chest or rank references point
 * at ids that do not exist. The shipped content must exit 0 with a count line for the chest asset;
 * a broken copy must exit 1 with an error that leads to the file, the record and the field. The
 * cases are a table of edits, and one loop applies them all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/ProgramRunner.h"
#include "tests/app/ContentCopy.h"

namespace gatehold::app {
namespace {

using nlohmann::json;
using test::Gatehold;

TEST(ChestContentTest, TheContentCheckCountsTheChests) {
    auto r = Gatehold({"content", "check"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("GameAssets/ChestAsset: ok, "), std::string::npos) << r.out;
}

TEST(ChestContentTest, ARewardRowNamingNothingFailsTheCheckNamingFileRecordAndField) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(json&)> breakIt;
        const char* expected;
    };
    // Where the index of the row that fails is not fixed, the expected text leaves it out: the
    // second case gives only the message, and the two rank cases start at `.chestConfigs[0]`.
    const Case cases[] = {
        {"a chest paying an unknown currency", "ChestAsset", [](json& c) { c["chests"][0]["currencies"][0]["contentId"] = 99; },
         "GameAssets/ChestAsset.json: chests[0] (id 1, \"Oak Chest\").currencies[0].contentId: no currency has the id 99"},
        {"a chest granting an unknown item", "ChestAsset",
         [](json& c) {
             for (json& row : c["chests"][0]["items"])
                 if (row["type"] == "Specific") row["contentId"] = 9999;
         },
         "no item has the id 9999"},
        {"a chest drawing from an unknown table", "ChestAsset",
         [](json& c) {
             for (json& row : c["chests"][1]["items"])
                 if (row["type"] == "Random") row["contentId"] = 499;
         },
         "GameAssets/ChestAsset.json: chests[1] (id 2, \"Iron Chest\").items[0].contentId: no random item table has the id 499"},
        {"a rank overriding an unknown chest", "GameConfig",
         [](json& c) {
             // The test for empty matters: indexing [0] into an empty JSON array appends a null,
             // which would give a rank without overrides a row of its own.
             for (json& rank : c["rankConfigs"])
                 if (!rank["chestConfigs"].empty()) rank["chestConfigs"][0]["chestId"] = 77;
         },
         ".chestConfigs[0].chestId: no chest has the id 77"},
        {"a rank override granting an unknown item", "GameConfig",
         [](json& c) {
             for (json& rank : c["rankConfigs"])
                 for (json& row : rank["chestConfigs"]) row["items"][0]["contentId"] = 9999;
         },
         ".chestConfigs[0].items[0].contentId: no random item table has the id 9999"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the damage of one cannot show up in the next.
        test::ShippedContentCopy copy;
        copy.Edit(c.file, c.breakIt);
        auto r = copy.Check();
        EXPECT_EQ(r.code, 1) << c.what;
        // Checked apart from the expected text, since three of the cases do not name the file
        // there.
        EXPECT_NE(r.err.find(std::string("GameAssets/") + c.file + ".json: "), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.what << ": " << r.err;
    }
}

}  // namespace
}  // namespace gatehold::app
