// The package offers, the rating link and the cheat panel through the program, as a player
// reaches them by taps: the diamond "+" with the cash packs in asset order, a diamond shortfall
// opening the offer, and the cheat controls of a debug build with the switch on.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "services/cheats/CheatTypes.h"
#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNow = "2026-12-25T10:00:00Z";
// The quotes belong to the path: they hold together an object name with a blank in it. A product
// key and "/Take" are added to reach a card's button.
constexpr const char* kCash = "Main/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/\"Cash Packages\"/List/";

// Every run of a test uses the same data folder, so a later run goes on with the player the
// earlier one left.
class OffersRunTest : public ::testing::Test {
protected:
    // Without a config folder the program uses the shipped content; a test that needs changed
    // content passes the path of its edited copy.
    test::ProgramResult Run(const std::string& script, const std::string& config = "") {
        const fs::path file = folder_ / ("script" + std::to_string(++scripts_) + ".txt");
        test::Put(file, script);
        std::vector<std::string> args{"run", "--data", (folder_ / "data").string(), "--now", kNow, "--script", file.string()};
        if (!config.empty()) args.insert(args.end(), {"--config", config});
        return test::Gatehold(args);
    }
    static long long Balance(const std::string& dump, const std::string& currency) {
        std::smatch m;
        // Relies on the layout of the dump: the currency alone on a line indented by four blanks,
        // then its icon and value by six. If that form changes, the result is -1.
        if (!std::regex_search(dump, m, std::regex("    " + currency + "\n      Icon: [^\n]*\n      Value: text \"([0-9,]+)\"")))
            return -1;
        std::string digits = m[1].str();
        // stoll stops at the first character that is no digit, so "1,200" would read as 1 with the
        // comma left in.
        std::erase(digits, ',');
        return std::stoll(digits);
    }
    // Put before a script that starts on an empty data folder, where the name dialog would
    // otherwise lie over whatever the script taps.
    static constexpr const char* kName = "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\nframes 1\n";

    test::TempFolder folder_;
    int scripts_ = 0;
};

TEST_F(OffersRunTest, TheDiamondPlusShowsTheCashPacksInAssetOrderAndATakeGrantsThePack) {
    auto r = Run(std::string(kName) + "tap Main/TopBar/Diamonds/Plus\nseconds 0.6\ndump\ntap " + kCash +
                 "gatehold.cash.medium/Take\nframes 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    size_t at = 0;
    for (const char* title : {"Pouch of Diamonds", "Sack of Diamonds", "Crate of Diamonds", "Vault of Diamonds"}) {
        // Each search starts where the title before was found, so the four have to appear in this
        // order and not merely somewhere in the dump.
        const size_t found = dumps[0].find(std::string("Title: text \"") + title + "\"", at);
        ASSERT_NE(found, std::string::npos) << title << " after the one before\n" << dumps[0];
        at = found;
    }
    for (const char* amount : {"x100", "x500", "x1,200", "x2,500"})
        EXPECT_NE(dumps[0].find(std::string("Amount: text \"") + amount + "\""), std::string::npos) << amount << "\n" << dumps[0];
    // The tap went to the medium pack, whose card shows x500; comparing the two dumps keeps the
    // check free of the starting balance.
    EXPECT_EQ(Balance(dumps[1], "Diamonds"), Balance(dumps[0], "Diamonds") + 500) << dumps[1];
}

TEST_F(OffersRunTest, ADiamondShortfallOpensTheOfferAndTakingItClosesIt) {
    // A rename costs 100 diamonds; a new player has 20.
    auto r = Run(std::string(kName) +
                 "tap Main/TopBar/Profile\nframes 1\ntap UserProfile/Panel/ChangeName\nframes 1\n"
                 "type ChangeName/Panel/Name Bertha\ntap ChangeName/Panel/Confirm\nframes 2\ndump\n"
                 "tap IAPOffer/Panel/Card/Take\nseconds 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    const size_t offer = dumps[0].find("dialog IAPOffer");
    ASSERT_NE(offer, std::string::npos) << dumps[0];
    // Searched from the dialog onward, so a card with the same title earlier in the dump does not
    // count.
    EXPECT_NE(dumps[0].find("Title: text \"Pouch of Diamonds\"", offer), std::string::npos) << "100 covers the 80 missing\n"
                                                                                           << dumps[0];
    EXPECT_EQ(dumps[1].find("dialog IAPOffer"), std::string::npos) << dumps[1];
    // The full 100 arrive, 20 becoming 120: taking the offer does not pay for the rename on its
    // own.
    EXPECT_EQ(Balance(dumps[1], "Diamonds"), Balance(dumps[0], "Diamonds") + 100) << dumps[1];
}

TEST_F(OffersRunTest, TheCheatPanelShowsInADebugBuildWithTheSwitchOnAndItsCashButtonPays) {
    const test::ShippedContentCopy copy;
    copy.Edit("GlobalConfig", [](nlohmann::json& global) { global["cheatEnabled"] = true; });
    auto on = Run(std::string(kName) + "dump\ntap Main/Cheats/Cash\nframes 1\ndump\n", copy.Path().string());
    // Without the cheats built in, the tap on the Cash button finds nothing to hit, and the run is
    // expected to end with code 1 even though the switch is on.
    ASSERT_EQ(on.code, kCheatsBuilt ? 0 : 1) << on.err;
    // The same player without the edited config. This half is checked in both kinds of build,
    // which is why it comes before the early return.
    auto shipped = Run("dump\n");
    ASSERT_EQ(shipped.code, 0) << shipped.err;
    const auto plain = test::ScriptDumps(shipped.out);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].find("Cheats"), std::string::npos) << "the switch is off in the shipped content\n" << plain[0];
    if (!kCheatsBuilt) return;
    const auto dumps = test::ScriptDumps(on.out);
    ASSERT_EQ(dumps.size(), 2u) << on.out;
    for (const char* control : {"Coin", "Cash", "Level", "Stage", "SetLevel", "Trophy", "SetTrophy", "OpponentId", "FrameTime"})
        EXPECT_TRUE(std::regex_search(dumps[0], std::regex(std::string("\n    ") + control + "[:\n]"))) << control << "\n" << dumps[0];
    EXPECT_EQ(Balance(dumps[1], "Diamonds"), Balance(dumps[0], "Diamonds") + 100000) << dumps[1];
}

}  // namespace
}  // namespace gatehold
