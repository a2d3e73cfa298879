// The built program killed at each rename of a save file in turn, as a crash or a flat battery
// would stop it: whatever moment it dies at, the next runs find every change it was making
// either whole or not begun, and no file it was writing left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/values/SafeDouble.h"
#include "platform/cloud/Cloud.h"
#include "tests/app/CardsFixture.h"
#include "tests/app/ContentCopy.h"
#include "tests/app/KillHarness.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;
using test::Command;
using test::Exit;
using test::Gatehold;
using test::KillAtEveryRename;
using test::Leftovers;
using test::Point;
using test::Program;
using test::Spawn;

// Reads one block the way a user would, through the program's own save dump command. A failed
// command is recorded with EXPECT, since gtest's ASSERT can't be used in a function that returns a
// value. The test then goes on with whatever the parse gave.
nlohmann::json Dump(const fs::path& data, const std::string& block) {
    const auto dumped = Gatehold({"save", "dump", block, "--data", data.string()});
    EXPECT_EQ(dumped.code, 0) << block << ": " << dumped.err;
    // With the last argument false, text that isn't JSON gives a discarded value instead of
    // throwing here. Looking a member up in that value throws later, so a broken dump still fails
    // the test.
    return nlohmann::json::parse(dumped.out, nullptr, false);
}

// A "Key"/"Value" list's value of that key; null when it has none.
nlohmann::json Entry(const nlohmann::json& list, int key) {
    // A block without the list hands in null, since indexing a mutable JSON object by a missing
    // key inserts null. The check turns that into "no entry" too.
    if (list.is_array())
        for (const auto& entry : list)
            if (entry.value("Key", -1) == key) return entry["Value"];
    // Null is the caller's sign that the key is absent. Balance and Stat both throw when they look
    // inside it, so a missing entry can't pass for a balance or a count of zero.
    return nullptr;
}

// Takes the stored bytes of one currency and lets SafeDouble turn them back into a number, because
// the dump holds the balance only in that form. Id 1 is the coins, 2 the diamonds (named Cash in
// the content) and 3 the card points. The tests compare the results with ==, which is exact for
// the whole amounts used here.
double Balance(const fs::path& data, int currencyId) {
    const nlohmann::json coin = Entry(Dump(data, "UserCurrency")["idMaps"], currencyId);
    SafeDouble value;
    value.bytes = coin["safeValue"]["bytes"].get<std::vector<uint8_t>>();
    return value.Value();
}

double Coins(const fs::path& data) { return Balance(data, 1); }

// The count lies two levels down, in the entry's "value" object under m_IntValue. The -1 stands
// for a value object without that member and matches no count a test expects. A stat absent from
// the list throws instead.
int32_t Stat(const nlohmann::json& userData, int id) {
    return Entry(userData["stats"], id)["value"].value("m_IntValue", -1);
}

// A quest of the quest block's dump.
nlohmann::json SavedQuest(const nlohmann::json& quests, int detailId) {
    // The first record with the id wins. Unlike the currencies, quests are plain objects carrying
    // their own detailId, so Entry can't be used for them.
    for (const auto& quest : quests["datas"])
        if (quest.value("detailId", -1) == detailId) return quest;
    return nullptr;
}

// The tests share one shape. Finished runs build a folder, and KillAtEveryRename gets that folder,
// the command to kill and the commands to run afterwards. Each point it returns is then checked
// for one of the allowed end states. Balances read before the call are the "before" side of those
// checks, so the folder must be complete by then.
class KillAtEveryWriteTest : public test::KillFixture {};

TEST_F(KillAtEveryWriteTest, AClaimKilledAtAnyWritePaysExactlyOnce) {
    // A player on their first day: "Day 1" can be claimed, two matches finish "Battle Ready"
    // (20 keys) and its 20 keys reach the first key reward (200 coins).
    const fs::path base = scratch_ / "base";
    // The clock is handed to each run with --now, and the whole test stays on one date. The quest
    // periods therefore don't depend on the day the test is run.
    ASSERT_EQ(Gatehold({"quests", "--data", base.string(), "--now", "2026-12-25T10:00:00Z"}).code, 0);
    for (const char* now : {"2026-12-25T10:05:00Z", "2026-12-25T10:10:00Z"})
        ASSERT_EQ(Gatehold({"play", "pvp", "--autoplay", "--quiet", "--data", base.string(), "--now", now}).code, 0);
    // Not const: it moves forward with the folder after each case.
    double coinsBefore = Coins(base);

    // One row per kind of claim. The amounts are what a single claim changes, so a claim paid
    // twice or lost shows up as a wrong sum. The text in again is searched for inside the error
    // output and needn't be the whole message.
    struct Case {
        const char* name;
        std::vector<std::string> claim;
        double coins;  // paid by one claim
        int keys;      // added by one claim
        const char* again;  // the second claim's refusal
    };
    // The order matters, because each case starts where the one before ended. Quest 201 has to pay
    // its 20 keys before the reward at 20 keys can be claimed. Starting from C coins, the cases
    // end at C + 100, C + 100 and C + 300.
    const Case cases[] = {
        {"a quest paying coins", {"quests", "claim", "101"}, 100, 0, "was claimed already"},
        {"a quest paying keys", {"quests", "claim", "201"}, 0, 20, "was claimed already"},
        {"a key reward", {"quests", "claim-key", "2", "20"}, 200, 0, "was claimed already this period"},
    };
    fs::path from = base;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Group 2 holds the key count that quest 201 adds to and that claim-key spends its
        // threshold on. It is read afresh for each case, since the second case raises it by 20.
        const int keysBefore = Entry(Dump(from, "UserQuest")["groups"], 2).value("key", -1);
        const auto claim = [&](const fs::path& data) { return Command(data, "2026-12-25T11:00:00Z", c.claim); };
        // The pointer difference gives the index of the row, which works only because the loop
        // binds c by reference; a copy would not lie inside the array. Each case needs a folder of
        // its own, as the next one starts from a folder inside this one's.
        const fs::path scratch = scratch_ / ("case-" + std::to_string(&c - cases));
        fs::create_directory(scratch);
        const auto points = KillAtEveryRename(from, scratch, claim, [&](const fs::path& data) {
            // The next start claims again, where the killed run left it claimable.
            return std::vector<std::vector<std::string>>{Command(data, "2026-12-25T11:01:00Z", c.claim)};
        });
        // Two renames make at least three points: one killed at the first, one killed at the
        // second and one that ran to its end. Fewer would mean that the claim and the quit no
        // longer write separately, and the loop below would prove little.
        ASSERT_GE(points.size(), 3u) << "the claim writes its change and the quit writes; " << points.back().killedRun.err;
        for (const Point& point : points) {
            SCOPED_TRACE("killed at rename " + std::to_string(point.n));
            // Exit code 0 means the killed run had not written the claim and this one made it. Any
            // other code has to come with the refusal for a claim already made, so that an
            // unrelated failure isn't taken for proof of payment.
            const Exit& again = point.after[0];
            // The claim was either written whole by the killed run or is still to make.
            if (again.code != 0) {
                EXPECT_NE(again.err.find(c.again), std::string::npos) << again.err;
            }
            // Without this check, a claim that reports success but doesn't store anything would
            // pass: the second run would simply make it, and the sums below would still be right.
            if (!point.killedRun.killed) {
                EXPECT_EQ(again.code, 1) << "a run that was not killed claimed it";
            }
            // Read after the second claim, so both paths must give the same sum. For quest 101
            // that is 100 coins more: 0 + 100 if the kill came before the write, 100 + 0 if it
            // came after. Two payments would show as 200.
            EXPECT_EQ(Coins(point.data), coinsBefore + c.coins);
            EXPECT_EQ(Entry(Dump(point.data, "UserQuest")["groups"], 2).value("key", -1), keysBefore + c.keys);
            EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
        }
        // The next case claims on from where this one's whole run left the player.
        from = points.back().data;
        // Without this, the second case would expect the coins from before quest 101 was paid and
        // be 100 short.
        coinsBefore = Coins(from);
    }
}

