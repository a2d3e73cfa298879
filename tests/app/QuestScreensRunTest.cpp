// The daily gifts and the daily quests as a player reaches them in `gatehold run`: the gifts open
// on a new day's first start, a gift is paid once (twice over after a video), and a quest's keys
// fly to the key bar, whose reward is paid once however often it is tapped.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/values/SafeDouble.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

// Drives the gift and quest screens by scripts in `run` and checks both what the dumps show and
// what the save holds afterwards. NamedPlayer makes a folder that is past the name dialog and the
// tutorial; the tests then start it again at chosen times, since the date decides whether a new
// day's gifts open. Balances and quest states are read from the saved blocks through `save dump`,
// so a payment shows as the difference before and after a run.
constexpr const char* kDay1 = "2026-12-24T10:00:00Z";
constexpr const char* kDay2 = "2026-12-25T10:00:00Z";
// Gifts are addressed by name below this path; a name with a space stands in quotes, as in "Day
// 2".
constexpr const char* kGifts = "DailyGift/Panel/Gifts/List/";

class QuestScreensRunTest : public ::testing::Test {
protected:
    test::ProgramResult Run(const fs::path& data, const std::string& now, const std::string& script) {
        const fs::path file = folder_ / ("script" + std::to_string(++scripts_) + ".txt");
        test::Put(file, script);
        return test::Gatehold({"run", "--data", data.string(), "--now", now, "--script", file.string()});
    }
    nlohmann::json Dump(const fs::path& data, const std::string& block) {
        const auto dumped = test::Gatehold({"save", "dump", block, "--data", data.string()});
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
        // method that returns one.
        EXPECT_EQ(dumped.code, 0) << dumped.err;
        return nlohmann::json::parse(dumped.out, nullptr, false);
    }
    // Looks up a map that is saved as a list of Key and Value pairs. The result is null when the
    // list is no array or has no such key; an entry without a Key counts as -1.
    static nlohmann::json Entry(const nlohmann::json& list, int key) {
        if (list.is_array())
            for (const auto& entry : list)
                if (entry.value("Key", -1) == key) return entry["Value"];
        return nullptr;
    }
    // The amount is saved as bytes, which SafeDouble turns back into a number. The currency must
    // be in the save, as Entry gives null otherwise.
    double Balance(const fs::path& data, int currencyId) {
        const nlohmann::json currency = Entry(Dump(data, "UserCurrency")["idMaps"], currencyId);
        SafeDouble value;
        value.bytes = currency["safeValue"]["bytes"].get<std::vector<uint8_t>>();
        return value.Value();
    }
    // The first login's progress of a saved quest; -1 when the selection lacks it.
    int Progress(const fs::path& data, int questId) {
        const nlohmann::json quests = Dump(data, "UserQuest");
        for (const auto& quest : quests["datas"])
            if (quest.value("detailId", -1) == questId) return quest["progresses"][0].value("value", -1);
        return -1;
    }
    // False means either that the quest is unclaimed or that it is not among the saved ones.
    bool Claimed(const fs::path& data, int questId) {
        const nlohmann::json quests = Dump(data, "UserQuest");
        for (const auto& quest : quests["datas"])
            if (quest.value("detailId", -1) == questId) return quest.value("claimed", false);
        return false;
    }
    // A player named on `now` and, through an edit of the save, past the tutorial.
    fs::path NamedPlayer(const std::string& now) {
        const fs::path data = folder_ / ("data" + std::to_string(++folders_));
        EXPECT_EQ(Run(data, now, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n").code, 0);
        // ordered_json keeps the members in the order of the dump; plain json would sort them by
        // name.
        auto save = nlohmann::ordered_json::parse(test::Gatehold({"save", "dump", "UserSaveData", "--data", data.string()}).out);
        save["tutorialStep"] = 4;
        save["tutorialTimes"] = 0;
        const fs::path edited = folder_ / "UserSaveData.json";
        test::Put(edited, save.dump());
        // Encodes the edited text back into the same folder, so that the next run starts from it.
        EXPECT_EQ(test::Gatehold({"save", "encode", "UserSaveData", edited.string(), "--data", data.string()}).code, 0);
        return data;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    test::TempFolder folder_;
    int scripts_ = 0;
    int folders_ = 0;
};

TEST_F(QuestScreensRunTest, TheNextDaysFirstStartOpensTheGiftsAndTheSecondDayPaysOnce) {
    const fs::path data = NamedPlayer(kDay1);
    const double cash = Balance(data, 2);
    // No tap asks for the gifts: the script waits for them to open by themselves. The three dumps
    // show the list, the preview after the gift's Claim, and what follows the preview's own Claim.
    const test::ProgramResult r = Run(data, kDay2,
                                      "wait-for DailyGift 2\nseconds 0.5\ndump\n"
                                      "tap " + std::string(kGifts) + "\"Day 2\"/Claim\nseconds 0.5\ndump\n"
                                      "tap QuestRewardInfo/Panel/Claim\nseconds 0.5\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_TRUE(Has(r.out, "dialog: \"DailyGift\" shown")) << r.out;
    const auto dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 3u) << r.out;
    // Day 1 was missed (the second login went past it), day 2 is today's, day 3 is to come.
    EXPECT_TRUE(Has(dumps[0], "        \"Day 1\": image \"UI/Common/Panel\"\n"
                              "          Title: text \"Day 1\"\n"
                              "          Rewards\n            Reward\n"
                              "              Icon: image \"Icons/Currency/Coin\"\n              Amount: text \"x100\"\n"
                              "          WatchAd: image \"UI/Common/ButtonBlue\", button\n            Label: text \"Watch ad\"\n"
                              "        \"Day 2\": image \"UI/Common/Panel\"\n"
                              "          Title: text \"Day 2\"\n"
                              "          Rewards\n            Reward\n"
                              "              Icon: image \"Icons/Currency/Gem\"\n              Amount: text \"x5\"\n"
                              "          Claim: image \"UI/Common/ButtonGreen\", button\n            Label: text \"Claim\"\n"
                              "        \"Day 3\": image \"UI/Common/Panel\"\n"
                              "          Title: text \"Day 3\"\n"
                              "          Rewards\n            Reward\n"
                              "              Icon: image \"Icons/Currency/Coin\"\n              Amount: text \"x200\"\n"
                              "          Locked: image \"UI/Common/Lock\"\n"))
        << dumps[0];
    EXPECT_FALSE(Has(dumps[0], "TXT_")) << dumps[0];
    EXPECT_TRUE(Has(dumps[1], "dialog QuestRewardInfo (QuestRewardInfoDialog)")) << dumps[1];
    EXPECT_TRUE(Has(dumps[1], "Amount: text \"x5\"")) << dumps[1];
    EXPECT_TRUE(Has(dumps[2], "dialog RewardInfo (RewardInfoDialog)")) << dumps[2];
    EXPECT_EQ(Balance(data, 2), cash + 5);
    // Quest 102 is the second day's gift, 101 that of the missed first day.
    EXPECT_TRUE(Claimed(data, 102));
    EXPECT_FALSE(Claimed(data, 101));

    // The day's next start opens no gift, and a claim of the paid gift finds it taken.
    const test::ProgramResult again = Run(data, "2026-12-25T12:00:00Z", "seconds 1\ndump\n");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_FALSE(Has(again.out, "DailyGift")) << again.out;
    // Two hours later on the same day the balance is still only 5 higher.
    EXPECT_EQ(Balance(data, 2), cash + 5);
}

TEST_F(QuestScreensRunTest, AVideoDoublesTheGiftAndCountsAsWatched) {
    const fs::path data = NamedPlayer(kDay1);
    const double cash = Balance(data, 2);
    // The ads line comes before X2 is tapped, the button that asks for the video and takes the
    // place of Claim.
    const test::ProgramResult r = Run(data, kDay2,
                                      "ads rewarded rewarded\nwait-for DailyGift 2\nseconds 0.5\n"
                                      "tap " + std::string(kGifts) + "\"Day 2\"/Claim\nseconds 0.5\n"
                                      "tap QuestRewardInfo/Panel/X2\nseconds 1\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    // The gift of 5 counts twice: 5 * 2 = 10.
    EXPECT_EQ(Balance(data, 2), cash + 10);
    EXPECT_TRUE(Claimed(data, 102));
    // The default of -1 keeps a missing member apart from a count of 0.
    EXPECT_EQ(Dump(data, "UserSaveData").value("coopPlayTimeForSearching", -1), 1);
}

TEST_F(QuestScreensRunTest, TwoMatchesFlyBattleReadysKeysAndTheKeyRewardPaysOnce) {
    // Named on the day of the matches, so no new day begins between the first login and the last
    // run.
    const fs::path data = NamedPlayer("2026-12-25T10:00:00Z");
    for (const char* now : {"2026-12-25T10:05:00Z", "2026-12-25T10:10:00Z"})
        ASSERT_EQ(test::Gatehold({"play", "pvp", "--autoplay", "--quiet", "--data", data.string(), "--now", now}).code, 0);
    ASSERT_EQ(Progress(data, 201), 2) << "Battle Ready is among the day's quests";
    // Read after the matches, so that coins they may have paid do not enter the difference checked
    // below.
    const double coins = Balance(data, 1);
    const std::string reward = "DailyQuest/Panel/Quests/KeyBar/Rewards/KeyReward/Chest";
    // The first dump falls half a second after Claim, with the keys still in the air; three
    // seconds later they have landed. The chest is then tapped once to preview and claim its
    // reward and, after a tap on the reward dialog, twice more.
    const test::ProgramResult r = Run(data, "2026-12-25T10:15:00Z",
                                      "tap Main/Pages/Contents/Panel/Main/Quests\nseconds 0.5\n"
                                      "tap DailyQuest/Panel/Quests/List/\"Battle Ready\"/Claim\nseconds 0.5\ndump\nseconds 3\ndump\n"
                                      "tap " + reward + "\nseconds 0.5\ntap QuestRewardInfo/Panel/Claim\nseconds 0.5\ndump\n"
                                      "tap RewardInfo\nseconds 0.5\ntap " + reward + "\nseconds 0.5\ntap " + reward +
                                      "\nseconds 0.5\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    const auto dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 4u) << r.out;
    EXPECT_TRUE(Has(dumps[0], "dialog DailyQuest (DailyQuestDialog)")) << dumps[0];
    EXPECT_FALSE(Has(dumps[0], "TXT_")) << dumps[0];
    // Twenty keys in the air, the bar still empty until the first lands; then the bar shows them.
    size_t flying = 0;
    for (size_t at = dumps[0].find("Key(Clone)"); at != std::string::npos; at = dumps[0].find("Key(Clone)", at + 1)) ++flying;
    EXPECT_EQ(flying, 20u) << dumps[0];
    EXPECT_TRUE(Has(dumps[0], "Count: text \"0 / 60\"")) << dumps[0];
    // The quest is worth 20 keys: the bar goes from 0 / 60 to 20 / 60, and no flying key is left
    // over.
    EXPECT_TRUE(Has(dumps[1], "Count: text \"20 / 60\"")) << dumps[1];
    EXPECT_FALSE(Has(dumps[1], "Key(Clone)")) << dumps[1];
    EXPECT_TRUE(Has(dumps[2], "dialog RewardInfo (RewardInfoDialog)")) << dumps[2];
    EXPECT_FALSE(Has(dumps[3], "dialog QuestRewardInfo")) << "a reward taken opens no preview: " << dumps[3];
    // Paid once despite three taps on the chest; a second payment would make it coins + 400.
    EXPECT_EQ(Balance(data, 1), coins + 200);
    // The save keeps the claimed reward by its place on the bar, 20 keys, and lists it a single
    // time.
    EXPECT_EQ(Entry(Dump(data, "UserQuest")["groups"], 2)["claimedKeys"], nlohmann::json::array({20}));
}

}  // namespace
}  // namespace gatehold
