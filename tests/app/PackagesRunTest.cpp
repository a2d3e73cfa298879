// The shop page's package cards through the program, as a player reaches them by taps: a cash
// pack and the rank-1 value pack taken from the page, the ad-removal card taken and gone for good
// in the next run; and what the content check says of the packages and their cards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kNow = "2026-12-25T10:00:00Z";
constexpr const char* kCash = "Main/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/\"Cash Packages\"/List/";
constexpr const char* kValue = "Main/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/\"Value Packs\"/Pages/";
constexpr const char* kRemoveAds = "Main/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/\"Remove Ads\"/Card/Take";

// The runs of one test share a data folder, so what one run buys the next one finds. Each run
// starts the program anew, so a script has to find its way to the shop page again.
class PackagesRunTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test goes on with an unnamed
    // player.
    void SetUp() override {
        // A named player: the name dialog would cover the page.
        ASSERT_EQ(Run("type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\nframes 1\n").code, 0);
    }
    // The step counter gives every script a file of its own; SetUp has already used script1.txt
    // when a test writes its first.
    test::ProgramResult Run(const std::string& script) {
        const fs::path file = folder_ / ("script" + std::to_string(++scripts_) + ".txt");
        test::Put(file, script);
        return test::Gatehold({"run", "--data", Data(), "--now", kNow, "--script", file.string()});
    }
    std::string Data() const { return (folder_ / "data").string(); }
    // A balance of the top bar in a dump: "Coins" or "Diamonds".
    static long long Balance(const std::string& dump, const std::string& currency) {
        std::smatch m;
        // The currency name must fill its line, and the icon and value lines must follow directly
        // with this indentation. A value like "2,020" is captured with its comma, which is removed
        // before the conversion; no match gives -1.
        if (!std::regex_search(dump, m, std::regex("    " + currency + "\n      Icon: [^\n]*\n      Value: text \"([0-9,]+)\"")))
            return -1;
        std::string digits = m[1].str();
        std::erase(digits, ',');
        return std::stoll(digits);
    }

    test::TempFolder folder_;
    int scripts_ = 0;
};

