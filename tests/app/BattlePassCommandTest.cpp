#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/CardsFixture.h"
#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::app {
namespace {

using test::Gatehold;

constexpr const char* kNow = "2026-12-25T10:00:00Z";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The listing's lines that start with `head`, in order.
std::vector<std::string> LinesOf(const std::string& listing, const std::string& head) {
    std::vector<std::string> lines;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(head, 0) == 0) lines.push_back(line);
    return lines;
}
// The listing up to its first level row: the season and the player's place in it.
std::string Header(const std::string& listing) { return listing.substr(0, listing.find("\n  level ") + 1); }

// The shipped seasons number their bundles by season, level and track.
int FreeId(int seasonId, int level) { return seasonId * 100000 + level * 10 + 1; }
int PaidId(int seasonId, int level) { return seasonId * 100000 + level * 10 + 2; }

class BattlePassCommandTest : public ::testing::Test {
protected:
    // The shipped stats' ids.
    static constexpr int kVip = 1002, kRank = 1007, kKillCount = 1012, kPaidBattlePass = 1013;

    test::ProgramResult BattlePass(const std::string& now = kNow, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"battlepass", "--data", data_.Path().string(), "--now", now};
        args.insert(args.end(), extra.begin(), extra.end());
        return Gatehold(args);
    }
    std::string Dump(const std::string& block) const {
        const auto dumped = Gatehold({"save", "dump", block, "--data", data_.Path().string()});
        EXPECT_EQ(dumped.code, 0) << dumped.err;
        return dumped.out;
    }
    nlohmann::json SavedPass() const { return nlohmann::json::parse(Dump("UserSaveData"))["battlePass"]; }
    // The saved "Kill Count", a plain stat.
    void SetKillCount(int value) {
        test::EditBlock(data_.Path(), "UserData", [&](nlohmann::json& data) {
            for (auto& stat : data["stats"])
                if (stat["Key"] == kKillCount) stat["Value"]["value"] = {{"m_Type", "Int"}, {"m_IntValue", value}};
        });
    }
    // "Paid Battle Pass" is kept encrypted; its saved bytes for 1 are those of "Rank", which a
    // new player holds at 1, and for 0 those of "Vip", which a new player holds at 0.
    void SetPaidPass(bool owner) {
        test::EditBlock(data_.Path(), "UserData", [&](nlohmann::json& data) {
            nlohmann::json bytes;
            for (const auto& stat : data["safeStats"])
                if (stat["Key"] == (owner ? kRank : kVip)) bytes = stat["Value"];
            for (auto& stat : data["safeStats"])
                if (stat["Key"] == kPaidBattlePass) stat["Value"] = bytes;
        });
    }
    void EditPass(const std::function<void(nlohmann::json&)>& edit) {
        test::EditBlock(data_.Path(), "UserSaveData", [&](nlohmann::json& save) { edit(save["battlePass"]); });
    }

    test::TempFolder data_;
};

TEST_F(BattlePassCommandTest, AFreshPlayerStandsAtTheFirstLevelOfTheFirstSeason) {
    const auto listing = BattlePass();
    ASSERT_EQ(listing.code, 0) << listing.err;
    const int seasonId = SavedPass()["seasonId"];
    const std::string name = seasonId == 1 ? "Season of Embers" : "Season of Tides";
    EXPECT_EQ(Header(listing.out), "season 1: id " + std::to_string(seasonId) + " \"" + name +
                                       "\"\nstat \"Kill Count\": 0\nends 2027-01-24 00:00:00 (in 29.13:59:58)\n"
                                       "level 1 of 30\nexperience 0 / 15\npaid track: not owned\n");
    const auto rows = LinesOf(listing.out, "  level ");
    ASSERT_EQ(rows.size(), 30u) << listing.out;
    EXPECT_EQ(rows[0], "  level 1 (needs 15): free \"Level 1\" 110 Coin, locked; paid \"Level 1 Gold\" 275 Coin, 10 Cash, locked");
    EXPECT_EQ(rows[29].rfind("  level 30 (needs 75): free \"Level 30\" ", 0), 0u) << rows[29];
}

