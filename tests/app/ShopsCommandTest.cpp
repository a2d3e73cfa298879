#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::app {
namespace {

using test::Gatehold;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The item lines listed under the shop whose header starts with `header`.
std::vector<std::string> ItemsOf(const std::string& listing, const std::string& header) {
    std::vector<std::string> items;
    std::istringstream in(listing);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind("shop ", 0) == 0) inside = line.rfind(header, 0) == 0;
        else if (inside && line.rfind("  item ", 0) == 0) items.push_back(line);
    }
    return items;
}

class ShopsCommandTest : public ::testing::Test {
protected:
    test::ProgramResult Shops(const std::string& now) {
        return Gatehold({"shops", "--data", data_.Path().string(), "--now", now});
    }
    test::TempFolder data_;
};

TEST_F(ShopsCommandTest, AFreshFolderListsThePermanentShopsAndTheRankOfferWhichRotatesADayLater) {
    const auto fresh = Shops("2026-12-25T10:00:00Z");
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    EXPECT_TRUE(Has(fresh.out, "shop 10 \"Coin Shop\": permanent\n  item 1001 \"500 Coins\": 500 Coin for 20 Cash, unlimited\n"))
        << fresh.out;
    EXPECT_EQ(ItemsOf(fresh.out, "shop 20 \"Chest Shop\"").size(), 4u) << fresh.out;
    const auto skins = ItemsOf(fresh.out, "shop 40 \"Map Skin Shop\"");
    ASSERT_EQ(skins.size(), 2u) << fresh.out;
    EXPECT_TRUE(Has(skins[0], "1 \"Dune Gate\" for 2500 Coin, 1 left")) << skins[0];
    EXPECT_TRUE(Has(skins[1], "1 \"Glacier Gate\" for 120 Cash, 1 left")) << skins[1];

    // Due a day after the boot drew it, which takes the boot's two seconds of game time.
    EXPECT_TRUE(Has(fresh.out, "shop 31 \"Daily Offer Pebble 1-1\": rotates every 1440 minutes, next at 2026-12-26 "
                               "10:00:00 (in 23:59:58); this rank's daily offer\n"))
        << fresh.out;
    const auto offer = ItemsOf(fresh.out, "shop 31 ");
    ASSERT_EQ(offer.size(), 6u) << fresh.out;
    int free = 0;
    for (const std::string& item : offer) free += Has(item, " for free, ") ? 1 : 0;
    EXPECT_EQ(free, 1) << fresh.out;
    // Other ranks' offers are held but not listed item by item.
    EXPECT_TRUE(Has(fresh.out, "shop 32 \"Daily Offer Pebble 1-2\": rotates every 1440 minutes")) << fresh.out;
    EXPECT_TRUE(ItemsOf(fresh.out, "shop 32 ").empty()) << fresh.out;

    // Listing changes nothing: the same offer an hour later, an hour closer.
    const auto later = Shops("2026-12-25T11:00:00Z");
    EXPECT_EQ(ItemsOf(later.out, "shop 31 "), offer);
    EXPECT_TRUE(Has(later.out, "(in 22:59:58)")) << later.out;

    // A day later the offer is drawn again, due a day after that.
    const auto nextDay = Shops("2026-12-26T10:00:05Z");
    ASSERT_EQ(nextDay.code, 0) << nextDay.err;
    EXPECT_TRUE(Has(nextDay.out, "next at 2026-12-27 10:00:0")) << nextDay.out;
    EXPECT_EQ(ItemsOf(nextDay.out, "shop 31 ").size(), 6u);
    EXPECT_NE(ItemsOf(nextDay.out, "shop 31 "), offer) << nextDay.out;
}

TEST_F(ShopsCommandTest, AnUnreadableClockIsRefused) {
    const auto bad = Shops("yesterday");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.out, "");
}

}  // namespace
}  // namespace gatehold::app