TEST_F(KillAtEveryWriteTest, ATrophyRoadClaimKilledAtAnyWritePaysExactlyOnce) {
    // Two won matches reach the road's first row (60 trophies), which pays 200 coins.
    const fs::path base = scratch_ / "base";
    // The seed fixes how the two matches go. Both have to be won to reach the row. With too few
    // trophies, the claims would be refused for another reason than "was claimed already", and the
    // checks below would fail.
    for (const char* now : {"2026-12-25T10:01:00Z", "2026-12-25T10:02:00Z"})
        ASSERT_EQ(Gatehold({"play", "pvp", "--autoplay", "--quiet", "--seed", "5", "--data", base.string(), "--now", now}).code, 0);
    const double coinsBefore = Coins(base);
    const std::vector<std::string> claim = {"achievements", "claim", "1001"};
    const auto points = KillAtEveryRename(base, scratch_.Path(), [&](const fs::path& data) {
        return Command(data, "2026-12-25T11:00:00Z", claim);
    }, [&](const fs::path& data) {
        // The same claim again, a minute later. It pays if the killed run left the row open and is
        // refused if it didn't, so one payment of 200 is expected in both cases.
        return std::vector<std::vector<std::string>>{Command(data, "2026-12-25T11:01:00Z", claim)};
    });
    // Two points are enough here: one killed run and the one that finished.
    ASSERT_GE(points.size(), 2u) << points.back().killedRun.err;
    for (const Point& point : points) {
        SCOPED_TRACE("killed at rename " + std::to_string(point.n));
        const Exit& again = point.after[0];
        if (again.code != 0) {
            EXPECT_NE(again.err.find("was claimed already"), std::string::npos) << again.err;
        }
        if (!point.killedRun.killed) {
            EXPECT_EQ(again.code, 1) << "a run that was not killed claimed it";
        }
        // The sum is the same for each point, whether the killed run or the second one was paid,
        // so no case distinction is needed.
        EXPECT_EQ(Coins(point.data), coinsBefore + 200);
        EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
    }
}

// The match counters of the stats block, by definition id.
constexpr int kWinCount = 1010;
constexpr int kLoseCount = 1011;
constexpr int kKillCount = 1012;

