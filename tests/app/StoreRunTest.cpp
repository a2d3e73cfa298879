/*
 * Runs gatehold commands on a temporary data folder and compares the store records they save with
 * the shipped package asset. The fixture's one folder carries the save from run to run, so a test
 * calls Run first, reads the result through Dump, and can run again to see what survives. The
 * content test works on a copy of the shipped files instead, breaks two rows there and expects the
 * check to name both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "platform/FileSystem.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/Resources.h"
#include "tests/app/ContentCopy.h"

namespace gatehold::app {
namespace {

using nlohmann::json;
using test::Gatehold;

class StoreRunTest : public ::testing::Test {
protected:
    void Run() {
        // The fixed time makes the promotion end predictable. A failed ASSERT leaves only this
        // method, so the calling test still goes on.
        auto r = Gatehold({"run", "--data", data_.Path().string(), "--now", "2026-12-25T10:00:00Z"});
        ASSERT_EQ(r.code, 0) << r.err;
    }
    std::string Dump() {
        auto r = Gatehold({"save", "dump", "UserStore", "--data", data_.Path().string()});
        // EXPECT, because a gtest ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out;
    }
    test::TempFolder data_;
};

TEST_F(StoreRunTest, ARunRecordsTheAlwaysOnPackagesWithoutPromotionAndASecondRunKeepsThem) {
    Run();
    const std::string first = Dump();
    const json store = json::parse(first);

    const auto config = std::filesystem::path(platform::Resources::ConfigRoot()) / "GameAssets";
    const auto text = platform::FileSystem::ReadFile(config / "IAPPackageAsset.json");
    ASSERT_TRUE(text);
    const json asset = json::parse(*text);
    // The rank a new player holds brings its value pack at start, with its promotion.
    const auto tuning = platform::FileSystem::ReadFile(config / "GameConfig.json");
    ASSERT_TRUE(tuning);
    const int rankPackage = json::parse(*tuning)["rankConfigs"][0]["iapPackageId"].get<int>();
    std::vector<int> expected, recorded;
    for (const json& package : asset["datas"])
        if (package.value("activeOnLoad", true)) expected.push_back(package["id"].get<int>());
    ASSERT_FALSE(expected.empty());
    // Added last because the vectors are compared in order: the always-on packages come in asset
    // order, then the rank's package.
    expected.push_back(rankPackage);
    for (const json& record : store["datas"]) {
        recorded.push_back(record["detailId"].get<int>());
        EXPECT_EQ(record["packageId"], record["detailId"]);
        if (record["detailId"] == rankPackage) {
            // Five hours from the boot's daily-login step, a few frames into the run.
            EXPECT_EQ(record["promotionEndTime"].get<std::string>().rfind("2026-12-25T15:00:00.", 0), 0u) << record.dump();
        } else {
            EXPECT_EQ(record["promotionEndTime"], "0001-01-01T00:00:00.0000000") << record.dump();
        }
    }
    EXPECT_EQ(recorded, expected) << first;
    EXPECT_EQ(store["groups"].size(), asset["groups"].size());
    EXPECT_EQ(store["$type"], "UserStore");

    Run();
    // Compares the whole text, so a record added twice or given a new id by the second run would
    // show.
    EXPECT_EQ(Dump(), first) << "the records and their ids stay";
}

TEST(StoreContentTest, TheContentCheckCoversThePackagesAndTheRankRowsNamingThem) {
    auto clean = Gatehold({"content", "check"});
    EXPECT_EQ(clean.code, 0) << clean.err;
    EXPECT_NE(clean.out.find("GameAssets/IAPPackageAsset: ok"), std::string::npos) << clean.out;

    test::ShippedContentCopy copy;
    copy.Edit("GameConfig", [](json& config) { config["rankConfigs"][2]["iapPackageId"] = 4242; });
    // The second package takes the first one's key, and the check reports the duplicate at the
    // later row, datas[1].
    copy.Edit("IAPPackageAsset", [](json& packages) { packages["datas"][1]["productId"] = packages["datas"][0]["productId"]; });

    auto broken = copy.Check();
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find("GameAssets/GameConfig.json: rankConfigs[2]"), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find(".iapPackageId: no package of GameAssets/IAPPackageAsset.json has the id 4242"),
              std::string::npos)
        << broken.err;
    EXPECT_NE(broken.err.find("GameAssets/IAPPackageAsset.json: datas[1]"), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find(".productId: the product key"), std::string::npos) << broken.err;
}

}  // namespace
}  // namespace gatehold::app
