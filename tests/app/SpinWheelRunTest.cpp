// The prize wheels as a player reaches them in `gatehold run`: the main page's wheel button opens
// them, the free wheel spins once for nothing and then asks for a video, and the paid wheel takes
// its coins with the prize and opens its premium period.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNow = "2026-12-20T10:00:00Z";
constexpr const char* kOpen = "tap Main/Pages/Contents/Panel/Main/Wheel\nframes 30\n";

class SpinWheelRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Run("type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n").code, 0); }

    test::ProgramResult Run(const std::string& script) {
        const fs::path file = folder_ / ("script" + std::to_string(++scripts_) + ".txt");
        test::Put(file, script);
        return test::Gatehold({"run", "--data", (folder_ / "data").string(), "--now", kNow, "--seed", "3", "--script",
                               file.string()});
    }
    static bool Has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }
    // The balance the top bar shows after `label` ("Coins" or "Diamonds").
    static std::string Balance(const std::string& dump, const std::string& label) {
        std::smatch m;
        if (!std::regex_search(dump, m, std::regex("\n    " + label + "\n(?:.*\n)*?      Value: text \"([^\"]*)\"")))
            return "";
        return m[1].str();
    }

    test::TempFolder folder_;
    int scripts_ = 0;
};

TEST_F(SpinWheelRunTest, TheMainPageOpensBothWheelsWithTheirCellsPricesAndPrizeLists) {
    const test::ProgramResult r = Run(std::string(kOpen) + "dump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 1u) << r.out;
    const std::string& dump = dumps[0];
    EXPECT_TRUE(Has(dump, "Wheel: image \"UI/Main/Wheel\", button\n")) << dump;
    EXPECT_TRUE(Has(dump, "Label: text \"Wheel\"\n")) << dump;
    ASSERT_TRUE(Has(dump, "dialog SpinWheel (SpinWheelDialog)")) << dump;
    EXPECT_FALSE(Has(dump, "TXT_")) << dump;
    // Each wheel's eight cells with their amounts, units and icons, and its prize list.
    for (const char* cell : {"        Prize1\n          Icon: image \"Icons/Currency/Coin\"\n          Amount: text \"100\"\n"
                             "          Unit: text \"Coins\"\n",
                             "        Prize4\n          Icon: image \"Icons/Chests/Iron\"\n          Amount: text \"1\"\n"
                             "          Unit: text \"Chest\"\n",
                             "        Prize8\n",
                             "          Name: text \"5 Frost Warden Cards\"\n          Percent: text \"08.00%\"\n",
                             "          Name: text \"1000 Coins\"\n          Percent: text \"25.00%\"\n"})
        EXPECT_TRUE(Has(dump, cell)) << cell << "\n" << dump;
    // The free wheel spins for nothing; the paid one shows its price in coins.
    EXPECT_TRUE(Has(dump, "      Spin: image \"UI/Common/ButtonGreen\", button\n        Label: text \"Spin\"\n")) << dump;
    EXPECT_FALSE(Has(dump, "Ad: image")) << "no video is asked before the first free spin\n" << dump;
    EXPECT_TRUE(Has(dump, "      Price\n        Icon: image \"Icons/Currency/Coin\"\n        Amount: text \"300\"\n")) << dump;
    EXPECT_TRUE(Has(dump, "Ready: text \"A spin opens a day of triple prizes\"\n")) << dump;
}

TEST_F(SpinWheelRunTest, TheFreeWheelThenThePaidWheelTurnAndGrantTheirPrizes) {
    const test::ProgramResult r = Run(std::string(kOpen) +
                                      "tap SpinWheel/Panel/Free/Spin\n"
                                      "frames 1\n"
                                      "dump\n"
                                      "wait-for RewardInfo/Panel/Ok 20\n"
                                      "dump\n"
                                      "tap RewardInfo/Panel/Ok\n"
                                      "frames 30\n"
                                      "tap SpinWheel/Panel/Paid/Spin\n"
                                      "frames 1\n"
                                      "dump\n"
                                      "wait-for SpinWheel/Panel/Paid/Spin 20\n"
                                      "frames 60\n"
                                      "dump\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 4u) << r.out;
    // Turning: no button of that wheel shows.
    const size_t free = dumps[0].find("    Free\n");
    const std::string turning = dumps[0].substr(free, dumps[0].find("    Paid\n") - free);
    EXPECT_FALSE(Has(turning, "Spin: image")) << turning;
    EXPECT_FALSE(Has(turning, "Ad: image")) << turning;
    EXPECT_EQ(Balance(dumps[0], "Coins"), "500");

    // The free prize (seed 3 draws 250 coins) and its reward dialog; the cooldown leaves the
    // video as the only control.
    EXPECT_TRUE(Has(dumps[1], "dialog RewardInfo (RewardInfoDialog)")) << dumps[1];
    EXPECT_TRUE(Has(dumps[1], "Amount: text \"x250\"")) << dumps[1];
    EXPECT_EQ(Balance(dumps[1], "Coins"), "750");
    EXPECT_TRUE(Has(dumps[1], "      Ad: image \"UI/Common/ButtonGreen\", button\n        Label: text \"Watch ad\"\n"
                              "      Timer\n        Time: text \"04:00:00s\"\n"))
        << dumps[1];

    // The paid spin: the coins stay until the prize comes with their taking.
    EXPECT_EQ(Balance(dumps[2], "Coins"), "750") << dumps[2];
    // Seed 3 draws the Iron Chest, opened at once: 300 coins taken, its 385 coins granted.
    EXPECT_TRUE(Has(dumps[3], "dialog OpenChestAnim (OpenChestAnimDialog)")) << dumps[3];
    EXPECT_EQ(Balance(dumps[3], "Coins"), "835") << dumps[3];
    // The premium period now runs: its price in diamonds, which the player is short of.
    EXPECT_TRUE(Has(dumps[3], "      Price\n        Icon: image \"Icons/Currency/Gem\"\n        Amount: text \"30\"")) << dumps[3];
    EXPECT_TRUE(Has(dumps[3], "Wheel: image \"UI/Spin/WheelPremium\"\n")) << dumps[3];
    EXPECT_TRUE(Has(dumps[3], "      Spin: image \"UI/Common/ButtonGreen\", button not interactable\n")) << dumps[3];
}

}  // namespace
}  // namespace gatehold
