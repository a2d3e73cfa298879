/*
 * Pins down the form in which a player's record is stored in the cloud and how it is read back. A
 * filled record and a golden document describe the same data, and the tests convert in both
 * directions and compare the text. Reading and validating are separate steps: FromCloud notes
 * members of the wrong type and leaves their defaults, while Validate reports values that were
 * read but are out of range. The last tests build parts of the record from the live battle pass,
 * inventory and store, which are shared singletons except for the pass.
 */
#include "matches/cloud/RemoteUserData.h"

#include <gtest/gtest.h>

#include "framework/items/UserInventory.h"
#include "platform/WallClock.h"
#include "progression/battlepass/BattlePass.h"
#include "services/IAPPackageAsset.h"
#include "services/UserStore.h"

namespace gatehold {
namespace {

using platform::CloudValue;
using platform::DateTime;
using platform::DateTimeKind;

// Every member set to a value of its own, so that a swapped or renamed member shows.
RemoteUserData Filled() {
    RemoteUserData record("g42");
    record.Name = "Ann";
    record.Linked = true;
    record.DateOff = DateTime(2026, 5, 6, 7, 8, 9, DateTimeKind::Utc);
    record.Critical = 1;
    record.Trophy = 1234;
    record.MaxTrophy = 1300;
    record.WinCount = 3;
    record.KillCount = 4;
    record.LoseCount = 5;
    record.WinStreak = -2;
    record.MaxCoopWave = 6;
    record.Vip = 7;
    record.RemoveAds = 1;
    record.PaidBattlePass = 1;
    record.Cash = 10.5;
    record.Coin = 200;
    // A whole value in a floating-point member: it has to be stored as 0.0, or the kind of the
    // number would change with its value.
    record.CardBox = 0;
    // The amount is above 2147483647, so it survives only if it stays 64 bits wide all the way.
    record.Cards = {{11, 2, 5000000000LL}};
    record.Keys = {{3, 2}};
    record.DailyQuestGroup.GroupId = 8;
    record.DailyQuestGroup.NextRefreshTime = DateTime(2026, 5, 7, DateTimeKind::Utc);
    record.DailyQuestGroup.Key = 2;
    record.DailyQuestGroup.ClaimedKeys = {1};
    record.DailyQuestGroup.Quests = {{21, true, 3}};
    // The other members of this group stay unset, so the golden document also shows how defaults
    // are stored: the date 0001-01-01, zero and empty lists.
    record.DailyLoginGroup.GroupId = 9;
    record.BattlePass.Level = 4;
    record.BattlePass.Season = 2;
    record.BattlePass.SeasonId = 5;
    record.BattlePass.Exp = 30;
    record.BattlePass.NextRefreshTime = DateTime(2026, 6, 1, DateTimeKind::Utc);
    record.BattlePass.ClaimedRewards = {1, 2};
    record.BattlePass.CanClaimRewards = {3};
    record.AchievementTrophy = RemoteAchievementGroupData(4);
    // The map key repeats the achievement's own id as text; Validate reports an entry where the
    // two differ.
    record.AchievementTrophy.Achievements["17"] = RemoteAchievementData(17);
    record.AchievementTrophy.Achievements["17"].VipClaimed = true;
    record.DailyOffer.Id = 6;
    record.DailyOffer.NextRefreshTime = DateTime(2026, 5, 8, DateTimeKind::Utc);
    record.DailyOffer.Items = {{61, 1}};
    record.ActiveIAPPackages = {{71, DateTime(2026, 5, 9, 12, 0, 0, DateTimeKind::Utc)}};
    return record;
}

// Written by hand rather than produced by ToCloud, so a renamed, moved or retyped member shows up
// as a difference. Times are stored as a map with a "$time" member, which sets them apart from
// ordinary text.
constexpr const char* kGolden = R"({
  "Id": "g42",
  "Name": "Ann",
  "Linked": true,
  "DateOff": {"$time": "2026-05-06T07:08:09.0000000Z"},
  "Critical": 1,
  "Trophy": 1234,
  "MaxTrophy": 1300,
  "WinCount": 3,
  "KillCount": 4,
  "LoseCount": 5,
  "WinStreak": -2,
  "MaxCoopWave": 6,
  "Vip": 7,
  "RemoveAds": 1,
  "PaidBattlePass": 1,
  "Cash": 10.5,
  "Coin": 200.0,
  "CardBox": 0.0,
  "Cards": [{"Id": 11, "HeroClass": 2, "Amount": 5000000000}],
  "Keys": [{"Id": 3, "Amount": 2}],
  "DailyQuestGroup": {"GroupId": 8, "NextRefreshTime": {"$time": "2026-05-07T00:00:00.0000000Z"}, "Key": 2,
                      "ClaimedKeys": [1], "Quests": [{"QuestId": 21, "Claimed": true, "Progress": 3}]},
  "DailyLoginGroup": {"GroupId": 9, "NextRefreshTime": {"$time": "0001-01-01T00:00:00.0000000Z"}, "Key": 0,
                      "ClaimedKeys": [], "Quests": []},
  "BattlePass": {"Level": 4, "Season": 2, "SeasonId": 5, "Exp": 30,
                 "NextRefreshTime": {"$time": "2026-06-01T00:00:00.0000000Z"}, "ClaimedRewards": [1, 2],
                 "CanClaimRewards": [3]},
  "AchievementTrophy": {"GroupId": 4, "Achievements": {"17": {"Id": 17, "Claimed": false, "VipClaimed": true}}},
  "DailyOffer": {"Id": 6, "NextRefreshTime": {"$time": "2026-05-08T00:00:00.0000000Z"},
                 "Items": [{"Id": 61, "Quantity": 1}]},
  "ActiveIAPPackages": [{"Id": 71, "EndPromotionTime": {"$time": "2026-05-09T12:00:00.0000000Z"}}]
})";

