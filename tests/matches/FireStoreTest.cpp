/*
 * Checks the layer that keeps a player's record in memory and sends changes of it to a cloud
 * document, and that files match records for later lookup. Updates change the loaded record and
 * then send named paths, so the tests compare the paths sent, the stored document and the record
 * in memory. That state is static; SaveUserData or a successful FindUserData puts a record in
 * place. The first tests open no cloud, a fixture then opens a local one on a temporary file, and
 * a derived fixture adds the battle scene that match records are checked against.
 */
#include "matches/FireStore.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/GameTypes.h"
#include "framework/data/UserProperty.h"
#include "framework/items/UserCurrency.h"
#include "matches/records/GameMatchData.h"
#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/cloud/Cloud.h"
#include "platform/engine/SceneManager.h"
#include "progression/battlepass/BattlePass.h"
#include "services/IAPPackageAsset.h"
#include "services/UserStore.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

// Leaves level, exp and the reward lists at their defaults, so a test that depends on them sets
// them itself.
BattlePass Pass(int32_t season, int32_t seasonId) {
    BattlePass pass;
    pass.season = season;
    pass.seasonId = seasonId;
    pass.nextSeasonRefresh = platform::DateTime(2026, 4, 3, platform::DateTimeKind::Local);
    return pass;
}

TEST(FireStoreTest, WithoutADocumentASeasonWriteIsDropped) {
    EXPECT_FALSE(FireStore::HasDocument());
    FireStore::UpdateNextSeasonBattlePass(Pass(2, 7));
    EXPECT_TRUE(FireStore::SeasonWrites().empty());
}

TEST(FireStoreTest, WithADocumentEachSeasonWriteIsKept) {
    FireStore::SetHasDocument(true);
    FireStore::UpdateNextSeasonBattlePass(Pass(2, 7));
    FireStore::UpdateNextSeasonBattlePass(Pass(3, 8));
    ASSERT_EQ(FireStore::SeasonWrites().size(), 2u);
    const FireStore::SeasonWrite& last = FireStore::SeasonWrites().back();
    EXPECT_EQ(last.season, 3);
    EXPECT_EQ(last.seasonId, 8);
    EXPECT_EQ(last.level, 1);
    EXPECT_EQ(last.nextSeasonRefresh, platform::DateTime(2026, 4, 3, platform::DateTimeKind::Local));

    // The state is static and would outlive this test; the reset has to clear both the flag and
    // the writes.
    test::ResetProcess();
    EXPECT_FALSE(FireStore::HasDocument());
    EXPECT_TRUE(FireStore::SeasonWrites().empty());
}

}  // namespace
}  // namespace gatehold

