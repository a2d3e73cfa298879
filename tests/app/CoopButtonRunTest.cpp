// The main screen's Coop button as a player reaches it in `gatehold run`: the plays, the refill
// countdown with its price and video once none is left, and what a tap on each buys, as the
// dumps show it and the save keeps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNow = "2026-12-20T10:00:00Z";

class CoopButtonRunTest : public ::testing::Test {
protected:
    // A named player: the name dialog no longer covers the main screen.
    void SetUp() override { ASSERT_EQ(Run("type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n").code, 0); }

    test::ProgramResult Run(const std::string& script) {
        const fs::path file = folder_ / ("script" + std::to_string(++scripts_) + ".txt");
        test::Put(file, script);
        return test::Gatehold({"run", "--data", Data().string(), "--now", kNow, "--script", file.string()});
    }
    fs::path Data() const { return folder_ / "data"; }

    nlohmann::ordered_json Save() {
        const test::ProgramResult dumped = test::Gatehold({"save", "dump", "UserSaveData", "--data", Data().string()});
        EXPECT_EQ(dumped.code, 0) << dumped.err;
        return nlohmann::ordered_json::parse(dumped.out, nullptr, false);
    }
    // The player's last play spent half an hour before the refill.
    void NoPlayLeft() {
        nlohmann::ordered_json save = Save();
        save["coopPlayTime"] = 0;
        save["countDownPlayTime"] = true;
        save["coopNextRefreshTime"] = "2026-12-20T10:30:00.0000000+00:00";
        const fs::path edited = folder_ / "UserSaveData.json";
        test::Put(edited, save.dump());
        const test::ProgramResult encoded =
            test::Gatehold({"save", "encode", "UserSaveData", edited.string(), "--data", Data().string()});
        ASSERT_EQ(encoded.code, 0) << encoded.err;
    }
    static bool Has(const std::string& dump, const std::string& line) { return dump.find(line) != std::string::npos; }
    // The countdown at about half an hour: the boot's frames move the clock on a little.
    static bool CountingFromHalfAnHour(const std::string& dump) {
        return std::regex_search(dump, std::regex("Time: text \"(30:00|29:[0-9][0-9])\"\n"));
    }

    test::TempFolder folder_;
    int scripts_ = 0;
};

TEST_F(CoopButtonRunTest, TheMainScreenShowsThePlaysAndTheCardPoints) {
    const test::ProgramResult r = Run("dump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 1u) << r.out;
    const std::string& main = dumps[0];
    EXPECT_TRUE(Has(main, " Coop\n")) << main;
    EXPECT_TRUE(Has(main, "Play: image \"UI/Common/ButtonGreen\", button\n")) << main;
    EXPECT_TRUE(Has(main, "Plays: text \"5/5 plays\"\n")) << main;
    EXPECT_FALSE(Has(main, "CountDown")) << "plays left: no countdown\n" << main;
    EXPECT_FALSE(Has(main, "Buy:")) << main;
    EXPECT_TRUE(Has(main, "CardPoints\n")) << main;
    EXPECT_TRUE(Has(main, "Icon: image \"Icons/Currency/CardBox\"\n")) << main;
    EXPECT_FALSE(Has(main, "TXT_")) << main;
}

TEST_F(CoopButtonRunTest, WithNoPlayLeftTheVideoEarnsOneAndTheDiamondsBuyAFullRefill) {
    NoPlayLeft();
    const test::ProgramResult video = Run("dump\ntap Main/Coop/Ad\nframes 1\ndump\n");
    ASSERT_EQ(video.code, 0) << video.err;
    std::vector<std::string> dumps = test::ScriptDumps(video.out);
    ASSERT_EQ(dumps.size(), 2u) << video.out;
    // The countdown, its price and the video; the play button shows but takes nothing.
    EXPECT_TRUE(CountingFromHalfAnHour(dumps[0])) << dumps[0];
    EXPECT_TRUE(Has(dumps[0], "Caption: text \"Refill in\"\n")) << dumps[0];
    EXPECT_TRUE(Has(dumps[0], "Cost: text \"20\"\n")) << dumps[0];
    EXPECT_TRUE(Has(dumps[0], "Play: image \"UI/Common/ButtonGreen\", button not interactable\n")) << dumps[0];
    EXPECT_TRUE(Has(dumps[0], "Ad: image \"UI/Common/ButtonGreen\", button\n")) << dumps[0];
    EXPECT_FALSE(Has(dumps[0], "Plays:")) << dumps[0];
    EXPECT_TRUE(Has(dumps[1], "Plays: text \"1/5 plays\"\n")) << dumps[1];
    EXPECT_FALSE(Has(dumps[1], "CountDown")) << dumps[1];
    nlohmann::ordered_json save = Save();
    EXPECT_EQ(save["coopPlayTime"], 1);
    EXPECT_EQ(save["countDownPlayTime"], true) << "the video leaves the countdown running";

    NoPlayLeft();
    const test::ProgramResult buy = Run("tap Main/Coop/Buy\nframes 1\ndump\n");
    ASSERT_EQ(buy.code, 0) << buy.err;
    dumps = test::ScriptDumps(buy.out);
    ASSERT_EQ(dumps.size(), 1u) << buy.out;
    EXPECT_TRUE(Has(dumps[0], "Plays: text \"5/5 plays\"\n")) << dumps[0];
    EXPECT_FALSE(Has(dumps[0], "CountDown")) << dumps[0];
    // The new player's 20 diamonds paid for it.
    const size_t diamonds = dumps[0].find("Diamonds\n");
    ASSERT_NE(diamonds, std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[0].find("Value: text \"0\"\n", diamonds), dumps[0].find("Value: text", diamonds)) << dumps[0];
    save = Save();
    EXPECT_EQ(save["coopPlayTime"], 5);
    EXPECT_EQ(save["countDownPlayTime"], false);

    // Nothing left to pay with: the offer is asked for, and the plays stay at none.
    NoPlayLeft();
    const test::ProgramResult shortOf = Run("tap Main/Coop/Buy\nframes 1\ndump\n");
    ASSERT_EQ(shortOf.code, 0) << shortOf.err;
    dumps = test::ScriptDumps(shortOf.out);
    ASSERT_EQ(dumps.size(), 1u) << shortOf.out;
    EXPECT_TRUE(CountingFromHalfAnHour(dumps[0])) << dumps[0];
    EXPECT_EQ(Save()["coopPlayTime"], 0);
}

}  // namespace
}  // namespace gatehold
