/*
 * Checks the static accessors of UserProperty by running the stat getters and setters in a table
 * against a schema that defines the same names. A write has to arrive in the UserData block under
 * its name and reach observers, and the getter has to read it back. The schema is built from that
 * same table, so the two cannot drift apart. A second test runs accessors against a schema that
 * lacks their records.
 */
#include "framework/data/UserProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/UserData.h"
#include "tests/framework/UserBlockFixture.h"

namespace gatehold {
namespace {

using test::Recorder;

// Plain function pointers are enough because the accessors are static.
struct Accessor {
    const char* name;
    StatValue (*get)();
    void (*set)(const StatValue&);
};

// Adding a row here also puts the stat into Schema() and into the test loop. The name must match
// the accessor's own spelling exactly, as lookups are case-sensitive.
const Accessor kStats[] = {
    {"Level", &UserProperty::Level, &UserProperty::SetLevel},
    {"Vip", &UserProperty::Vip, &UserProperty::SetVip},
    {"Open Chest", &UserProperty::OpenChest, &UserProperty::SetOpenChest},
    {"Crit Dmg", &UserProperty::CritDmg, &UserProperty::SetCritDmg},
    {"Trophy", &UserProperty::Trophy, &UserProperty::SetTrophy},
    {"Win Streak", &UserProperty::WinStreak, &UserProperty::SetWinStreak},
    {"Rank", &UserProperty::Rank, &UserProperty::SetRank},
    {"Max Trophy", &UserProperty::MaxTrophy, &UserProperty::SetMaxTrophy},
    {"Last Rank", &UserProperty::LastRank, &UserProperty::SetLastRank},
    {"Win Count", &UserProperty::WinCount, &UserProperty::SetWinCount},
    {"Lose Count", &UserProperty::LoseCount, &UserProperty::SetLoseCount},
    {"Kill Count", &UserProperty::KillCount, &UserProperty::SetKillCount},
    {"Paid Battle Pass", &UserProperty::PaidBattlePass, &UserProperty::SetPaidBattlePass},
    {"Max PVP Wave", &UserProperty::MaxPVPWave, &UserProperty::SetMaxPVPWave},
    {"Max Coop Wave", &UserProperty::MaxCoopWave, &UserProperty::SetMaxCoopWave},
    {"Remove Ads", &UserProperty::RemoveAds, &UserProperty::SetRemoveAds},
};

// A schema of every named stat (ids 1, 2, ...) and both named attributes.
std::string Schema() {
    std::string stats;
    int id = 1;
    for (const Accessor& a : kStats)
        stats += std::string(stats.empty() ? "" : ",") + R"({"id":)" + std::to_string(id++) + R"(,"name":")" + a.name + "\"}";
    return R"({"userData":{"stats":[)" + stats +
           R"(],"attributes":[{"id":100,"name":"Avatar","type":"Sprite"},{"id":101,"name":"Player Name"}]}})";
}

using UserPropertyTest = test::UserBlockFixture;

TEST_F(UserPropertyTest, EachAccessorReadsAndWritesTheStatOfItsNameAndNotifiesIt) {
    WriteDefinitions(Schema());
    UserData* block = UserData::Ins();
    std::vector<std::string> calls;
    Recorder all("all", calls);
    block->Subcribe(&all);
    // The value grows by one per row, so a getter that reads another row's stat gives a different
    // number. The read by name also catches a getter and setter that share the same wrong name,
    // since those two would agree with each other.
    int32_t value = 10;
    for (const Accessor& a : kStats) {
        calls.clear();
        a.set(StatValue(value));
        EXPECT_EQ(UserData::GetStatValue(std::string(a.name)).ToInt(), value) << a.name;
        EXPECT_EQ(a.get().ToInt(), value) << a.name;
        EXPECT_EQ(calls, std::vector<std::string>{std::string("all:") + a.name}) << a.name;
        ++value;
    }

    calls.clear();
    UserProperty::SetPlayerName("Ann");
    EXPECT_EQ(UserProperty::PlayerName(), "Ann");
    EXPECT_EQ(UserData::AttrValue("Player Name").AsString(), "Ann");
    UserProperty::SetAvatar(SpriteRef{"UI/Avatars/2"});
    EXPECT_EQ(UserProperty::Avatar().path, "UI/Avatars/2");
    EXPECT_EQ(calls, (std::vector<std::string>{"all:Player Name", "all:Avatar"}));

    EXPECT_TRUE(UserProperty::FirstLoginDay());
    EXPECT_EQ(UserProperty::OfflineDay(), 1);
}

TEST_F(UserPropertyTest, AStatTheSchemaLacksReadsZeroAndIgnoresWrites) {
    WriteDefinitions(R"({"userData":{"stats":[{"id":1,"name":"Level"}]}})");
    UserData* block = UserData::Ins();
    // Saved first, so that a mark raised by an ignored write would show at the end.
    block->Save();
    UserProperty::SetTrophy(StatValue(5));
    UserProperty::SetPlayerName("Ann");
    EXPECT_EQ(UserProperty::Trophy().ToInt(), 0);
    EXPECT_EQ(UserProperty::PlayerName(), "");
    EXPECT_FALSE(block->dirty);
}

}  // namespace
}  // namespace gatehold