TEST_F(KillAtEveryWriteTest, ABattlePassClaimKilledAtAnyWritePaysItsRewardOnlyWithTheClaim) {
    // A named player whose first match passed level 1, whose free reward pays 110 coins.
    const fs::path base = scratch_ / "base";
    const fs::path name = scratch_ / "name.txt";
    test::Put(name, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n");
    ASSERT_EQ(Gatehold({"run", "--data", base.string(), "--now", "2026-12-25T10:00:00Z", "--script", name.string()}).code, 0);
    // Seed 5 makes the match repeatable, so that it brings the experience level 1 asks for. If it
    // didn't, the listing would show neither of the two texts searched for below and each point
    // would fail.
    ASSERT_EQ(Gatehold({"play", "pvp", "--autoplay", "--quiet", "--seed", "5", "--data", base.string(), "--now",
                        "2026-12-25T10:01:00Z"}).code, 0);
    const double coinsBefore = Coins(base);
    const fs::path claim = scratch_ / "claim.txt";
    // The waits give the pass page time to open before the reward is tapped, and the claim time to
    // go through before the script ends and the run quits.
    test::Put(claim, "tap Main/Pages/Contents/Panel/Main/Pass\nseconds 1\ntap BattlePass/Ladder/Viewport/Content/Row0/Free\nseconds 1\n");
    const auto points = KillAtEveryRename(base, scratch_.Path(), [&](const fs::path& data) {
        return Command(data, "2026-12-25T11:00:00Z", {"run", "--script", claim.string()});
    }, [&](const fs::path& data) {
        // This command only lists the pass and claims nothing. The state the kill left is
        // therefore judged as it is, and a reward still waiting is a valid result, unlike in the
        // claim tests above.
        return std::vector<std::vector<std::string>>{Command(data, "2026-12-25T11:01:00Z", {"battlepass"})};
    });
    ASSERT_GE(points.size(), 2u) << points.back().killedRun.err;
    for (const Point& point : points) {
        SCOPED_TRACE("killed at rename " + std::to_string(point.n));
        const Exit& shown = point.after[0];
        ASSERT_EQ(shown.code, 0) << shown.err;
        // The comma keeps the two texts apart: "Coin, claimed" doesn't occur in "Coin, can be
        // claimed". If the wording of the listing changes, both flags are false and the check
        // below fails instead of passing unnoticed.
        const bool claimed = shown.out.find("free \"Level 1\" 110 Coin, claimed") != std::string::npos;
        const bool waiting = shown.out.find("free \"Level 1\" 110 Coin, can be claimed") != std::string::npos;
        // Each state is tied to its own balance. Claimed without the 110 coins, or waiting with
        // them already paid, matches neither side.
        EXPECT_TRUE((claimed && Coins(point.data) == coinsBefore + 110) || (waiting && Coins(point.data) == coinsBefore))
            << "coins " << Coins(point.data) << "; " << shown.out;
        if (!point.killedRun.killed) {
            EXPECT_TRUE(claimed) << "the run that was not killed took the reward";
        }
        EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
    }
}

TEST_F(KillAtEveryWriteTest, AMatchKilledAtAnyWriteCountsInTheQuestsAsInTheStatsAndPaysOnlyASettledResult) {
    // A veteran, past the first ten matches, whose opponents play without the early limits.
    const fs::path base = scratch_ / "base";
    ASSERT_EQ(Gatehold({"quests", "--data", base.string(), "--now", "2026-12-25T10:00:00Z"}).code, 0);
    // The ordered type keeps the members in the order they were dumped when the block is written
    // back. This parse throws on text that isn't JSON, so a failed dump stops the test before a
    // bad block is encoded.
    auto save = nlohmann::ordered_json::parse(Gatehold({"save", "dump", "UserSaveData", "--data", base.string()}).out);
    save["pvpPlayCount"] = 10;
    const fs::path edited = scratch_ / "UserSaveData.json";
    test::Put(edited, save.dump());
    ASSERT_EQ(Gatehold({"save", "encode", "UserSaveData", edited.string(), "--data", base.string()}).code, 0);
    const auto battleReady = [](const fs::path& data) {
        return SavedQuest(Dump(data, "UserQuest"), 201)["progresses"][0].value("value", -1);
    };
    // Starting from zero lets the quest's progress be compared directly with the number of matches
    // in the stats.
    ASSERT_EQ(battleReady(base), 0);
    const double coinsBefore = Coins(base);
    // The trophies are kept as safe values: the main screen's player card reads them out.
    const fs::path look = scratch_ / "look.txt";
    test::Put(look, "dump\n");
    // The 14 is the length of the text searched for, so the number is read from just after the
    // opening quote, and atoi stops at the closing one: Trophy: text "30" gives 30. A missing card
    // gives -1, which is neither 0 nor the trophies won and so fails the check below.
    const auto trophies = [](const Exit& run) {
        const size_t at = run.out.find("Trophy: text \"");
        return at == std::string::npos ? -1 : std::atoi(run.out.c_str() + at + 14);
    };

    // The seed and the time are the same for each killed run, so they replay the same match. That
    // is why the kills and trophies of the finished run can serve as the expected values for the
    // killed ones.
    const auto points = KillAtEveryRename(
        base, scratch_.Path(),
        [](const fs::path& data) {
            return Command(data, "2026-12-25T11:00:00Z", {"play", "pvp", "--autoplay", "--seed", "3", "--quiet"});
        },
        [&](const fs::path& data) {
            // The checks rely on this order: after[0] is the quests listing and after[1] the run
            // whose dump shows the trophies.
            return std::vector<std::vector<std::string>>{Command(data, "2026-12-25T11:10:00Z", {"quests"}),
                                                         Command(data, "2026-12-25T11:10:00Z", {"run", "--script", look.string()})};
        });
    ASSERT_GE(points.size(), 3u) << points.back().killedRun.err;
    const int won = trophies(points.back().after[1]);
    // The win must bring trophies. With 0 the settled and the unsettled state would look alike,
    // and the checks on the order of payment would say nothing.
    ASSERT_GT(won, 0) << "the whole run won its match: " << points.back().after[1].out;
    const nlohmann::json whole = Dump(points.back().data, "UserData");
    ASSERT_EQ(Stat(whole, kWinCount) + Stat(whole, kLoseCount), 1) << "the run that was not killed counted its match";
    for (const Point& point : points) {
        SCOPED_TRACE("killed at rename " + std::to_string(point.n));
        EXPECT_EQ(point.after[0].code, 0) << point.after[0].err;
        const nlohmann::json stats = Dump(point.data, "UserData");
        const int matches = Stat(stats, kWinCount) + Stat(stats, kLoseCount);
        EXPECT_EQ(battleReady(point.data), matches);
        // The kills must arrive together with the match: the finished run's count if the match was
        // counted, 0 if it wasn't. A stats block written halfway through would show one without
        // the other.
        EXPECT_EQ(Stat(stats, kKillCount), matches == 1 ? Stat(whole, kKillCount) : 0);
        // The results settle the trophies as they open; the coins follow when the results are
        // left, never before, and a kill between the two keeps the trophies and pays nothing.
        EXPECT_EQ(point.after[1].code, 0) << point.after[1].err;
        const int held = trophies(point.after[1]);
        EXPECT_TRUE(held == 0 || held == won) << held;
        const bool settled = held == won;
        const double coins = Coins(point.data);
        // Three combinations of trophies and coins pass: neither, trophies alone, or both. Coins
        // without trophies are refused by the next check, since the coins may only follow a
        // settled result.
        EXPECT_TRUE(coins == coinsBefore || coins == Coins(points.back().data)) << coins;
        if (coins != coinsBefore) {
            EXPECT_TRUE(settled) << "coins paid before the result was settled";
        }
        if (settled) {
            EXPECT_EQ(matches, 1);
        }
        EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
    }
}

TEST_F(KillAtEveryWriteTest, ADailyPassGiftKilledAtAnyWriteIsPaidExactlyOnce) {
    // A named player past the tutorial who is owed a day's gift of the paid battle pass: the
    // main screen hands it over half a second after it shows.
    const fs::path base = scratch_ / "base";
    const fs::path name = scratch_ / "name.txt";
    test::Put(name, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n");
    ASSERT_EQ(Gatehold({"run", "--data", base.string(), "--now", "2026-12-25T10:00:00Z", "--script", name.string()}).code, 0);
    auto save = nlohmann::ordered_json::parse(Gatehold({"save", "dump", "UserSaveData", "--data", base.string()}).out);
    // Both edits are needed for the gift: one puts the player past the tutorial, the other makes
    // exactly one day's gift due. With more than one due, the sums below would no longer tell a
    // single payment from a repeated one.
    save["tutorialStep"] = 4;
    save["dailyPassGiftsDue"] = 1;
    const fs::path edited = scratch_ / "UserSaveData.json";
    test::Put(edited, save.dump());
    ASSERT_EQ(Gatehold({"save", "encode", "UserSaveData", edited.string(), "--data", base.string()}).code, 0);
    const double coins = Coins(base), cash = Balance(base, 2);
    const auto owed = [](const fs::path& data) { return Dump(data, "UserSaveData").value("dailyPassGiftsDue", -1); };

    // The 60 frames have to outlast the half second before the gift is handed over, in the killed
    // run as well as in the next one. The next run always has that time, so "not paid yet" isn't
    // an accepted end here.
    const auto points = KillAtEveryRename(
        base, scratch_.Path(),
        [](const fs::path& data) { return Command(data, "2026-12-25T11:00:00Z", {"run", "--frames", "60"}); },
        [](const fs::path& data) {
            return std::vector<std::vector<std::string>>{Command(data, "2026-12-25T11:10:00Z", {"run", "--frames", "60"})};
        });
    ASSERT_GE(points.size(), 2u) << "the gift is written, and the quit writes; " << points.back().killedRun.err;
    for (const Point& point : points) {
        SCOPED_TRACE("killed at rename " + std::to_string(point.n));
        EXPECT_EQ(point.after[0].code, 0) << point.after[0].err;
        // The next start hands over what the killed run had not: exactly one gift in all.
        EXPECT_EQ(Coins(point.data), coins + 500);
        // Both parts of the gift and the count of gifts due must agree. A gift paid by the killed
        // run without lowering the count would be paid again at the next start and show 40
        // diamonds and 1000 coins more.
        EXPECT_EQ(Balance(point.data, 2), cash + 20);
        EXPECT_EQ(owed(point.data), 0);
        EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
    }
}

TEST_F(KillAtEveryWriteTest, ACoopRefillKilledAtAnyWriteSpendsTheDiamondsOnlyWithThePlaysTheyBuy) {
    // A named player with no Coop play left, the countdown an hour from its end, and the 20
    // diamonds a refill costs.
    const fs::path base = scratch_ / "base";
    const fs::path name = scratch_ / "name.txt";
    test::Put(name, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n");
    ASSERT_EQ(Gatehold({"run", "--data", base.string(), "--now", "2026-12-25T10:00:00Z", "--script", name.string()}).code, 0);
    auto save = nlohmann::ordered_json::parse(Gatehold({"save", "dump", "UserSaveData", "--data", base.string()}).out);
    // The three fields belong together: no plays left, a running countdown and the time it ends.
    // That time lies an hour after the killed run and 50 minutes after the next start, so plays
    // found in the folder can only come from the purchase.
    save["coopPlayTime"] = 0;
    save["countDownPlayTime"] = true;
    save["coopNextRefreshTime"] = "2026-12-25T12:00:00.0000000+00:00";
    const fs::path edited = scratch_ / "UserSaveData.json";
    test::Put(edited, save.dump());
    ASSERT_EQ(Gatehold({"save", "encode", "UserSaveData", edited.string(), "--data", base.string()}).code, 0);
    // The balance equals the price, so a refill leaves 0 and a second one could not be paid for.
    ASSERT_EQ(Balance(base, 2), 20);
    const fs::path buy = scratch_ / "buy.txt";
    test::Put(buy, "tap Main/Coop/Buy\nframes 1\n");

    const auto points = KillAtEveryRename(
        base, scratch_.Path(),
        [&](const fs::path& data) { return Command(data, "2026-12-25T11:00:00Z", {"run", "--script", buy.string()}); },
        [](const fs::path& data) {
            // Before the countdown's end: the next start refills nothing of its own.
            return std::vector<std::vector<std::string>>{Command(data, "2026-12-25T11:10:00Z", {"run", "--frames", "1"})};
        });
    ASSERT_GE(points.size(), 2u) << "the refill is written, and the quit writes; " << points.back().killedRun.err;
    for (const Point& point : points) {
        SCOPED_TRACE("killed at rename " + std::to_string(point.n));
        EXPECT_EQ(point.after[0].code, 0) << point.after[0].err;
        const nlohmann::json left = Dump(point.data, "UserSaveData");
        const int plays = left.value("coopPlayTime", -1);
        const bool countdown = left.value("countDownPlayTime", false);
        const double cash = Balance(point.data, 2);
        // The three values must change as one. Five plays with 20 diamonds would be a free refill,
        // and no plays with 0 diamonds a payment for nothing; both fail the check below.
        const bool bought = plays == 5 && !countdown && cash == 0;
        const bool untouched = plays == 0 && countdown && cash == 20;
        EXPECT_TRUE(bought || untouched) << "plays " << plays << ", countdown " << countdown << ", diamonds " << cash;
        if (!point.killedRun.killed) {
            EXPECT_TRUE(bought) << "the run that was not killed bought the refill";
        }
        EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
    }
}

TEST_F(KillAtEveryWriteTest, APackageTakenAndKilledAtAnyWriteGrantsAllOfItsRowsAndEndsItsPromotionOrNothing) {
    // A named player's rank-1 value pack, promoted since the first run: 2000 coins, 50 diamonds,
    // 2 chest keys and 10 card fragments, taken from the shop page.
    const fs::path base = scratch_ / "base";
    const fs::path name = scratch_ / "name.txt";
    test::Put(name, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n");
    ASSERT_EQ(Gatehold({"run", "--data", base.string(), "--now", "2026-12-25T10:00:00Z", "--script", name.string()}).code, 0);
    const double coins = Coins(base);
    const double cash = Balance(base, 2);
    const fs::path take = scratch_ / "take.txt";
    // The plus beside the diamonds leads to the shop page, and the drag scrolls the list so that
    // the value pack can be tapped. The drag takes hold of a cash package, so its path has to
    // exist on the page too.
    test::Put(take,
              "tap Main/TopBar/Diamonds/Plus\nseconds 0.6\n"
              "drag Main/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/\"Cash Packages\"/List/gatehold.cash.huge 0 900\n"
              "tap Main/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/\"Value Packs\"/Pages/gatehold.valuepack.rank1/Take\n"
              "frames 1\n");

    const auto points = KillAtEveryRename(
        base, scratch_.Path(),
        [&](const fs::path& data) { return Command(data, "2026-12-25T11:00:00Z", {"run", "--script", take.string()}); },
        [](const fs::path& data) {
            return std::vector<std::vector<std::string>>{Command(data, "2026-12-25T11:10:00Z", {"run", "--frames", "1"})};
        });
    ASSERT_GE(points.size(), 2u) << "the grant is written, and the quit writes; " << points.back().killedRun.err;
    for (const Point& point : points) {
        SCOPED_TRACE("killed at rename " + std::to_string(point.n));
        EXPECT_EQ(point.after[0].code, 0) << point.after[0].err;
        const nlohmann::json inventory = Dump(point.data, "UserInventory");
        const nlohmann::json store = Dump(point.data, "UserStore");
        int keys = 0;
        // Adds up the keys of the different chests, since the pack is judged by its total of 2.
        for (const auto& key : inventory["chestKeys"]) keys += key.value("amount", 0);
        // Starts at -1, so an inventory without a record for this item counts as neither taken nor
        // untouched. An untouched player has the record with an amount of 0.
        int fragments = -1;
        for (const auto& item : inventory["datas"])
            if (item.value("detailId", -1) == 201) fragments = item.value("amount", -1);
        std::string promotionEnd;
        for (const auto& record : store["datas"])
            if (record.value("detailId", -1) == 2001) promotionEnd = record.value("promotionEndTime", "");
        // Tests whether the text begins with this time, which leaves out fractions and the offset
        // after the seconds. The end lies five hours after the first run at 10:00. An empty or
        // changed time means that the promotion is over.
        const bool promoted = promotionEnd.rfind("2026-12-25T15:00:00", 0) == 0;
        const double coinsNow = Coins(point.data);
        const double cashNow = Balance(point.data, 2);
        // The rows live in the currency and inventory blocks and the promotion in the store block,
        // so this catches a grant that reached only some of the files. Coins without fragments,
        // for example, match neither state.
        const bool taken = coinsNow == coins + 2000 && cashNow == cash + 50 && keys == 2 && fragments == 10 && !promoted;
        const bool untouched = coinsNow == coins && cashNow == cash && keys == 0 && fragments == 0 && promoted;
        EXPECT_TRUE(taken || untouched) << "coins " << coinsNow << ", diamonds " << cashNow << ", keys " << keys
                                        << ", fragments " << fragments << ", promotion until " << promotionEnd;
        if (!point.killedRun.killed) {
            EXPECT_TRUE(taken) << "the run that was not killed took the package";
        }
        EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
    }
}

// The best Coop wave among the stats, by definition id.
constexpr int kMaxCoopWave = 1015;

TEST_F(KillAtEveryWriteTest, ACoopMatchKilledAtAnyWriteSettlesItsCardPointsBestWaveAndSearchCountTogether) {
    const fs::path base = scratch_ / "base";
    ASSERT_EQ(Gatehold({"quests", "--data", base.string(), "--now", "2026-12-25T10:00:00Z"}).code, 0);
    const auto searches = [](const fs::path& data) { return Dump(data, "UserSaveData").value("coopPlayTimeForSearching", -1); };
    // The count stands at 1 before any Coop match is played, so a settled match is recognised by 2
    // and not by 1.
    ASSERT_EQ(searches(base), 1);
    ASSERT_EQ(Balance(base, 3), 0);

    const auto points = KillAtEveryRename(
        base, scratch_.Path(),
        [](const fs::path& data) { return Command(data, "2026-12-25T11:00:00Z", {"play", "coop", "--seed", "3", "--quiet"}); },
        [](const fs::path& data) {
            return std::vector<std::vector<std::string>>{Command(data, "2026-12-25T11:10:00Z", {"run", "--frames", "1"})};
        });
    ASSERT_GE(points.size(), 3u) << points.back().killedRun.err;
    const Exit& whole = points.back().killedRun;
    ASSERT_EQ(whole.code, 0) << whole.err;
    const double earned = Balance(points.back().data, 3);
    const int best = Stat(Dump(points.back().data, "UserData"), kMaxCoopWave);
    // Card points and wave must be above zero in the finished run. Otherwise the settled and the
    // unsettled state would differ only in the search count.
    ASSERT_GT(earned, 0) << whole.out;
    ASSERT_GT(best, 0);
    for (const Point& point : points) {
        SCOPED_TRACE("killed at rename " + std::to_string(point.n));
        EXPECT_EQ(point.after[0].code, 0) << point.after[0].err;
        const double cards = Balance(point.data, 3);
        const int wave = Stat(Dump(point.data, "UserData"), kMaxCoopWave);
        const int counted = searches(point.data);
        // The finished run supplies the expected points and wave, which works because the killed
        // runs play the same seed at the same time.
        const bool settled = cards == earned && wave == best && counted == 2;
        const bool none = cards == 0 && wave == 0 && counted == 1;
        EXPECT_TRUE(settled || none) << "card points " << cards << ", best wave " << wave << ", searches " << counted;
        // The play is spent as the match starts, before anything is settled.
        if (settled) {
            // One of the five plays is gone. This is checked only for a settled match, because an
            // earlier kill may fall before or after the play was spent, and both are allowed.
            EXPECT_EQ(Dump(point.data, "UserSaveData").value("coopPlayTime", -1), 4);
        }
        EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
    }
}

// A line of `gatehold profile`: the value after "key: ".
std::string ProfileField(const std::string& out, const std::string& key) {
    // The newline in front ties the key to the start of a line, so "name" isn't found inside
    // another word. It also means that a key on the very first line isn't found. The "?" returned
    // then equals no name a test expects.
    const size_t at = out.find("\n" + key + ": ");
    if (at == std::string::npos) return "?";
    // Skips the newline, the key, the colon and the space: for "name" that is 4 + 3 = 7
    // characters. The value keeps the quotes it is printed with, so callers compare with
    // "\"Ada\"". On a last line without a newline, substr simply stops at the end of the text.
    const size_t start = at + key.size() + 3;
    return out.substr(start, out.find('\n', start) - start);
}

TEST_F(KillAtEveryWriteTest, ARenameKilledAtAnyWriteIsNeitherFreeNorPaidForNothing) {
    // Content whose new players start with exactly the 100 diamonds a name costs; a named player.
    test::ShippedContentCopy content;
    // Changes a copy of the content, so the shipped files stay as they are for the other tests.
    content.Edit("GameDefinitionAsset", [](nlohmann::json& d) {
        for (nlohmann::json& currency : d["currencies"])
            if (currency["name"] == "Cash") currency["initialValue"] = 100;
    });
    const std::string config = content.Path().string();
    const fs::path base = scratch_ / "base";
    const fs::path name = scratch_ / "name.txt";
    test::Put(name, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n");
    ASSERT_EQ(Gatehold({"run", "--data", base.string(), "--config", config, "--now", "2026-12-25T10:00:00Z", "--script", name.string()}).code, 0);
    // Shows that the edited content was used and that giving the first name cost nothing. With
    // exactly 100 diamonds, one rename leaves 0.
    ASSERT_EQ(Balance(base, 2), 100);
    const fs::path rename = scratch_ / "rename.txt";
    test::Put(rename,
              "tap Main/TopBar/Profile\nframes 1\ntap UserProfile/Panel/ChangeName\nframes 1\n"
              "type ChangeName/Panel/Name Bertha\ntap ChangeName/Panel/Confirm\nframes 1\n");
    // The killed run and the next start both have to use the edited content, or they would work
    // with other definitions than the ones the folder was made with. The arguments are taken by
    // value, so the caller's list isn't changed.
    const auto withConfig = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--config", config});
        return args;
    };

    const auto points = KillAtEveryRename(
        base, scratch_.Path(),
        [&](const fs::path& data) {
            return withConfig(Command(data, "2026-12-25T11:00:00Z", {"run", "--script", rename.string()}));
        },
        [&](const fs::path& data) {
            // The next start finishes what the kill left; the profile reads what it left.
            return std::vector<std::vector<std::string>>{withConfig(Command(data, "2026-12-25T11:10:00Z", {"run", "--frames", "1"})),
                                                         {Program().string(), "profile", "--data", data.string(), "--config", config}};
        });
    ASSERT_GE(points.size(), 2u) << "the rename is written, and the quit writes; " << points.back().killedRun.err;
    for (const Point& point : points) {
        SCOPED_TRACE("killed at rename " + std::to_string(point.n));
        EXPECT_EQ(point.after[0].code, 0) << point.after[0].err;
        ASSERT_EQ(point.after[1].code, 0) << point.after[1].err;
        const std::string shown = ProfileField(point.after[1].out, "name");
        const double cash = Balance(point.data, 2);
        // The two mixed results are what the test is after: "Bertha" with 100 diamonds would be a
        // free rename, "Ada" with 0 a payment for nothing.
        const bool renamed = shown == "\"Bertha\"" && cash == 0;
        const bool untouched = shown == "\"Ada\"" && cash == 100;
        EXPECT_TRUE(renamed || untouched) << "name " << shown << ", diamonds " << cash;
        if (!point.killedRun.killed) {
            EXPECT_TRUE(renamed) << "the run that was not killed renamed the player";
        }
        EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
    }
}


TEST_F(KillAtEveryWriteTest, AShopPurchaseKilledAtAnyWriteIsPaidAndDeliveredTogetherOrNotAtAll) {
    // A named player with the 20 diamonds a new player holds: the first coin pack costs them all,
    // and the daily offer's first cell is its free item.
    const fs::path base = scratch_ / "base";
    const fs::path name = scratch_ / "name.txt";
    test::Put(name, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n");
    ASSERT_EQ(Gatehold({"run", "--data", base.string(), "--now", "2026-12-25T10:00:00Z", "--script", name.string()}).code, 0);
    const std::string shop = "Main/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/";
    // What the free item of the day delivers: a few coins or a card point.
    const std::string listing = Gatehold({"shops", "--data", base.string(), "--now", "2026-12-25T10:00:30Z"}).out;
    const size_t free = listing.find(" for free, ");
    ASSERT_NE(free, std::string::npos) << listing;
    // Cuts out the text from the start of the line up to " for free, ". If that is the first line,
    // rfind finds no newline and returns npos; adding 1 wraps to 0, so the cut still begins at the
    // start of the listing.
    const std::string freeLine = listing.substr(listing.rfind('\n', free) + 1, free - listing.rfind('\n', free) - 1);
    const bool freeCoins = freeLine.find(" Coin") != std::string::npos;
    // The amount follows the last ": " of the cut text, and atof stops at the first character that
    // isn't part of a number: "...: 30 Coin" gives 30.
    const double freeAmount = std::atof(freeLine.c_str() + freeLine.rfind(": ") + 2);
    // An amount of 0 would make a delivered item look the same as one not taken.
    ASSERT_GT(freeAmount, 0) << freeLine;
    // The amounts are signed changes to the balances, so a price is negative: the coin pack has a
    // cash of -20.
    struct Case {
        const char* name;
        std::string taps;
        bool again;  // whether the next start taps once more: a free item is taken once at most
        double coins, cash, cardPoints;  // what one purchase changes
    };
    const Case cases[] = {
        {"a coin pack for diamonds", "tap Main/TopBar/Coins/Plus\nseconds 0.6\ntap " + shop + "\"Shop Coin\"/Items/\"Cell 1\"/Purchase\nframes 1\n",
         false, 500, -20, 0},
        {"the daily offer's free item", "tap Main/Pages/Labels/Shop\nseconds 0.6\ntap " + shop + "\"Shop Daily\"/Items/\"Cell 1\"/Purchase\nframes 1\n",
         true, freeCoins ? freeAmount : 0, 0, freeCoins ? 0 : freeAmount},
    };
    // Unlike the quest claims above, both cases start from the same base, so neither purchase
    // affects the other and their order doesn't matter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = scratch_ / ("buy-" + std::to_string(&c - cases) + ".txt");
        test::Put(script, c.taps);
        const double coins = Coins(base), cash = Balance(base, 2), cardPoints = Balance(base, 3);
        const fs::path scratch = scratch_ / ("case-" + std::to_string(&c - cases));
        fs::create_directory(scratch);
        const auto points = KillAtEveryRename(
            base, scratch, [&](const fs::path& data) { return Command(data, "2026-12-25T11:00:00Z", {"run", "--script", script.string()}); },
            [&](const fs::path& data) {
                // The free item is tapped again, so it must have been delivered by the end,
                // whether by the killed run or by this one. The coin pack isn't bought again, so
                // an untouched player remains a valid result for it.
                return std::vector<std::vector<std::string>>{
                    c.again ? Command(data, "2026-12-25T11:10:00Z", {"run", "--script", script.string()})
                            : Command(data, "2026-12-25T11:10:00Z", {"run", "--frames", "1"})};
            });
        ASSERT_GE(points.size(), 2u) << "the purchase is written, and the quit writes; " << points.back().killedRun.err;
        for (const Point& point : points) {
            SCOPED_TRACE("killed at rename " + std::to_string(point.n));
            EXPECT_EQ(point.after[0].code, 0) << point.after[0].err;
            // Positive when diamonds were spent, hence the minus sign in the comparison: 20 - 0 =
            // 20 equals -(-20).
            const double paid = cash - Balance(point.data, 2);
            const bool bought = Coins(point.data) == coins + c.coins && paid == -c.cash && Balance(point.data, 3) == cardPoints + c.cardPoints;
            const bool untouched = Coins(point.data) == coins && paid == 0 && Balance(point.data, 3) == cardPoints;
            if (c.again) {
                EXPECT_TRUE(bought) << "taken exactly once: coins " << Coins(point.data) << ", card points " << Balance(point.data, 3);
            } else {
                EXPECT_TRUE(bought || untouched) << "coins " << Coins(point.data) << ", diamonds paid " << paid;
            }
            if (!point.killedRun.killed) {
                EXPECT_TRUE(bought) << "the run that was not killed bought it";
            }
            EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
        }
    }
}


TEST_F(KillAtEveryWriteTest, APaidSpinKilledAtAnyWriteTakesItsCoinsOnlyWithItsPrizeAndPremiumPeriod) {
    // A named player with the new player's 500 coins and 20 diamonds; seed 3 at this hour draws
    // the paid wheel's 20 diamonds, for the wheel's 300 coins.
    const fs::path base = scratch_ / "base";
    const fs::path name = scratch_ / "name.txt";
    test::Put(name, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n");
    ASSERT_EQ(Gatehold({"run", "--data", base.string(), "--now", "2026-12-25T10:00:00Z", "--script", name.string()}).code, 0);
    // The checks below use fixed numbers instead of balances read beforehand, so the starting
    // amounts are made certain here.
    ASSERT_EQ(Coins(base), 500);
    ASSERT_EQ(Balance(base, 2), 20);
    const fs::path spin = scratch_ / "spin.txt";
    test::Put(spin, "tap Main/Pages/Contents/Panel/Main/Wheel\nframes 30\ntap SpinWheel/Panel/Paid/Spin\n"
                    "wait-for SpinWheel/Panel/Paid/Spin 20\n");
    // A block without this timer reads the same as a timer that hasn't started.
    const auto premiumStarted = [](const fs::path& data) {
        const nlohmann::json timers = Dump(data, "UserTimer");
        for (const auto& timer : timers["timers"])
            if (timer.value("Id", 0) == 1704212) return timer.value("Started", false);
        return false;
    };

    const auto points = KillAtEveryRename(
        base, scratch_.Path(),
        [&](const fs::path& data) {
            // The draw depends on both the seed and the time, so both are fixed. Changing either
            // can change the prize and with it the numbers expected below.
            return Command(data, "2026-12-25T11:00:00Z", {"run", "--seed", "3", "--script", spin.string()});
        },
        [](const fs::path& data) {
            return std::vector<std::vector<std::string>>{Command(data, "2026-12-25T11:10:00Z", {"run", "--frames", "1"})};
        });
    ASSERT_GE(points.size(), 2u) << "the spin is written, and the quit writes; " << points.back().killedRun.err;
    for (const Point& point : points) {
        SCOPED_TRACE("killed at rename " + std::to_string(point.n));
        EXPECT_EQ(point.after[0].code, 0) << point.after[0].err;
        const double coins = Coins(point.data);
        const double diamonds = Balance(point.data, 2);
        const bool premium = premiumStarted(point.data);
        // A spin gives 500 - 300 = 200 coins and 20 + 20 = 40 diamonds and starts the premium
        // period. Coins gone without the diamonds or the period match neither state.
        const bool spun = coins == 500 - 300 && diamonds == 20 + 20 && premium;
        const bool untouched = coins == 500 && diamonds == 20 && !premium;
        EXPECT_TRUE(spun || untouched) << "coins " << coins << ", diamonds " << diamonds << ", premium period " << premium;
        if (!point.killedRun.killed) {
            EXPECT_TRUE(spun) << "the run that was not killed spun";
        }
        EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
    }
}


TEST_F(KillAtEveryWriteTest, ARestoreKilledAtAnyWriteIsWholeOrSignsInAgainAndAddsTheKeysOnce) {
    // Another device's document of the player p1, with 3 keys of the first chest and 777 coins,
    // in the cloud file of a folder that has never signed in.
    const fs::path base = scratch_ / "base";
    ASSERT_EQ(Gatehold({"run", "--data", base.string(), "--now", "2026-12-25T10:00:00Z"}).code, 0);
    // The cloud file lies in the data folder under its default name, so the later commands find it
    // through --data alone, without a --cloud argument.
    const fs::path cloud = base / platform::Cloud::kDefaultFileName;
    // Signing in from a second folder creates the document Users/p1, which is then edited below.
    // The base folder itself stays without a player.
    const auto made = Gatehold({"run", "--data", (scratch_ / "other").string(), "--now", "2026-12-25T10:00:00Z", "--player",
                                "p1", "--cloud", cloud.string()});
    ASSERT_EQ(made.code, 0) << made.err;
    {
        // The file is edited from within the test process and closed again before the program is
        // started on it, so the two don't hold it open at the same time.
        std::string error;
        ASSERT_TRUE(platform::Cloud::OpenLocal(cloud, 1, error)) << error;
        auto document = *platform::Cloud::Store()->Get("Users/p1").document;
        document["Coin"] = 777;
        document["Keys"] = nlohmann::json::array({{{"Id", 1}, {"Amount", 3}}});
        ASSERT_TRUE(platform::Cloud::Store()->Set("Users/p1", document).Ok());
        platform::Cloud::Close();
    }
    const auto keys = [](const fs::path& data) {
        const nlohmann::json inventory = Dump(data, "UserInventory");
        for (const auto& key : inventory["chestKeys"])
            if (key.value("chestId", -1) == 1) return key.value("amount", -1);
        return 0;
    };
    // The folder's own keys start at 0, so 3 at the end means added once and 6 would mean added
    // twice.
    ASSERT_EQ(keys(base), 0);

    const auto signIn = [](const fs::path& data) {
        return Command(data, "2026-12-25T11:00:00Z", {"run", "--player", "p1"});
    };
    const auto points = KillAtEveryRename(base, scratch_.Path(), signIn, [&](const fs::path& data) {
        // The next start signs in again where the kill left the folder as new.
        return std::vector<std::vector<std::string>>{signIn(data),
                                                     {Program().string(), "cloud", "get", "Users/p1", "--data", data.string()}};
    });
    ASSERT_GE(points.size(), 2u) << "the restore is written, and the quit writes; " << points.back().killedRun.err;
    for (const Point& point : points) {
        SCOPED_TRACE("killed at rename " + std::to_string(point.n));
        EXPECT_EQ(point.after[0].code, 0) << point.after[0].err;
        // Exactly one of the two lines must appear. "Restored" means the kill came before the
        // restore was written and this start did it; "loaded" means the folder already belonged to
        // p1. The player, keys and coins must come out the same either way.
        const bool restoredNow = point.after[0].out.find("sign-in: restored from Users/p1") != std::string::npos;
        const bool loadedNow = point.after[0].out.find("sign-in: loaded Users/p1") != std::string::npos;
        EXPECT_TRUE(restoredNow != loadedNow) << point.after[0].out;
        if (!point.killedRun.killed) {
            EXPECT_TRUE(loadedNow) << "the run that was not killed restored";
        }
        EXPECT_EQ(Dump(point.data, "UserSaveData").value("userId", ""), "p1");
        EXPECT_EQ(keys(point.data), 3) << "the keys are added once";
        EXPECT_EQ(Coins(point.data), 777);
        ASSERT_EQ(point.after[1].code, 0) << point.after[1].err;
        // The cloud must still hold 3 keys, so the folder didn't send back a doubled amount. The
        // members appear as Amount, Id because nlohmann::json sorts them by name, whatever order
        // they were set in.
        EXPECT_EQ(nlohmann::json::parse(point.after[1].out)["Keys"].dump(), R"([{"Amount":3,"Id":1}])");
        EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
    }
}

TEST_F(KillAtEveryWriteTest, AnUpgradeKilledAtAnyWriteTakesItsWholeStepOrNone) {
    // A new player holding the 2 fragments of an owned common hero's first step (20 coins).
    const fs::path base = scratch_ / "base";
    const auto first = Gatehold({"cards", "--data", base.string(), "--now", "2026-12-25T10:00:00Z"});
    ASSERT_EQ(first.code, 0) << first.err;
    const test::ListedHero hero = test::FirstOwnedCommon(first.out);
    ASSERT_NE(hero.id, 0) << first.out;
    // Gives the hero exactly the fragments the first step asks for, so one upgrade is possible and
    // uses them up.
    test::SetCard(base, hero.id, hero.id + 100, 2);
    const std::string line = "  hero " + std::to_string(hero.id) + " \"" + hero.name + "\" (Common): owned, ";
    // Both texts are whole lines up to the newline, so class, fragments and price are compared in
    // one go. A step that raised the class but kept the fragments matches neither.
    const std::string untouched = line + "class 1; class 2: fragments 2/2, 20 coins, Crit Dmg +1%\n";
    const std::string upgraded = line + "class 2; class 3: fragments 0/4, 50 coins, Crit Dmg +1%\n";

    const auto points = KillAtEveryRename(
        base, scratch_.Path(),
        [&](const fs::path& data) { return Command(data, "2026-12-25T11:00:00Z", {"cards", "upgrade", std::to_string(hero.id)}); },
        [](const fs::path& data) { return std::vector<std::vector<std::string>>{Command(data, "2026-12-25T11:10:00Z", {"cards"})}; });
    ASSERT_GE(points.size(), 2u) << "the upgrade writes its change and the quit writes; " << points.back().killedRun.err;
    int whole = 0;
    for (const Point& point : points) {
        SCOPED_TRACE("killed at rename " + std::to_string(point.n));
        const std::string& listing = point.after[0].out;
        ASSERT_EQ(point.after[0].code, 0) << point.after[0].err;
        const bool done = listing.find(upgraded) != std::string::npos;
        if (done) {
            ++whole;
            // The coins and the bonus come from other parts of the save than the hero's class. One
            // step takes 500 - 20 = 480 coins and brings 1% Crit Dmg, and they must agree with the
            // class shown.
            EXPECT_NE(listing.find("\nCrit Dmg: 1%\ncoins: 480\n"), std::string::npos) << listing;
        } else {
            EXPECT_NE(listing.find(untouched), std::string::npos) << "neither before nor after the step: " << listing;
            EXPECT_NE(listing.find("\nCrit Dmg: 0%\ncoins: 500\n"), std::string::npos) << listing;
        }
        if (!point.killedRun.killed) {
            EXPECT_TRUE(done) << "a run that was not killed did not upgrade";
        }
        EXPECT_EQ(Leftovers(point.data), std::vector<std::string>{});
    }
    // The finished run accounts for one of these, so at least one killed run must have kept the
    // upgrade as well. That shows the change is stored when it is made and doesn't wait for the
    // write at quit.
    EXPECT_GE(whole, 2) << "a kill after the change's commit keeps it";
}

}  // namespace
}  // namespace gatehold::app