TEST(RemoteUserDataTest, EveryStoredNameAndTypeMatchesTheGoldenDocument) {
    const CloudValue stored = Filled().ToCloud();
    const CloudValue golden = CloudValue::parse(kGolden);
    // The same text: names, order, and the kind of every number (0.0 is a double, 0 an integer).
    EXPECT_EQ(stored.dump(), golden.dump());
    EXPECT_TRUE(stored["CardBox"].is_number_float());
    EXPECT_TRUE(stored["Cards"][0]["Amount"].is_number_integer());
    // An empty string means the check has no objection to the document.
    EXPECT_EQ(platform::CheckCloudDocument(stored), "");
}

TEST(RemoteUserDataTest, TheStoredFormReadsBackMemberForMember) {
    std::vector<std::string> notes;
    const RemoteUserData back = RemoteUserData::FromCloud(CloudValue::parse(kGolden), &notes);
    // The streamed part is evaluated only when the expectation fails, and then the list has a
    // first entry, so front() is not called on an empty list.
    EXPECT_TRUE(notes.empty()) << notes.front();
    // Compares through the stored form, which covers each stored member without an equality
    // operator on the record.
    EXPECT_EQ(back.ToCloud().dump(), Filled().ToCloud().dump());
    // Checked by itself, as it concerns how the time is labelled rather than which time it is.
    EXPECT_EQ(back.DateOff.Kind(), DateTimeKind::Utc);
    EXPECT_TRUE(back.Validate().empty());
}

