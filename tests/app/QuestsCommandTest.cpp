/*
 * Plays matches and claims quest rewards through the command line, then checks the printed text,
 * the exit codes, the saved documents and the analytics file. A fixture test keeps one data
 * folder, and each command in it is a separate run with its own --now, so all state passes from
 * run to run through that folder. The order of the commands therefore matters: a claim works only
 * after the matches that finish its quest, and the times within a test move forward. The last test
 * needs no data folder and runs the content check over the shipped quests and over an edited copy.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::app {
namespace {

using test::Gatehold;

class QuestsCommandTest : public ::testing::Test {
protected:
    // Builds the command around the given words: {"claim", "201"} becomes quests claim 201 --data
    // FOLDER --now TIME. With no words it is the plain listing. The vector is taken by value, so
    // the insert and the appends stay in this call.
    test::ProgramResult Quests(std::vector<std::string> args, const std::string& now) {
        args.insert(args.begin(), "quests");
        for (const std::string& extra : {std::string("--data"), data_.Path().string(), std::string("--now"), now}) args.push_back(extra);
        return Gatehold(args);
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    // The game-analytics texts of the data folder's analytics file, in order.
    std::vector<std::string> Progressions() const {
        // A missing file gives an empty list, since the first getline fails at once.
        std::vector<std::string> out;
        std::ifstream in(data_ / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            // With exceptions off, a line that is not JSON parses to a discarded value, which
            // is_object rejects, so one bad line doesn't end the test.
            const nlohmann::json fact = nlohmann::json::parse(line, nullptr, false);
            // The tests run left to right, so params is looked up only on objects the
            // GameAnalytics back-end wrote. Each such line must have a params member, because the
            // [] of a const json does not add a missing key.
            if (fact.is_object() && fact.value("backend", "") == "GameAnalytics" && fact["params"].contains("progression"))
                out.push_back(fact["params"]["progression"].get<std::string>());
        }
        return out;
    }

    // GoogleTest builds a new fixture for each test, so progress is shared by the commands of one
    // test but not between tests.
    test::TempFolder data_;
};

// Walks one day from a fresh folder to the final listing. Each claim is tried in the state the
// earlier steps left, so moving or dropping a step changes the later counts.
TEST_F(QuestsCommandTest, TwoMatchesFinishTheMatchQuestWhoseKeysAndRewardAreClaimedOnce) {
    const auto fresh = Quests({}, "2026-12-25T10:00:00Z");
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    EXPECT_TRUE(Has(fresh.out, "group 2 \"Daily Quests\": refreshes every day, next at 2026-12-26 00:00:00")) << fresh.out;
    EXPECT_TRUE(Has(fresh.out, "quest 201 \"Battle Ready\": Play Battle Match 0/2, in progress; pays 20 keys")) << fresh.out;
    EXPECT_TRUE(Has(fresh.out, "quest 101 \"Day 1\": First Day Login 1/1, can be claimed; pays 100 Coin")) << fresh.out;
    EXPECT_TRUE(Has(fresh.out, "key reward 20: locked; pays 200 Coin")) << fresh.out;

    // Both matches fall on the same day, before the refresh at midnight, so they add up to 2/2.
    for (const char* now : {"2026-12-25T10:05:00Z", "2026-12-25T10:10:00Z"}) {
        const auto play = Gatehold({"play", "pvp", "--autoplay", "--quiet", "--data", data_.Path().string(), "--now", now});
        ASSERT_EQ(play.code, 0) << play.err;
    }
    const auto after = Quests({}, "2026-12-25T10:20:00Z");
    EXPECT_TRUE(Has(after.out, "quest 201 \"Battle Ready\": Play Battle Match 2/2, can be claimed")) << after.out;

    const auto claim = Quests({"claim", "201"}, "2026-12-25T10:21:00Z");
    ASSERT_EQ(claim.code, 0) << claim.err;
    // The whole output is compared, so an extra or missing line fails here. The 20 keys received
    // are also the group's total, as this is its first claim.
    EXPECT_EQ(claim.out, "claimed quest 201 \"Battle Ready\"\n  received 20 keys: group 2 \"Daily Quests\" has 20\n");
    const auto again = Quests({"claim", "201"}, "2026-12-25T10:22:00Z");
    EXPECT_EQ(again.code, 1);
    // A refused claim exits with 1, explains itself on the error stream and prints nothing to
    // standard output.
    EXPECT_EQ(again.out, "");
    EXPECT_TRUE(Has(again.err, "gatehold: quest 201 \"Battle Ready\" was claimed already")) << again.err;

    // The group has 20 keys from quest 201, so the reward at 40 is refused while the one at 20 can
    // be taken.
    const auto early = Quests({"claim-key", "2", "40"}, "2026-12-25T10:23:00Z");
    EXPECT_EQ(early.code, 1);
    EXPECT_TRUE(Has(early.err, "key reward 40 of group 2 needs 40 keys; the group has 20")) << early.err;
    const auto key = Quests({"claim-key", "2", "20"}, "2026-12-25T10:24:00Z");
    ASSERT_EQ(key.code, 0) << key.err;
    EXPECT_EQ(key.out, "claimed key reward 20 of group 2 \"Daily Quests\"\n  received 200 Coin\n");
    // The keys are still there after the claim, as the listing below shows with "keys 20". What
    // stops a second claim is the reward being marked as claimed for the period, not a lack of
    // keys.
    const auto keyAgain = Quests({"claim-key", "2", "20"}, "2026-12-25T10:25:00Z");
    EXPECT_EQ(keyAgain.code, 1);
    EXPECT_TRUE(Has(keyAgain.err, "key reward 20 of group 2 was claimed already this period")) << keyAgain.err;

    const auto gift = Quests({"claim", "101"}, "2026-12-25T10:26:00Z");
    ASSERT_EQ(gift.code, 0) << gift.err;
    EXPECT_EQ(gift.out, "claimed quest 101 \"Day 1\"\n  received 100 Coin\n");
    // Quest 102 exists but needs two login days, and only one has been counted, so it is refused
    // as unfinished. Quest 999 is not in the selection at all and gets a different message.
    const auto unfinished = Quests({"claim", "102"}, "2026-12-25T10:27:00Z");
    EXPECT_EQ(unfinished.code, 1);
    EXPECT_TRUE(Has(unfinished.err, "quest 102 \"Day 2\" is not finished yet")) << unfinished.err;
    const auto unknown = Quests({"claim", "999"}, "2026-12-25T10:28:00Z");
    EXPECT_EQ(unknown.code, 1);
    EXPECT_TRUE(Has(unknown.err, "no quest 999 in the current selection")) << unknown.err;

    const auto listed = Quests({}, "2026-12-25T10:30:00Z");
    // From 10:30:00 to midnight is 13:30:00. The listing says 13:29 and some seconds because the
    // clock has already moved on a little, so the seconds are left out of the expected text.
    EXPECT_TRUE(Has(listed.out, "group 2 \"Daily Quests\": refreshes every day, next at 2026-12-26 00:00:00 (in 13:29:"))
        << listed.out;
    EXPECT_TRUE(Has(listed.out, "; keys 20\n  key reward 20: claimed; pays 200 Coin\n  key reward 40: locked")) << listed.out;
    EXPECT_TRUE(Has(listed.out, "quest 201 \"Battle Ready\": Play Battle Match 2/2, claimed")) << listed.out;
    EXPECT_TRUE(Has(listed.out, "quest 101 \"Day 1\": First Day Login 1/1, claimed")) << listed.out;
}

// What the matches and the claims leave in the analytics file, as the game-analytics back-end
// took them: the match facts carry the mode and the match number, a claim reports as the quest
// screens will (the daily gift by its row names, a key reward's rows as diamonds).
TEST_F(QuestsCommandTest, MatchesAndClaimsWriteTheirFacts) {
    for (const char* now : {"2026-12-25T10:05:00Z", "2026-12-25T10:10:00Z"}) {
        const auto play = Gatehold({"play", "pvp", "--autoplay", "--quiet", "--data", data_.Path().string(), "--now", now});
        ASSERT_EQ(play.code, 0) << play.err;
    }
    // Taken before any claim. Its size later marks where the facts of the claims begin.
    const std::vector<std::string> matchFacts = Progressions();
    std::vector<std::string> match;
    // Other progression facts may stand between those of the matches, so only the two kinds
    // checked below are kept, in file order.
    for (const std::string& fact : matchFacts)
        if (Has(fact, "!Battle!") || Has(fact, "!Mode!")) match.push_back(fact);
    ASSERT_EQ(match.size(), 6u) << "a start, a result and a wave a match";
    // Each match owns three facts in a row: match 1 has indices 0 to 2, match 2 has 3 to 5. The
    // number in front of each fact is i + 1.
    for (int i = 0; i < 2; ++i) {
        const std::string level = std::to_string(i + 1);
        EXPECT_EQ(match[3 * i], level + "!Battle!Start");
        // Who wins is left open, so the test doesn't depend on how the autoplayed match goes.
        EXPECT_TRUE(match[3 * i + 1] == level + "!Battle!Win" || match[3 * i + 1] == level + "!Battle!Lose") << match[3 * i + 1];
        // rfind with position 0 looks only at the start of the text, so this is a prefix test.
        // What follows the mode is not fixed here.
        EXPECT_EQ(match[3 * i + 2].rfind(level + "!Mode!Battle!", 0), 0u) << match[3 * i + 2];
    }

    ASSERT_EQ(Quests({"claim", "201"}, "2026-12-25T10:21:00Z").code, 0);
    ASSERT_EQ(Quests({"claim-key", "2", "20"}, "2026-12-25T10:24:00Z").code, 0);
    ASSERT_EQ(Quests({"claim", "101"}, "2026-12-25T10:26:00Z").code, 0);
    std::vector<std::string> claims;
    const std::vector<std::string> all = Progressions();
    // The file is only added to, so skipping the facts counted before leaves those the three claim
    // commands wrote.
    for (size_t i = matchFacts.size(); i < all.size(); ++i)
        if (Has(all[i], "!Source!")) claims.push_back(all[i]);
    // Three claims leave two facts, in the order of the claims. The strings are compared exactly,
    // including the space in "Daily _Gift".
    EXPECT_EQ(claims, (std::vector<std::string>{"2!Source!Daily_Quest!Chest_Required_20!Diamond!200",
                                                "2!Source!Daily _Gift!Day 1!Coin!100"}))
        << "a quest paying keys reports nothing";
}

// The expected refresh times are midnights on the same clock as the UTC times passed to --now, so
// the test relies on the program's local time being UTC.
TEST_F(QuestsCommandTest, ARunAcrossLocalMidnightRefreshesTheDailyGroupAndCountsTheNewDay) {
    // One match gives 1/2. The quest is thus still open when the day ends, and the refresh has
    // progress to clear.
    ASSERT_EQ(Gatehold({"play", "pvp", "--quiet", "--data", data_.Path().string(), "--now", "2026-12-25T23:50:00Z"}).code, 0);
    ASSERT_EQ(Quests({"claim", "201"}, "2026-12-25T23:55:00Z").code, 1) << "one match is not enough";
    const auto before = Quests({}, "2026-12-25T23:58:00Z");
    EXPECT_TRUE(Has(before.out, "Play Battle Match 1/2")) << before.out;

    // Two minutes of frames from 23:59: the midnight call refreshes within the run.
    const auto run = Gatehold({"run", "--data", data_.Path().string(), "--now", "2026-12-25T23:59:00Z", "--frames", "7200"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Reads the saved document before any further quests command, so the new refresh time must
    // have been written by the run itself and not by a later listing.
    const auto dump = Gatehold({"save", "dump", "UserQuest", "--data", data_.Path().string()});
    EXPECT_TRUE(Has(dump.out, "\"nextRefreshTime\":\"2026-12-27T00:00:00")) << dump.out;

    // 00:03 lies after the end of the two-minute run, which keeps the times moving forward.
    const auto after = Quests({}, "2026-12-26T00:03:00Z");
    EXPECT_TRUE(Has(after.out, "next at 2026-12-27 00:00:00")) << after.out;
    EXPECT_TRUE(Has(after.out, "Play Battle Match 0/2, in progress")) << after.out;
    EXPECT_TRUE(Has(after.out, "; keys 0\n")) << after.out;
    // The daily group starts again at 0/2, but the login quests keep their count: the 25th and the
    // 26th make 2/2.
    EXPECT_TRUE(Has(after.out, "quest 102 \"Day 2\": First Day Login 2/2, can be claimed")) << after.out;
}

// The day stamp in UserData and the login count in UserQuest have to move together. If only the
// stamp were saved, the day would look counted while the quest had missed it.
TEST_F(QuestsCommandTest, ARunWhoseQuestsCannotBeSavedLeavesTheDaysLoginToCount) {
    ASSERT_EQ(Quests({}, "2026-12-25T10:00:00Z").code, 0);
    // Runs the dump anew at each call, so it shows what is on disk at that moment.
    const auto stats = [&] { return Gatehold({"save", "dump", "UserData", "--data", data_.Path().string()}).out; };
    const std::string firstDay = stats();
    ASSERT_TRUE(Has(firstDay, "\"dayOff\":\"2026-12-25T00:00:00")) << firstDay;

    // The next day, with the quest asset broken: nothing of the day may be used up.
    test::ShippedContentCopy broken;
    test::Put(broken / "GameAssets/QuestAsset.json", "{ broken");
    const auto failed = Gatehold({"quests", "--data", data_.Path().string(), "--config", broken.Path().string(), "--now",
                                  "2026-12-26T10:00:00Z"});
    EXPECT_EQ(failed.code, 1);
    EXPECT_TRUE(Has(failed.out, "not saved: UserQuest: the settings asset GameAssets/QuestAsset did not load")) << failed.out;
    EXPECT_TRUE(Has(failed.out, "not saved: UserData: it is written only with UserQuest, which is not saved in this run"))
        << failed.out;
    // The whole document is compared, so the failed run may change nothing in it, not only the day
    // stamp.
    EXPECT_EQ(stats(), firstDay);

    // The same day with the shipped content again. The login of the 26th still counts and brings
    // quest 102 to 2/2. Had the failed run stored the day, it would have stayed at 1/2.
    const auto mended = Quests({}, "2026-12-26T10:05:00Z");
    ASSERT_EQ(mended.code, 0) << mended.err;
    EXPECT_TRUE(Has(mended.out, "quest 102 \"Day 2\": First Day Login 2/2, can be claimed")) << mended.out;
}

// The totals are fixed in the expected text (7 and 10 make 17), so adding or removing a shipped
// quest means changing it here too.
TEST(QuestsContentTest, TheContentCheckValidatesTheQuests) {
    auto clean = Gatehold({"content", "check"});
    EXPECT_EQ(clean.code, 0) << clean.err;
    EXPECT_TRUE(clean.out.find("GameAssets/QuestAsset: ok, 17 quests in 2 groups: Daily Login 7, Daily Quests 10") != std::string::npos)
        << clean.out;

    test::ShippedContentCopy copy;
    // Two independent faults go into one copy, and both must be reported by the same check, so the
    // check may not stop at the first. The shipped files stay as they are.
    copy.Edit("QuestAsset", [](nlohmann::json& quests) {
        quests["datas"][8]["requires"][0]["action"]["definitionId"] = 5;
        // 500 keys can't be reached, since one period of the group brings at most 80.
        quests["groups"][1]["rewards"][2]["keyRequired"] = 500;
    });
    auto broken = copy.Check();
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find("GameAssets/QuestAsset.json: datas[8] (id 202, \"Big Spender\").requires[0].action.name"),
              std::string::npos)
        << broken.err;
    EXPECT_NE(broken.err.find("nothing raises \"Kill Count\""), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find("rewards[2].keyRequired: 500 keys, but one period brings at most 80"), std::string::npos) << broken.err;
}

}  // namespace
}  // namespace gatehold::app