namespace gatehold {
namespace {

using platform::CloudValue;

// A local cloud on a file of the test's own.
class FireStoreCloudTest : public ::testing::Test {
protected:
    // Runs before each test body, and ASSERT stops the test if the database cannot be opened,
    // since the bodies use Store() straight away.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(platform::Cloud::OpenLocal(folder / "cloud.db", 1, error)) << error;
    }
    static CloudValue Stored(const std::string& path) {
        const platform::CloudRead read = platform::Cloud::Store()->Get(path);
        EXPECT_TRUE(read.status.Ok()) << read.status.error;
        return read.document ? *read.document : CloudValue();
    }
    // Gives an empty list when nothing was sent, so a comparison fails cleanly where back() on an
    // empty container would be undefined.
    static std::vector<std::string> LastPaths() {
        return FireStore::SentUpdates().empty() ? std::vector<std::string>{} : FireStore::SentUpdates().back().paths;
    }
    test::TempFolder folder;
};

TEST_F(FireStoreCloudTest, WithoutALoadedDocumentNoUpdateIsSent) {
    FireStore::UpdateName("Ann");
    FireStore::UpdateKey(3, 2);
    FireStore::UpdateHeroCard(1, 2, 3);
    FireStore::UpdateAchievementClaimed(17, true, false);
    FireStore::UpdateBattlePassEXP(Pass(1, 1));
    FireStore::UpdateUserData("Trophy", 5);
    FireStore::UpdateUserData({{"Trophy", 5}});
    EXPECT_TRUE(FireStore::SentUpdates().empty());
    EXPECT_FALSE(FireStore::HasDocument());
    EXPECT_TRUE(platform::Cloud::Store()->Collections().empty());
}

TEST_F(FireStoreCloudTest, ARecordWithoutAPlayerIdWritesNothing) {
    // A record with an empty id still becomes the loaded one, so UpdateName below changes it in
    // memory, but there is no path to store it under.
    FireStore::SaveUserData(RemoteUserData());
    EXPECT_TRUE(FireStore::HasDocument()) << "the record is still the loaded one";
    FireStore::UpdateName("Ann");
    FireStore::UpdateUserData("Trophy", 5);
    EXPECT_EQ(FireStore::LoadedUserData()->Name, "Ann");
    EXPECT_TRUE(FireStore::SentUpdates().empty());
    EXPECT_TRUE(platform::Cloud::Store()->Collections().empty());

    // Nor does one whose id is no safe path segment.
    FireStore::SaveUserData(RemoteUserData("../Users"));
    FireStore::UpdateName("Eve");
    EXPECT_TRUE(FireStore::SentUpdates().empty());
    EXPECT_TRUE(platform::Cloud::Store()->Collections().empty());
}

TEST_F(FireStoreCloudTest, NamedUpdatesChangeTheRecordThenSendTheirPaths) {
    FireStore::SaveUserData(RemoteUserData("g7"));
    EXPECT_EQ(Stored("Users/g7")["Id"], "g7");

    FireStore::UpdateName("Ann");
    EXPECT_EQ(LastPaths(), std::vector<std::string>{"Name"});
    // The same key twice replaces the amount, 2 and then 5, and a new key is appended. The list
    // goes out whole under "Keys", as the dump below shows.
    FireStore::UpdateKey(3, 2);
    FireStore::UpdateKey(3, 5);
    FireStore::UpdateKey(4, 1);
    EXPECT_EQ(LastPaths(), std::vector<std::string>{"Keys"});
    FireStore::UpdateAchievementClaimed(17, true, false);
    EXPECT_EQ(LastPaths(), std::vector<std::string>{"AchievementTrophy.Achievements.17"});
    // The pass has seasonId 3, but an EXP update sends three other members, so the stored SeasonId
    // must stay at the record's -1.
    BattlePass pass = Pass(2, 3);
    pass.exp.SetValue(40);
    pass.level = 6;
    pass.canClaimRewards = {5};
    FireStore::UpdateBattlePassEXP(pass);
    EXPECT_EQ(LastPaths(), (std::vector<std::string>{"BattlePass.Exp", "BattlePass.Level", "BattlePass.CanClaimRewards"}));
    FireStore::UpdatePVPProfile();
    EXPECT_EQ(LastPaths(), (std::vector<std::string>{"Trophy", "MaxTrophy", "WinCount", "LoseCount", "WinStreak", "KillCount"}));

    const CloudValue stored = Stored("Users/g7");
    EXPECT_EQ(stored["Name"], "Ann");
    EXPECT_EQ(stored["Keys"].dump(), R"([{"Id":3,"Amount":5},{"Id":4,"Amount":1}])");
    EXPECT_EQ(stored["AchievementTrophy"].dump(),
              R"({"GroupId":1,"Achievements":{"17":{"Id":17,"Claimed":true,"VipClaimed":false}}})");
    EXPECT_EQ(stored["BattlePass"]["Exp"], 40);
    EXPECT_EQ(stored["BattlePass"]["Level"], 6);
    EXPECT_EQ(stored["BattlePass"]["SeasonId"], -1) << "the other battle-pass members are left as they were";
    // What is in memory is what is stored.
    EXPECT_EQ(FireStore::LoadedUserData()->ToCloud().dump(), stored.dump());
}

TEST_F(FireStoreCloudTest, QuestUpdatesGoToTheGroupTheyBelongTo) {
    FireStore::SaveUserData(RemoteUserData("g7"));
    // The groups passed below must be members of this loaded record, since a group outside it is
    // changed but not sent.
    RemoteUserData& record = *FireStore::LoadedUserData();
    FireStore::UpdateQuest(record.DailyLoginGroup, {{4, false, 2}, {5, true, 1}});
    EXPECT_EQ(LastPaths(), std::vector<std::string>{"DailyLoginGroup.Quests"});
    FireStore::UpdateQuest(record.DailyLoginGroup, {{4, true, 3}});
    EXPECT_EQ(Stored("Users/g7")["DailyLoginGroup"]["Quests"].dump(),
              R"([{"QuestId":4,"Claimed":true,"Progress":3},{"QuestId":5,"Claimed":true,"Progress":1}])");
    record.DailyQuestGroup.Key = 3;
    FireStore::UpdateQuestKey(record.DailyQuestGroup);
    EXPECT_EQ(LastPaths(), (std::vector<std::string>{"DailyQuestGroup.ClaimedKeys", "DailyQuestGroup.Key"}));
    const size_t sent = FireStore::SentUpdates().size();
    RemoteQuestGroupData other;
    FireStore::UpdateQuest(other, {{9, true, 1}});
    FireStore::UpdateQuestGroup(other);
    EXPECT_EQ(other.Quests.size(), 1u) << "another group is changed in place";
    EXPECT_EQ(FireStore::SentUpdates().size(), sent) << "and nothing is sent for it";
}

TEST_F(FireStoreCloudTest, AReadOfTheDocumentLoadsItOrLeavesNone) {
    // A document that does not exist is an ordinary answer: the task is done without a fault, its
    // result is empty and no record is loaded.
    auto missing = FireStore::FindUserData("g9");
    ASSERT_TRUE(missing.Done());
    EXPECT_FALSE(missing.IsFaulted());
    EXPECT_FALSE(missing.Result());
    EXPECT_FALSE(FireStore::HasDocument());

    RemoteUserData stored("g9");
    stored.Trophy = 321;
    // Written straight to the store, so the read below cannot be answered from a record already in
    // memory.
    ASSERT_TRUE(platform::Cloud::Store()->Set("Users/g9", stored.ToCloud()).Ok());
    auto found = FireStore::FindUserData("g9");
    ASSERT_TRUE(found.Result());
    EXPECT_EQ(found.Result()->Trophy, 321);
    ASSERT_TRUE(FireStore::HasDocument());

    // An empty id changes nothing.
    EXPECT_FALSE(FireStore::FindUserData("").Result());
    EXPECT_EQ(FireStore::LoadedUserData()->Id, "g9");
    // An id that is no safe path segment never reaches the store.
    EXPECT_TRUE(FireStore::FindUserData("../Users").IsFaulted());
}

TEST_F(FireStoreCloudTest, AMalformedDocumentIsLoggedAndNotUsed) {
    // The first document has text where a number belongs; the second is valid JSON with a negative
    // amount, so values are checked as well as types.
    for (const char* document : {R"({"Id":"g9","Trophy":"many"})", R"({"Id":"g9","Coin":-100.0})"}) {
        // Loads a good record in each round, so that HasDocument() being false afterwards shows
        // that the failed read dropped it.
        FireStore::SaveUserData(RemoteUserData("g1"));
        ASSERT_TRUE(platform::Cloud::Store()->Set("Users/g9", CloudValue::parse(document)).Ok());
        auto read = FireStore::FindUserData("g9");
        ASSERT_TRUE(read.Done());
        EXPECT_TRUE(read.IsFaulted()) << document;
        EXPECT_FALSE(read.Result());
        EXPECT_FALSE(FireStore::HasDocument()) << document;
    }
}

TEST_F(FireStoreCloudTest, ARecordIsFiledInTheBucketOfItsTrophies) {
    struct Case {
        int32_t trophy;
        const char* bucket;
    };
    // The bucket is the trophy count divided by 100 without the remainder: 99 goes to 0, 100 to 1
    // and 1234 to 12.
    for (const Case& c : {Case{0, "0"}, Case{99, "0"}, Case{100, "1"}, Case{1234, "12"}}) {
        GameMatchData record;
        record.Trophy = c.trophy;
        record.PlayerName = "A";
        FireStore::SaveGameData(record);
        const FireStore::SavedRecord& saved = FireStore::SavedRecords().back();
        const std::string collection = FireStore::actionKey() + "/" + c.bucket + "/list/";
        // rfind with position 0 can match at the start of the string alone, so this tests for the
        // prefix; the record's id follows it.
        EXPECT_EQ(saved.path.rfind(collection, 0), 0u) << saved.path;
        const CloudValue document = Stored(saved.path);
        EXPECT_EQ(document["Trophy"], c.trophy);
        EXPECT_FALSE(document.contains("id")) << "the id is the document's name, not a field";
    }
    EXPECT_EQ(FireStore::actionKey(), platform::Application::IsDebugBuild() ? "Actions-dev" : "Actions");
    GameMatchData test;
    FireStore::SaveGameDataCheatTest(test);
    EXPECT_EQ(FireStore::SavedRecords().back().path.rfind("Test-Actions-2/", 0), 0u);
}

}  // namespace
}  // namespace gatehold