TEST_F(PackagesRunTest, ACashPackAndTheRankOneValuePackAreTakenFromTheShopPageAtOnce) {
    // The diamond "+" glides the page to the cash packs; the take button grants at once. (With
    // the reward receiver its dialogs show over the page; one take a run keeps them apart.)
    auto cash = Run(std::string("tap Main/TopBar/Diamonds/Plus\nseconds 0.6\ndump\n") + "tap " + kCash +
                    "gatehold.cash.small/Take\nframes 1\ndump\n");
    ASSERT_EQ(cash.code, 0) << cash.err;
    auto dumps = test::ScriptDumps(cash.out);
    ASSERT_EQ(dumps.size(), 2u) << cash.out;
    for (const char* card : {"gatehold.cash.small", "gatehold.cash.medium", "gatehold.cash.large", "gatehold.cash.huge"})
        EXPECT_NE(dumps[0].find(card), std::string::npos) << card << "\n" << dumps[0];
    EXPECT_NE(dumps[0].find("Description: text \"100 diamonds\""), std::string::npos) << dumps[0];
    const long long diamonds = Balance(dumps[0], "Diamonds");
    // Stops at a balance that could not be read, since the -1 would otherwise enter the sum below
    // as if it were an amount.
    ASSERT_GE(diamonds, 0) << dumps[0];
    EXPECT_EQ(Balance(dumps[1], "Diamonds"), diamonds + 100) << dumps[1];

    // The value packs lie below: a drag up the page brings them in.
    auto value = Run(std::string("tap Main/TopBar/Diamonds/Plus\nseconds 0.6\n") + "drag " + kCash +
                     "gatehold.cash.huge 0 900\ndump\ntap " + kValue + "gatehold.valuepack.rank1/Take\nframes 1\ndump\n");
    // A second run on the same folder, so the diamonds of the first purchase are still there. The
    // checks below therefore compare its own two dumps and assume no fixed amounts.
    ASSERT_EQ(value.code, 0) << value.err;
    dumps = test::ScriptDumps(value.out);
    ASSERT_EQ(dumps.size(), 2u) << value.out;
    EXPECT_NE(dumps[0].find("Pages: pager page 1 of 1"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find("Title: text \"Pebble 1-1 Value Pack - New Rank Offer\""), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find("Amount: text \"x2,000\""), std::string::npos) << dumps[0];
    // One take pays out both currencies of the pack, 2000 coins and 50 diamonds, each measured
    // against the dump taken just before the tap.
    EXPECT_EQ(Balance(dumps[1], "Coins"), Balance(dumps[0], "Coins") + 2000) << dumps[1];
    EXPECT_EQ(Balance(dumps[1], "Diamonds"), Balance(dumps[0], "Diamonds") + 50) << dumps[1];
    // The closing quote is part of the search, so the title with " - New Rank Offer" behind it no
    // longer matches: the card is still there but has lost the addition.
    EXPECT_NE(dumps[1].find("Title: text \"Pebble 1-1 Value Pack\""), std::string::npos) << "the promotion ended\n" << dumps[1];
}

TEST_F(PackagesRunTest, TheAdRemovalCardOnceTakenStaysAwayInEveryLaterRun) {
    // The package as its popup leaves it at the end of the tutorial matches: a record in the store.
    auto stored = test::Gatehold({"save", "dump", "UserStore", "--data", Data()});
    // SetUp's run has already created the store, so there is a real one to extend.
    ASSERT_EQ(stored.code, 0) << stored.err;
    json store = json::parse(stored.out);
    // Added to the list the store already holds, so the player's other records stay as the program
    // wrote them. The id 7 belongs to this record, while 3003 says which package it stands for.
    store["datas"].push_back(
        {{"packageId", 3003}, {"promotionEndTime", "0001-01-01T00:00:00.0000000"}, {"id", 7}, {"detailId", 3003}});
    const fs::path edited = folder_ / "store.json";
    test::Put(edited, store.dump());
    // Writes the edited text back in the form the program loads. It has to come between two runs,
    // as the next one reads the store when it starts.
    ASSERT_EQ(test::Gatehold({"save", "encode", "UserStore", edited.string(), "--data", Data()}).code, 0);

    // Two drags in a row, each taking hold of a card: the first brings the value packs into view,
    // and the second can then start on one of them to reach the ad-removal card below.
    const std::string toCard = std::string("tap Main/TopBar/Diamonds/Plus\nseconds 0.6\ndrag ") + kCash +
                               "gatehold.cash.huge 0 900\ndrag " + kValue + "gatehold.valuepack.rank1 0 900\n";
    auto taken = Run(toCard + "dump\ntap " + kRemoveAds + "\nframes 1\ndump\n");
    ASSERT_EQ(taken.code, 0) << taken.err;
    auto dumps = test::ScriptDumps(taken.out);
    ASSERT_EQ(dumps.size(), 2u) << taken.out;
    // Proves that the added record made the card appear. Without this the checks for its absence
    // further down would pass even if it had never been shown.
    EXPECT_NE(dumps[0].find("Title: text \"Quiet Gate\""), std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[1].find("Quiet Gate"), std::string::npos) << dumps[1];

    // A new run reads the purchase back from the data folder. It goes by the Shop label and needs
    // no drags, as there is no card left to tap.
    auto later = Run("tap Main/Pages/Labels/Shop\nseconds 0.6\ndump\n");
    ASSERT_EQ(later.code, 0) << later.err;
    dumps = test::ScriptDumps(later.out);
    ASSERT_EQ(dumps.size(), 1u);
    // The whole section has to be gone, not just the card within it, so no empty heading stays on
    // the page.
    EXPECT_EQ(dumps[0].find("\"Remove Ads\""), std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[0].find("Quiet Gate"), std::string::npos) << dumps[0];
}

// Needs no player and no run of the game, hence no fixture: it spoils five places in one copy and
// expects a single check to name them all, which also shows that the check does not stop at the
// first mistake.
TEST(PackagesContentTest, TheCheckRefusesACashPackWithoutALeadingCurrencyRowAndCardsOrListsNamingNothing) {
    const test::ShippedContentCopy copy;
    copy.Edit("IAPPackageAsset", [](json& packages) {
        json& pack = packages["datas"][0];
        // The rule under test goes by the word "cash" in the product key. If the order of the
        // asset changed and another package came first, the edit would no longer touch a cash
        // pack.
        ASSERT_NE(pack["productId"].get<std::string>().find("cash"), std::string::npos);
        // The first pack gains a chest row, the second loses its currencies altogether, and the
        // third points its custom card at a prefab that does not exist.
        pack["reward"]["chests"] = json::array({{{"contentId", 1}, {"amount", {{"min", 1}, {"max", 1}}}}});
        packages["datas"][1]["reward"].erase("currencies");
        packages["datas"][2]["customCard"] = "UI/Packages/Nope";
    });
    copy.EditLayout("Views/MainView.json", [](json& main) {
        const std::string content = "Pages/Contents/Panel/Shop/Scroll/Viewport/Content/";
        // Paths into the layout go without the quotes that script paths put around a name with a
        // blank, so "Cash Packages/List" stands as it is.
        test::LayoutComponent(test::LayoutObject(main, content + "Cash Packages/List"), "UIIAPPackageGroup")["groupId"]["id"] = 42;
        // This one wrong id is expected twice in the errors: from the card itself and from the
        // UIRemoveAdsPackage above it, which refers to the card.
        test::LayoutComponent(test::LayoutObject(main, content + "Remove Ads/Card"), "UIIAPPackage")["packageId"]["id"] = 4343;
    });

    const test::ProgramResult r = copy.Check();
    EXPECT_EQ(r.code, 1) << r.out;
    // Fragments looked for one by one in the error output, so their order and the text between
    // them are left open.
    for (const char* expected : {
             "GameAssets/IAPPackageAsset.json: datas[0]",
             ".reward: a cash pack (its product key holds \"cash\") must start with a currency row",
             "GameAssets/IAPPackageAsset.json: datas[1]",
             ".customCard: \"UI/Packages/Nope\" is not a prefab with a UIIAPPackage",
             "Prefabs/UI/Views/MainView.json: MainView/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/Cash Packages/List: "
             "UIIAPPackageGroup.groupId 42 names no package group of GameAssets/IAPPackageAsset.json",
             "Content/Remove Ads: UIRemoveAdsPackage.card.packageId 4343 names no package of GameAssets/IAPPackageAsset.json",
             "Content/Remove Ads/Card: UIIAPPackage.packageId 4343 names no package",
         })
        EXPECT_NE(r.err.find(expected), std::string::npos) << expected << "\n" << r.err;
    // The other direction: a list nobody changed must not be drawn into the errors of its
    // neighbours.
    EXPECT_EQ(r.err.find("Value Packs"), std::string::npos) << "the value packs' list is untouched\n" << r.err;
}

}  // namespace
}  // namespace gatehold