// What each row says of its two rewards, from the pass's lists as the save holds them: the
// state left by a stat gain of 35 from level 1 (levels 1 and 2 passed), then by a claim.
TEST_F(BattlePassCommandTest, EachRowShowsItsRewardsLockedClaimableOrClaimed) {
    ASSERT_EQ(BattlePass().code, 0);
    const int id = SavedPass()["seasonId"];
    struct Case {
        const char* what;
        bool owner;
        std::vector<int> canClaim, claimed;
        std::string header;
        std::vector<std::string> rowStates;  // free and paid of levels 1 to 3
    };
    const Case cases[] = {
        {"a non-owner after the gain", false, {FreeId(id, 1), FreeId(id, 2)}, {}, "level 3 of 30\nexperience 0 / 25\npaid track: not owned\n",
         {"can be claimed", "locked", "can be claimed", "locked", "locked", "locked"}},
        {"an owner after the gain", true, {FreeId(id, 1), PaidId(id, 1), FreeId(id, 2), PaidId(id, 2)}, {},
         "level 3 of 30\nexperience 0 / 25\npaid track: owned\n",
         {"can be claimed", "can be claimed", "can be claimed", "can be claimed", "locked", "locked"}},
        {"an owner after claiming level 1's paid reward", true, {FreeId(id, 1), FreeId(id, 2), PaidId(id, 2)}, {PaidId(id, 1)},
         "level 3 of 30\nexperience 0 / 25\npaid track: owned\n",
         {"can be claimed", "claimed", "can be claimed", "can be claimed", "locked", "locked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The season's stat is where the pass last saw it: loading it gives no experience.
        SetKillCount(35);
        SetPaidPass(c.owner);
        EditPass([&](nlohmann::json& pass) {
            pass["level"] = 3;
            pass["lastValue"] = 35;
            pass["canClaimRewards"] = c.canClaim;
            pass["claimedRewards"] = c.claimed;
        });
        const auto listing = BattlePass("2026-12-25T11:00:00Z");
        ASSERT_EQ(listing.code, 0) << listing.err;
        EXPECT_TRUE(Has(listing.out, "stat \"Kill Count\": 35\n")) << listing.out;
        EXPECT_TRUE(Has(Header(listing.out), c.header)) << listing.out;
        const auto rows = LinesOf(listing.out, "  level ");
        ASSERT_GE(rows.size(), 3u);
        for (int level = 1; level <= 3; ++level) {
            const std::string& row = rows[level - 1];
            EXPECT_EQ(row.rfind("  level " + std::to_string(level) + (level < 3 ? ", passed" : "") + " (needs ", 0), 0u) << row;
            const size_t paid = row.find("; paid ");
            const std::string freePart = row.substr(0, paid), paidPart = row.substr(paid);
            EXPECT_EQ(freePart.substr(freePart.rfind(", ") + 2), c.rowStates[2 * (level - 1)]) << row;
            EXPECT_EQ(paidPart.substr(paidPart.rfind(", ") + 2), c.rowStates[2 * (level - 1) + 1]) << row;
        }
    }
}

// A season the content cannot show is said in one line, and the saved pass is left as it was.
TEST_F(BattlePassCommandTest, ContentThatCannotShowThePassSaysSoAndKeepsTheSave) {
    ASSERT_EQ(BattlePass().code, 0);
    struct Case {
        const char* what;
        std::function<void(const test::ShippedContentCopy&)> breakIt;
        int savedSeasonId;  // written over the saved one; 0: the saved one kept
        std::string error;
    };
    const Case cases[] = {
        {"the asset cut short",
         [](const test::ShippedContentCopy& copy) { test::Put(copy / "GameAssets/BattlePassAsset.json", R"({"seasons": [{"id": 1,)"); },
         0, "gatehold: the settings asset GameAssets/BattlePassAsset did not load: "},
        {"the asset missing",
         [](const test::ShippedContentCopy& copy) { std::filesystem::remove(copy / "GameAssets/BattlePassAsset.json"); }, 0,
         "gatehold: the settings asset GameAssets/BattlePassAsset did not load: "},
        {"a season the asset does not hold", nullptr, 77,
         "gatehold: the battle pass is in season 1 of id 77, which GameAssets/BattlePassAsset does not hold\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ShippedContentCopy copy;
        if (c.breakIt) c.breakIt(copy);
        const int keptId = SavedPass()["seasonId"];
        if (c.savedSeasonId != 0) EditPass([&](nlohmann::json& pass) { pass["seasonId"] = c.savedSeasonId; });
        const nlohmann::json before = nlohmann::json::parse(Dump("UserSaveData"));
        const auto listing = BattlePass("2026-12-25T11:00:00Z", {"--config", copy.Path().string()});
        EXPECT_EQ(listing.code, 1);
        EXPECT_TRUE(Has(listing.err, c.error)) << listing.err;
        EXPECT_FALSE(Has(listing.out, "season ")) << listing.out;
        EXPECT_EQ(nlohmann::json::parse(Dump("UserSaveData")), before);
        if (c.savedSeasonId != 0) EditPass([&](nlohmann::json& pass) { pass["seasonId"] = keptId; });
    }
}

TEST_F(BattlePassCommandTest, AnUnknownOptionIsRefusedBeforeTheFolderIsMade) {
    const auto refused = BattlePass(kNow, {"--level", "3"});
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(Has(refused.err, "--level")) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(data_ / "gatehold.lock"));
}

// A run left open over the season's end starts the next season there, and the listing shows it.
TEST_F(BattlePassCommandTest, ARunOverTheSeasonsEndStartsTheNextSeason) {
    const auto first = BattlePass();
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_TRUE(Has(first.out, "\nends 2027-01-24 00:00:00 ")) << first.out;
    const int firstId = SavedPass()["seasonId"];

    const auto run = Gatehold({"run", "--data", data_.Path().string(), "--now", "2027-01-23T23:59:00Z", "--frames", "7200"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Read without a boot: a later boot would start the season itself.
    const nlohmann::json pass = SavedPass();
    EXPECT_EQ(pass["season"], 2);
    EXPECT_NE(pass["seasonId"], firstId) << "the other season";

    const auto listing = BattlePass("2027-01-24T00:05:00Z");
    ASSERT_EQ(listing.code, 0) << listing.err;
    const int secondId = pass["seasonId"];
    EXPECT_EQ(listing.out.rfind("season 2: id " + std::to_string(secondId) + " ", 0), 0u) << listing.out;
    EXPECT_TRUE(Has(listing.out, "\nends 2027-02-23 00:00:00 (in 29.23:54:")) << listing.out;
    EXPECT_TRUE(Has(listing.out, "\nlevel 1 of 30\nexperience 0 / 15\n")) << listing.out;
}

}  // namespace
}  // namespace gatehold::app