namespace gatehold {
namespace {

// A record a board of the shipped game could write: two shipped heroes on slots 0 to 14.
GameMatchData SoundRecord(int32_t trophy) {
    GameMatchData record;
    record.PlayerName = "Ann";
    record.Trophy = trophy;
    record.Deck = {{101, 1}, {102, 1}};
    record.LineUp = record.Deck;
    // The two buys put hero 101 on slots 3 and 14, the two slots the merge then names, so the buys
    // have to come first.
    record.AddAction(1.0f, GameMatchData::ActionType::BUY_HERO, 101, 3);
    record.AddAction(2.0f, GameMatchData::ActionType::BUY_HERO, 101, 14);
    record.AddAction(3.0f, GameMatchData::ActionType::MERGE_HERO, 101, 3, 14);
    return record;
}

// The shipped battle scene, whose PVP opponent board records are checked against.
class FireStoreRecordTest : public FireStoreCloudTest {
protected:
    void SetUp() override {
        RegisterGameTypes();
        ASSERT_TRUE(platform::SceneManager::LoadScene("Main"));
        // The override hides the base SetUp, so it has to be called here or no cloud is open.
        FireStoreCloudTest::SetUp();
    }
    static std::string Id(const FireStore::SavedRecord& saved) { return saved.path.substr(saved.path.rfind('/') + 1); }
};

TEST_F(FireStoreRecordTest, ARecordIsFoundByIdInTheBucketItWasFiledIn) {
    // The two records go to different buckets, 0 and 12; the lookup gets an id and no trophy
    // count, so it has to find the bucket itself.
    FireStore::SaveGameData(SoundRecord(50));
    FireStore::SaveGameData(SoundRecord(1234));
    const std::string id = Id(FireStore::SavedRecords().back());
    auto found = FireStore::FindGameAction(id);
    ASSERT_TRUE(found.Done());
    ASSERT_TRUE(found.Result()) << found.Error();
    EXPECT_EQ(found.Result()->Trophy, 1234);
    EXPECT_EQ(found.Result()->Actions.size(), 3u);
    EXPECT_FALSE(FireStore::FindGameAction("nosuchrecord").Result());
    EXPECT_TRUE(FireStore::FindGameAction("../Users").IsFaulted());

    FireStore::SaveGameDataCheatTest(SoundRecord(70));
    auto test = FireStore::FindCheatTest(Id(FireStore::SavedRecords().back()));
    ASSERT_TRUE(test.Result());
    EXPECT_EQ(test.Result()->Trophy, 70);
}

TEST_F(FireStoreRecordTest, AStoredRecordThatFailsTheCheckIsNotPlayed) {
    // Starts from a valid record and breaks one field: slot 99 is off the board, whose slots run
    // from 0 to 14. Trophy 300 belongs in bucket 3, so the record is stored where a lookup would
    // expect it.
    CloudValue hostile = FireStore::RecordDocument(SoundRecord(300));
    hostile["Actions"][0]["Slot"] = 99;
    std::string id;
    ASSERT_TRUE(platform::Cloud::Store()->Add(FireStore::actionKey() + "/3/list", hostile, &id).Ok());
    auto read = FireStore::FindGameAction(id);
    ASSERT_TRUE(read.Done());
    // A record that fails the check looks to the caller like one that was not found, unlike a
    // malformed player document, which faults the task.
    EXPECT_FALSE(read.IsFaulted());
    EXPECT_FALSE(read.Result());
}

// The named updates not met above, on the shipped content of a fresh player: each one's paths,
// and what it wrote to the stored document taken from what the game holds now (each case first
// sets a value no fresh player has, so that a member left stale or taken from elsewhere shows).
TEST_F(FireStoreCloudTest, EachNamedUpdateSendsItsPathsWithTheValuesHeldNow) {
    platform::Application::SetPersistentDataPath(folder.Path().string());
    BattlePass pass = Pass(2, 1);
    pass.claimedRewards = {3};
    pass.canClaimRewards = {4, 5};
    const IAPPackage* offered = nullptr;
    // Takes a package that is not active on load, because the last case has to activate it itself;
    // with several such packages the last one is kept.
    for (const IAPPackage& package : IAPPackageAsset::Ins()->Packages())
        if (!package.activeOnLoad) offered = &package;
    ASSERT_NE(offered, nullptr);
    const auto setCurrency = [](const char* name, double value) { UserCurrency::Ins()->Get(name)->SetValue(value, false); };
    struct Case {
        const char* name;
        std::function<void()> update;
        std::vector<std::string> paths;
        const char* member;  // a place in the stored document, and what it then holds
        const char* holds;
    };
    // Order within the path lists counts, as they are compared as vectors. Currencies are doubles,
    // so 1234 is stored and dumped as 1234.0, whereas counters such as Vip come out as plain
    // integers. The package case has to stay last, because the checks after the loop read the
    // document it leaves.
    const Case cases[] = {
        {"coin", [&] { setCurrency("Coin", 1234); FireStore::UpdateCurrency(*UserCurrency::Ins()->Get("Coin")); }, {"Coin"},
         "/Coin", "1234.0"},
        {"card boxes", [&] { setCurrency("CardBox", 7); FireStore::UpdateCurrency(*UserCurrency::Ins()->Get("CardBox")); },
         {"CardBox"}, "/CardBox", "7.0"},
        {"rewards: the cash goes with the cards and keys", [&] { setCurrency("Cash", 55); FireStore::UpdateRewards(); },
         {"Cards", "Keys", "Cash"}, "/Cash", "55.0"},
        {"day stamp", [] { UserProperty::SetVip(3); FireStore::UpdateUserDayOff(); },
         {"DateOff", "RemoveAds", "Vip", "PaidBattlePass"}, "/Vip", "3"},
        {"paid packages", [] { UserProperty::SetRemoveAds(1); FireStore::UpdatePaidIAP(); }, {"RemoveAds", "Vip", "PaidBattlePass"},
         "/RemoveAds", "1"},
        {"coop profile", [] { UserProperty::SetMaxCoopWave(12); FireStore::UpdateCoopProfile(); }, {"MaxCoopWave"}, "/MaxCoopWave",
         "12"},
        {"quest group",
         [] {
             FireStore::LoadedUserData()->DailyQuestGroup.Key = 7;
             FireStore::UpdateQuestGroup(FireStore::LoadedUserData()->DailyQuestGroup);
         },
         {"DailyQuestGroup"}, "/DailyQuestGroup/Key", "7"},
        {"reward claims", [&] { FireStore::UpdateBattlePassRewardClaimed(pass); },
         {"BattlePass.CanClaimRewards", "BattlePass.ClaimedRewards"}, "/BattlePass/CanClaimRewards", "[4,5]"},
        {"reward claims, the claimed ones", [&] { FireStore::UpdateBattlePassRewardClaimed(pass); },
         {"BattlePass.CanClaimRewards", "BattlePass.ClaimedRewards"}, "/BattlePass/ClaimedRewards", "[3]"},
        {"trophy group", [] { FireStore::UpdateAchievementTrophy(); }, {"AchievementTrophy"}, "/AchievementTrophy",
         R"({"GroupId":1,"Achievements":{}})"},
        {"a package, the empty list filled first with the one on offer",
         [&] {
             // The offered package is held first; the update then finds the record's list empty,
             // writes the held package into it and appends 9001.
             ASSERT_NE(UserStore::Ins()->FindAndActive(offered), nullptr);
             FireStore::UpdateActiveIAPPackage(9001, platform::DateTime(2027, 1, 1, platform::DateTimeKind::Utc));
         },
         {"ActiveIAPPackages"}, "/ActiveIAPPackages", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so a member written by an earlier one cannot satisfy this
        // one's check. Values held outside the record, such as currencies, are not reset here.
        FireStore::SaveUserData(RemoteUserData("g7"));
        c.update();
        EXPECT_EQ(LastPaths(), c.paths);
        const CloudValue stored = Stored("Users/g7");
        const CloudValue::json_pointer at(c.member);
        ASSERT_TRUE(stored.contains(at));
        // The package case has no fixed text, since its content depends on the shipped package; it
        // is checked after the loop.
        if (c.holds) {
            EXPECT_EQ(stored[at].dump(), c.holds);
        }
        EXPECT_EQ(FireStore::LoadedUserData()->ToCloud()[at].dump(), stored[at].dump()) << "memory and store agree";
    }
    const CloudValue stored = Stored("Users/g7");
    ASSERT_EQ(stored["ActiveIAPPackages"].size(), 2u) << "the empty list is filled with the held package first";
    EXPECT_EQ(stored["ActiveIAPPackages"][0]["Id"], offered->id);
    EXPECT_EQ(stored["ActiveIAPPackages"].back()["Id"], 9001) << "the new package is appended";
}

}  // namespace
}  // namespace gatehold