TEST(RemoteUserDataTest, MissingMembersKeepTheDefaults) {
    const RemoteUserData record = RemoteUserData::FromCloud(CloudValue::parse(R"({"Id":"g1","Trophy":5})"));
    EXPECT_EQ(record.Id, "g1");
    EXPECT_EQ(record.Trophy, 5);
    EXPECT_EQ(record.DailyOffer.Id, 0);
    EXPECT_TRUE(record.DailyOffer.Items.empty());
    // Some defaults are not zero: the level and the achievement group start at 1 and the season id
    // at -1. A reader that cleared missing members to 0 would fail here.
    EXPECT_EQ(record.BattlePass.Level, 1);
    EXPECT_EQ(record.BattlePass.SeasonId, -1);
    EXPECT_EQ(record.AchievementTrophy.GroupId, 1);
    EXPECT_EQ(record.DateOff, DateTime());
    // An empty document must read as a newly constructed record, member for member.
    EXPECT_EQ(RemoteUserData().ToCloud().dump(), RemoteUserData::FromCloud(CloudValue::object()).ToCloud().dump());
}

TEST(RemoteUserDataTest, MembersThatDoNotReadAreNotedAndKeepTheirDefaults) {
    struct Case {
        const char* document;
        const char* note;
    };
    // A note begins with the path to the member, including the list index or map key, so in the
    // second Cards case the 7 is reported as Cards[1]. The value 2147483648 is one more than a
    // 32-bit integer holds and is refused instead of wrapped. A date given as plain text is
    // refused as well, since a timestamp has its own form.
    const Case cases[] = {
        {R"({"Trophy":"100"})", "Trophy: expected a whole number"},
        {R"({"Trophy":2147483648})", "Trophy: out of range"},
        {R"({"Cash":true})", "Cash: expected a number"},
        {R"({"Linked":1})", "Linked: expected true or false"},
        {R"({"DateOff":"2026-01-01T00:00:00Z"})", "DateOff: expected a timestamp"},
        {R"({"Cards":{"Id":1}})", "Cards: expected a list"},
        {R"({"Cards":[{"Id":1},7]})", "Cards[1]: expected a map"},
        {R"({"BattlePass":{"Exp":1.5}})", "BattlePass.Exp: expected a whole number"},
        {R"({"AchievementTrophy":{"Achievements":{"3":{"Claimed":"yes"}}}})",
         "AchievementTrophy.Achievements.3.Claimed: expected true or false"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> notes;
        const RemoteUserData record = RemoteUserData::FromCloud(CloudValue::parse(c.document), &notes);
        ASSERT_EQ(notes.size(), 1u) << c.document;
        EXPECT_EQ(notes[0], c.note);
        // These two hold for every case: either the document has a bad value for the member, or it
        // does not mention it.
        EXPECT_EQ(record.Trophy, 0);
        EXPECT_FALSE(record.Linked);
    }
}

TEST(RemoteUserDataTest, AmountsAndCountsOutOfRangeAreProblems) {
    struct Case {
        const char* document;
        const char* problem;
    };
    // Each document has members of the right type, so reading accepts it and the range check has
    // to find the problem. Level 0 fails because levels start at 1, and the achievement stored
    // under key 3 fails because it says it is number 4.
    const Case cases[] = {
        {R"({"Trophy":-1})", "Trophy: -1 is below 0"},
        {R"({"Coin":-5.0})", "Coin:"},
        {R"({"Cash":1e300})", "Cash:"},
        {R"({"Cards":[{"Id":1,"HeroClass":1,"Amount":-3}]})", "Cards[0].Amount: -3 is below 0"},
        {R"({"Keys":[{"Id":1,"Amount":-1}]})", "Keys[0].Amount"},
        {R"({"BattlePass":{"Level":0}})", "BattlePass.Level: 0 is below 1"},
        {R"({"AchievementTrophy":{"Achievements":{"3":{"Id":4}}}})", "AchievementTrophy.Achievements.3: holds the achievement 4"},
        {R"({"DailyOffer":{"Items":[{"Id":1,"Quantity":-1}]}})", "DailyOffer.Items[0].Quantity"},
    };
    for (const Case& c : cases) {
        const auto problems = RemoteUserData::FromCloud(CloudValue::parse(c.document)).Validate();
        ASSERT_EQ(problems.size(), 1u) << c.document;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix, and the table may give just the beginning of a message such as "Coin:".
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
    }
    RemoteUserData many;
    // One entry over the limit. The added keys are default ones that raise no problem of their
    // own, so the length is the single thing reported.
    many.Keys.resize(RemoteUserData::kMaxListEntries + 1);
    ASSERT_EQ(many.Validate().size(), 1u);
    EXPECT_EQ(many.Validate()[0], "Keys: more than 1000 entries");
    RemoteUserData streak;
    streak.WinStreak = -5;
    EXPECT_TRUE(streak.Validate().empty()) << "a losing streak is negative";
}

TEST(RemoteUserDataTest, TheBattlePassCrossesAsOneInstant) {
    // Fixes the local zone at five hours behind UTC, so the expected times do not depend on the
    // machine that runs the test.
    auto clock = platform::FakeWallClock::Install(platform::FakeWallClock::DefaultStart(), platform::TimeSpan::FromHours(-5));
    BattlePass pass;
    pass.level = 3;
    pass.season = 2;
    pass.seasonId = 9;
    pass.exp.SetValue(44);
    pass.nextSeasonRefresh = DateTime(2026, 2, 1, DateTimeKind::Local);
    pass.claimedRewards = {1};
    pass.canClaimRewards = {2, 3};
    const RemoteBattlePassData remote(pass);
    // Local midnight on 1 February at offset -5 is 05:00 UTC the same day. The stored value is in
    // UTC so that devices in different zones mean the same moment.
    EXPECT_EQ(remote.NextRefreshTime, DateTime(2026, 2, 1, 5, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(remote.Exp, 44);
    BattlePass back;
    remote.ToBattlePass(back);
    EXPECT_EQ(back.nextSeasonRefresh, pass.nextSeasonRefresh);
    // The way back converts to local time again, as the live pass holds its refresh time in local
    // form.
    EXPECT_EQ(back.nextSeasonRefresh.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.exp.Value(), 44);
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.seasonId, 9);
    EXPECT_EQ(back.canClaimRewards, pass.canClaimRewards);
    // The clock is shared by the whole process, so it is put back for the tests that follow.
    platform::WallClock::ResetCurrent();
}

TEST(RemoteUserDataTest, TheBuildersTakeKeysInOrderAndLeaveOutPackagesActiveOnLoad) {
    UserInventory& inventory = *UserInventory::Ins();
    // Key 5 is added before key 3 so that the order of adding differs from the order of ids; the
    // builder must return 5 first.
    inventory.AddKey(5, 2, UnitApplyType::Single);
    inventory.AddKey(3, 1, UnitApplyType::Single);
    const auto keys = RemoteUserData::GetKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].Id, 5);
    EXPECT_EQ(keys[0].Amount, 2);
    EXPECT_EQ(keys[1].Id, 3);

    UserStore& store = *UserStore::Ins();
    // Makes the next check mean something: the store does hold packages, and the builder leaves
    // them out because they are active on load.
    ASSERT_FALSE(store.InStorePackages().empty()) << "the packages active on load";
    EXPECT_TRUE(RemoteUserData::GetActiveIAPPackages().empty());
    const IAPPackage* offered = nullptr;
    // Looks for a package that is not active on load, as activating one of the others would not
    // show in the builder's list. If several qualify, the last one is used.
    for (const IAPPackage& package : IAPPackageAsset::Ins()->Packages())
        if (!package.activeOnLoad) offered = &package;
    ASSERT_NE(offered, nullptr);
    ASSERT_NE(store.FindAndActive(offered), nullptr);
    const auto packages = RemoteUserData::GetActiveIAPPackages();
    // One entry, though the store holds more: the package just activated, without those that were
    // active on load.
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_EQ(packages[0].Id, offered->id);
    EXPECT_EQ(packages[0].EndPromotionTime.Kind(), DateTimeKind::Utc);
}

}  // namespace
}  // namespace gatehold
