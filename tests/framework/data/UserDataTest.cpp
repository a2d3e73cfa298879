/*
 * Runs the UserData block against definitions and save files written by the tests, and checks the
 * stats, safe stats, attributes and day counters it keeps. Definitions go in first, then
 * UserData::Ins() loads or makes the block, setters change records and notify observers, and
 * Save(), a pause or a quit writes the file that Saved() reads back. The dirty flag links these
 * steps: a successful setter raises it, Save() clears it, and a pause writes a block while it is
 * raised. Several tests therefore save once before the action they measure, and fetch the block
 * again after Restart() or Wipe().
 */
#include "framework/data/UserData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/SaveSerializer.h"
#include "platform/engine/Engine.h"
#include "tests/support/Capture.h"
#include "tests/framework/UserBlockFixture.h"

namespace gatehold {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::Engine;
using platform::LogLevel;
using test::Recorder;
using test::SavedEntry;

// Ids of the records in kSchema. The schema defines no 999, which the tests use as the id of a
// missing record.
constexpr int32_t kLevel = 101;
constexpr int32_t kTrophy = 102;
constexpr int32_t kCrit = 103;  // Float
constexpr int32_t kGems = 104;  // safe
constexpr int32_t kPlayerName = 201;
constexpr int32_t kAvatar = 202;  // Sprite
constexpr int32_t kFloat1_5 = 1069547520;  // the bits of 1.5f

// The starting schema covers the cases the tests need: a stat with no initValue (Trophy, which
// starts as Int 0), a Float given by its bits, a safe stat, and an attribute with no type (Player
// Name, which becomes a String).
const char* const kSchema = R"({"userData": {"id": 1, "name": "User",
  "stats": [
    {"id": 101, "name": "Level", "initValue": {"m_Type": "Int", "m_IntValue": 1}},
    {"id": 102, "name": "Trophy"},
    {"id": 103, "name": "Crit Dmg", "type": "Float", "initValue": {"m_Type": "Float", "m_IntValue": 1069547520}},
    {"id": 104, "name": "Gems", "safe": true, "initValue": {"m_Type": "Int", "m_IntValue": 5}}
  ],
  "attributes": [
    {"id": 201, "name": "Player Name"},
    {"id": 202, "name": "Avatar", "type": "Sprite"}
  ]},
  "currencies": [{"id": 1, "name": "Coin"}]})";

// An Int and a Float holding the same number count as different here, which lets a test catch a
// value that changed its type.
bool Same(const StatValue& a, const StatValue& b) { return a.type() == b.type() && a.GetHashCode() == b.GetHashCode(); }

class UserDataTest : public test::UserBlockFixture {
protected:
    // The schema is written before a test first calls UserData::Ins(), since the block takes its
    // records from the definitions when it is made. A test that needs another schema writes it
    // over this one.
    void SetUp() override {
        UserBlockFixture::SetUp();
        WriteDefinitions(kSchema);
    }
    static DateTime LocalDay(int year, int month, int day) { return DateTime(year, month, day, DateTimeKind::Local); }
    // Gives a snapshot of the stored text, so it has to be called again after a later save. A
    // change still waiting in a dirty block does not show up in it.
    platform::SaveJson::Value Saved() const { return StoredValue("UserData"); }
};

TEST_F(UserDataTest, ANewBlockHoldsEveryDefinedRecordAndIsWrittenAtOnce) {
    // No save exists yet, so this call creates the block and writes it without a Save(). A first
    // start counts as one day offline, which also makes it a first login day.
    UserData* block = UserData::Ins();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->OfflineDay(), 1);
    EXPECT_TRUE(block->FirstLoginDay());
    EXPECT_EQ(block->DateOff(), LocalDay(2026, 3, 14));

    const auto saved = Saved();
    EXPECT_EQ(platform::SaveJson::Write(*saved.Find("dayOff")), R"("2026-03-14T00:00:00.0000000+07:00")");
    // Records are listed in id order with 104 absent, because safe stats go to their own list.
    // Crit Dmg is written as the integer of its float bits, so 1.5 is stored exactly.
    EXPECT_EQ(platform::SaveJson::Write(*saved.Find("stats")),
              R"([{"Key":101,"Value":{"value":{"m_Type":"Int","m_IntValue":1}}},)"
              R"({"Key":102,"Value":{"value":{"m_Type":"Int","m_IntValue":0}}},)"
              R"({"Key":103,"Value":{"value":{"m_Type":"Float","m_IntValue":)" +
                  std::to_string(kFloat1_5) + "}}}]");
    // The safe stat is in the file only as its 16-byte ciphertext.
    const auto* gems = SavedEntry(*saved.Find("safeStats"), kGems);
    ASSERT_NE(gems, nullptr);
    const auto& bytes = *gems->Find("value")->Find("bytes");
    ASSERT_TRUE(bytes.IsArray());
    EXPECT_EQ(bytes.Size(), 16u);
    SafeInt read;
    FromSave(*gems->Find("value"), read);
    EXPECT_EQ(read.Value(), 5);
    // A plain Int 5 would be written as "m_IntValue":5}, so this search would find it if the safe
    // value were stored openly as well.
    EXPECT_EQ(Stored("UserData").find(":5}"), std::string::npos) << "no plain 5 anywhere";
    const auto& attrs = *saved.Find("attrs");
    EXPECT_EQ(SavedEntry(attrs, kPlayerName)->Find("value")->Find("type")->GetString(), "String");
    EXPECT_EQ(SavedEntry(attrs, kAvatar)->Find("value")->Find("type")->GetString(), "Sprite");
    EXPECT_EQ(SavedEntry(attrs, kAvatar)->Find("value")->Find("text")->GetString(), "");
    EXPECT_TRUE(saved.Find("FirstLoginDay")->GetBool());
    EXPECT_EQ(saved.Find("OfflineDay")->GetInt64(), 1);
    EXPECT_EQ(saved.GetObject().back().name, "$type");
    EXPECT_EQ(saved.GetObject().back().value.GetString(), "UserData");
}

// One call of a setter and what must follow from it. The result is also the expected dirty flag,
// so a refused or throwing call must leave the block unmarked. With no before value the stat
// starts from its initValue. The id and the name must point at the same stat, as after is read
// through both.
struct StatCase {
    const char* what;
    int32_t id;
    const char* name;
    bool byName;
    bool add;
    std::optional<StatValue> before;  // set by name first
    StatValue value;
    bool result;
    bool throws;
    StatValue after;  // read by id and by name
    std::vector<std::string> calls;
};

TEST_F(UserDataTest, StatsAreSetAndAddedByIdOrNameAndNotifyTheirName) {
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    // Trophy at max - 1 plus 5 stops at max instead of wrapping, Crit Dmg 1.5 plus 0.25 gives
    // 1.75, and Gems 5 plus 3 gives 8. In the last four rows the types disagree, which throws and
    // leaves the initial value in place, whereas an unknown stat just returns false.
    const StatCase cases[] = {
        {"plain, by name", kTrophy, "Trophy", true, false, {}, 5, true, false, 5, {"named:Trophy", "all:Trophy"}},
        {"plain, by id", kTrophy, "Trophy", false, false, {}, 7, true, false, 7, {"named:Trophy", "all:Trophy"}},
        {"plain add saturates", kTrophy, "Trophy", true, true, kMax - 1, 5, true, false, kMax,
         {"named:Trophy", "all:Trophy"}},
        {"float add, by id", kCrit, "Crit Dmg", false, true, {}, 0.25f, true, false, 1.75f,
         {"named:Crit Dmg", "all:Crit Dmg"}},
        {"safe, by name", kGems, "Gems", true, false, {}, 42, true, false, 42, {"named:Gems", "all:Gems"}},
        {"safe add, by id", kGems, "Gems", false, true, {}, 3, true, false, 8, {"named:Gems", "all:Gems"}},
        {"missing id", 999, "Nope", false, false, {}, 1, false, false, 0, {}},
        {"missing name", 999, "Nope", true, true, {}, 1, false, false, 0, {}},
        {"a Float into a safe stat", kGems, "Gems", true, false, {}, 1.5f, false, true, 5, {}},
        {"a Float added to a safe stat", kGems, "Gems", false, true, {}, 1.5f, false, true, 5, {}},
        {"a Float added to an Int stat", kLevel, "Level", true, true, {}, 1.0f, false, true, 1, {}},
        {"an Int added to a Float stat", kCrit, "Crit Dmg", false, true, {}, 1, false, true, 1.5f, {}},
    };
    for (const StatCase& c : cases) {
        Wipe();
        UserData* block = UserData::Ins();
        if (c.before) {
            ASSERT_TRUE(UserData::SetStatValue(c.name, *c.before)) << c.what;
        }
        // Clears the mark left by creating the block and by the before value, so that dirty at the
        // end tells about the tested call alone.
        block->Save();
        std::vector<std::string> calls;
        Recorder named("named", calls), all("all", calls);
        block->Subcribe(&named, {c.name});
        block->Subcribe(&all);
        // Drops whatever the subscriptions themselves recorded. The named observer is subscribed
        // first, and the expected calls list it first too.
        calls.clear();

        auto run = [&] {
            if (c.add) return c.byName ? UserData::AddStatValue(c.name, c.value) : UserData::AddStatValue(c.id, c.value);
            return c.byName ? UserData::SetStatValue(c.name, c.value) : UserData::SetStatValue(c.id, c.value);
        };
        if (c.throws) {
            EXPECT_THROW(run(), InvalidCastError) << c.what;
        } else {
            EXPECT_EQ(run(), c.result) << c.what;
        }
        EXPECT_TRUE(Same(UserData::GetStatValue(c.id), c.after)) << c.what << ": " << UserData::GetStatValue(c.id).ToString();
        EXPECT_TRUE(Same(UserData::GetStatValue(c.name), c.after)) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(block->dirty, c.result) << c.what;
    }
}

TEST_F(UserDataTest, NamesComeFromTheSchemaAndMissingStatsReadAsZero) {
    EXPECT_EQ(UserData::GetStatName(kTrophy), "Trophy");
    EXPECT_EQ(UserData::GetStatName(kGems), "Gems");
    // An unknown id gives the text N/A as its name, while its value reads as Int 0. A caller that
    // looks at the value alone cannot tell a missing stat from one that is zero.
    EXPECT_EQ(UserData::GetStatName(999), "N/A");
    EXPECT_TRUE(Same(UserData::GetStatValue(kGems), 5));
    EXPECT_TRUE(Same(UserData::GetStatValue("Crit Dmg"), 1.5f));
    EXPECT_TRUE(Same(UserData::GetStatValue("Nope"), 0));
    EXPECT_TRUE(Same(UserData::GetStatValue("trophy"), 0)) << "names are case-sensitive";
}

TEST_F(UserDataTest, AnObserverThatThrowsCannotLeaveAChangeUnsaved) {
    UserData* block = UserData::Ins();
    block->Save();
    std::vector<std::string> calls;
    Recorder failing("failing", calls);
    block->Subcribe(&failing, {"Trophy", "Player Name"});
    // Switched on after subscribing, so that the exception comes from a notification inside a
    // setter.
    failing.fail = true;

    // The value and the dirty mark must both be in place before observers are called, because the
    // exception leaves the setter at that point. The save between the steps clears the mark again,
    // so each setter has to raise it itself.
    EXPECT_THROW(UserData::SetStatValue("Trophy", 12), std::runtime_error);
    EXPECT_TRUE(block->dirty);
    block->Save();
    EXPECT_THROW(UserData::AddStatValue(kTrophy, 1), std::runtime_error);
    EXPECT_TRUE(block->dirty);
    block->Save();
    EXPECT_THROW(UserData::SetAttrValue("Player Name", std::string("Ann")), std::runtime_error);
    EXPECT_TRUE(block->dirty);

    Engine::SendApplicationPause(true);  // writes the dirty blocks
    const auto saved = Saved();
    // 12 from the set plus 1 from the add: both changes held although both calls threw.
    EXPECT_EQ(SavedEntry(*saved.Find("stats"), kTrophy)->Find("value")->Find("m_IntValue")->GetInt64(), 13);
    EXPECT_EQ(SavedEntry(*saved.Find("attrs"), kPlayerName)->Find("value")->Find("text")->GetString(), "Ann");
}

TEST_F(UserDataTest, AttributesAreSetOnlyWithValuesOfTheirKind) {
    UserData* block = UserData::Ins();
    block->Save();
    std::vector<std::string> calls;
    Recorder all("all", calls);
    block->Subcribe(&all);
    calls.clear();

    UserData::SetAttrValue("Player Name", std::string("Ann"));
    EXPECT_EQ(UserData::Attr(kPlayerName).AsString(), "Ann");
    EXPECT_EQ(calls, std::vector<std::string>{"all:Player Name"});
    EXPECT_TRUE(block->dirty);

    // Ids and names reach the same attribute: it is set by id here and read by name on the next
    // line.
    UserData::SetAttrValue(kAvatar, SpriteRef{"UI/Avatars/3"});
    EXPECT_EQ(UserData::AttrValue("Avatar").AsSprite().path, "UI/Avatars/3");
    EXPECT_EQ(calls.back(), "all:Avatar");

    block->Save();
    calls.clear();
    // A value of the wrong kind throws, while an unknown id or name is ignored without an
    // exception. Neither sort of call may notify, mark the block or create a record, which the
    // checks at the end confirm.
    EXPECT_THROW(UserData::SetAttrValue(kPlayerName, SpriteRef{"UI/x"}), InvalidCastError);
    EXPECT_THROW(UserData::SetAttrValue("Avatar", std::string("text")), InvalidCastError);
    UserData::SetAttrValue(999, std::string("x"));
    UserData::SetAttrValue("Nope", std::string("x"));
    // A value read for a missing id is a loose copy: changing it reaches nothing.
    AttributeValue loose = UserData::Attr(999);
    EXPECT_EQ(loose.Type(), AttributeType::String);
    loose.SetValue(std::string("y"));
    EXPECT_EQ(UserData::Attr(999).AsString(), "");
    EXPECT_EQ(UserData::Attr(kPlayerName).AsString(), "Ann");
    // Avatar still holds its sprite here; reading a Sprite attribute as text gives an empty
    // string, not the path.
    EXPECT_TRUE(UserData::AttrValue("Avatar").AsString().empty());
    EXPECT_EQ(block->Attrs().size(), 2u);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(block->dirty);
}

TEST_F(UserDataTest, RecordsWithoutADefinitionAreKeptAndSkippedAtLoad) {
    // The safe record is built through ToSave because its value is stored encrypted and cannot be
    // typed in as a plain number.
    const std::string safeOrphan = platform::SaveJson::Write(ToSave(SafeStatData(StatValue(3))));
    WriteSave("UserData", R"({"dayOff":"2026-03-14T00:00:00.0000000+07:00",)"
                          R"("stats":[{"Key":101,"Value":{"value":{"m_Type":"Int","m_IntValue":9}}},)"
                          R"({"Key":999,"Value":{"value":{"m_Type":"Int","m_IntValue":77}}}],)"
                          R"("safeStats":[{"Key":998,"Value":)" +
                              safeOrphan +
                              R"(}],)"
                              R"("attrs":[{"Key":997,"Value":{"value":{"type":"String","text":"x","sprite":null,"template":null}}}],)"
                              R"("FirstLoginDay":false,"OfflineDay":0,"$type":"UserData"})");
    // Recording starts before Ins(), as the warnings come while the block loads.
    test::LogRecorder log;
    UserData* block = UserData::Ins();
    ASSERT_NE(block, nullptr);
    for (const char* id : {"id 999", "id 998", "id 997"}) EXPECT_TRUE(log.Has(LogLevel::Warning, id)) << id;
    EXPECT_TRUE(Same(UserData::GetStatValue("Level"), 9));
    EXPECT_TRUE(Same(UserData::GetStatValue(999), 77)) << "still there by id";
    EXPECT_TRUE(Same(UserData::GetStatValue(kGems), 5)) << "the defined safe stat was added";

    // A save must carry the undefined records back out, otherwise running once with a schema that
    // lacks a stat would cost the player its value.
    block->Save();
    const auto saved = Saved();
    EXPECT_EQ(SavedEntry(*saved.Find("stats"), 999)->Find("value")->Find("m_IntValue")->GetInt64(), 77);
    EXPECT_NE(SavedEntry(*saved.Find("safeStats"), 998), nullptr);
    EXPECT_EQ(SavedEntry(*saved.Find("attrs"), 997)->Find("value")->Find("text")->GetString(), "x");
}

TEST_F(UserDataTest, ASchemaChangeAddsNewStatsAndMovesAStatMadeSafeToItsSafeRecord) {
    UserData::SetStatValue("Trophy", 12);
    UserData::Ins()->Save();
    WriteDefinitions(R"({"userData": {"stats": [
        {"id": 101, "name": "Level", "initValue": {"m_Type": "Int", "m_IntValue": 1}},
        {"id": 102, "name": "Trophy", "safe": true},
        {"id": 105, "name": "Win Count", "initValue": {"m_Type": "Int", "m_IntValue": 3}}]}})");
    // The new schema is met by a fresh load, which finds a plain Trophy record of 12 while the
    // definition now asks for a safe one.
    Restart();

    EXPECT_TRUE(Same(UserData::GetStatValue("Win Count"), 3));
    EXPECT_EQ(UserData::GetStatName(105), "Win Count");
    // By name and by id alike, the safe record is the stat now.
    EXPECT_TRUE(Same(UserData::GetStatValue("Trophy"), 0));
    // The safe record starts from its own initial value, 0; the plain 12 is not carried over.
    EXPECT_TRUE(Same(UserData::GetStatValue(kTrophy), 0));
    EXPECT_EQ(UserData::GetStatName(kTrophy), "Trophy");
    std::vector<std::string> calls;
    Recorder all("all", calls);
    UserData::Ins()->Subcribe(&all);
    calls.clear();
    EXPECT_TRUE(UserData::AddStatValue(kTrophy, 4));
    EXPECT_EQ(calls, std::vector<std::string>{"all:Trophy"});
    EXPECT_TRUE(Same(UserData::GetStatValue("Trophy"), 4));

    UserData::Ins()->Save();
    const auto saved = Saved();
    EXPECT_EQ(SavedEntry(*saved.Find("stats"), kTrophy)->Find("value")->Find("m_IntValue")->GetInt64(), 12)
        << "the old plain value stays in the file";
    EXPECT_NE(SavedEntry(*saved.Find("stats"), kCrit), nullptr) << "so does a stat the schema dropped";
    EXPECT_NE(SavedEntry(*saved.Find("safeStats"), kTrophy), nullptr);
}

TEST_F(UserDataTest, UpdateNewPropertiesAddsWhatTheSchemaGainedAndKeepsValues) {
    UserData* block = UserData::Ins();
    UserData::SetStatValue("Trophy", 12);
    block->Save();
    // The schema has not changed yet, so this call finds nothing to add and must not mark the
    // block.
    block->UpdateNewProperties();
    EXPECT_FALSE(block->dirty) << "nothing new";

    WriteDefinitions(R"({"userData": {"stats": [
        {"id": 102, "name": "Trophy", "initValue": {"m_Type": "Int", "m_IntValue": 50}},
        {"id": 106, "name": "Kill Count", "initValue": {"m_Type": "Int", "m_IntValue": 2}},
        {"id": 107, "name": "Keys", "safe": true, "initValue": {"m_Type": "Int", "m_IntValue": 4}}],
        "attributes": [{"id": 203, "name": "Title"}]}})");
    // Called within the same run, without a restart. The new initValue of 50 for Trophy is for
    // records still to be made, so the existing 12 stays.
    block->UpdateNewProperties();
    EXPECT_TRUE(block->dirty);
    EXPECT_TRUE(Same(block->Stats().at(kTrophy).value, 12)) << "an existing record keeps its value";
    EXPECT_TRUE(Same(block->Stats().at(106).value, 2));
    EXPECT_EQ(block->SafeStats().at(107).value.Value(), 4);
    EXPECT_EQ(block->Attrs().at(203).value.Type(), AttributeType::String);
    EXPECT_EQ(block->Stats().count(kCrit), 1u) << "a stat the schema dropped is kept";
}

// offlineDay is today minus the saved day, with today being 2026-03-14: the 11th gives 3 and the
// 16th gives -2. Zero and negative counts do not make a first login day.
struct DayCase {
    const char* what;
    const char* savedDayOff;
    int32_t offlineDay;
    bool firstLoginDay;
};

TEST_F(UserDataTest, TheLoadCountsWholeDaysSinceTheLastSeenDay) {
    const DayCase cases[] = {
        {"same day", "2026-03-14T00:00:00.0000000+07:00", 0, false},
        {"three days later", "2026-03-11T00:00:00.0000000+07:00", 3, true},
        {"the clock moved back", "2026-03-16T00:00:00.0000000+07:00", -2, false},
    };
    for (const DayCase& c : cases) {
        Wipe();
        // The file holds just the day and the type name, so both counters must come from the load
        // itself.
        WriteSave("UserData", std::string(R"({"dayOff":")") + c.savedDayOff + R"(","$type":"UserData"})");
        UserData* block = UserData::Ins();
        EXPECT_EQ(block->OfflineDay(), c.offlineDay) << c.what;
        EXPECT_EQ(block->FirstLoginDay(), c.firstLoginDay) << c.what;
        EXPECT_EQ(block->DateOff(), LocalDay(2026, 3, 14)) << c.what;
        EXPECT_EQ(Saved().Find("OfflineDay")->GetInt64(), c.offlineDay) << c.what << ": written at once";
    }
}

TEST_F(UserDataTest, ARunAcrossMidnightKeepsItsLoginDayAndPauseStampsWithoutMarking) {
    // One second before midnight, so the two-second step below lands on the 15th.
    clock_->Set(DateTime(2026, 3, 14, 23, 59, 59, DateTimeKind::Local));
    UserData* block = UserData::Ins();
    EXPECT_EQ(block->OfflineDay(), 1);
    EXPECT_TRUE(block->FirstLoginDay());
    block->Save();

    clock_->AdvanceSeconds(2);
    EXPECT_EQ(block->DateOff(), LocalDay(2026, 3, 14)) << "nothing runs at midnight";
    EXPECT_TRUE(block->FirstLoginDay());
    // The pause moves the day stamp to the 15th in memory but, with no dirty mark, the file still
    // says the 14th. The restart on the 15th then counts 15 - 14 = 1 day again. A quit writes
    // clean blocks too, which is why the last restart finds the 15th and counts 0.
    Engine::SendApplicationPause(true);
    EXPECT_EQ(block->DateOff(), LocalDay(2026, 3, 15));
    EXPECT_FALSE(block->dirty);
    EXPECT_EQ(platform::SaveJson::Write(*Saved().Find("dayOff")), R"("2026-03-14T00:00:00.0000000+07:00")")
        << "a clean block is not written at pause";

    Restart();
    block = UserData::Ins();
    EXPECT_EQ(block->OfflineDay(), 1);
    EXPECT_TRUE(block->FirstLoginDay());
    Engine::Quit();  // writes every block, with today's stamp

    Restart();
    block = UserData::Ins();
    EXPECT_EQ(block->OfflineDay(), 0);
    EXPECT_FALSE(block->FirstLoginDay());
}

TEST_F(UserDataTest, SettingDateOffCountsTodayAgainstIt) {
    UserData* block = UserData::Ins();
    block->Save();
    // The setter treats the date as the last seen day, so 14 - 12 gives 2. It then moves the stamp
    // to today, and passing DateOff() back in counts 0 days and clears the first login flag.
    block->SetDateOff(LocalDay(2026, 3, 12));
    EXPECT_EQ(block->OfflineDay(), 2);
    EXPECT_TRUE(block->FirstLoginDay());
    EXPECT_EQ(block->DateOff(), LocalDay(2026, 3, 14));
    EXPECT_TRUE(block->dirty);
    block->SetDateOff(block->DateOff());
    EXPECT_EQ(block->OfflineDay(), 0);
    EXPECT_FALSE(block->FirstLoginDay());
}

TEST_F(UserDataTest, WithoutAStoreGettersAnswerMissingAndSettersDoNothing) {
    UserData::Ins();
    // After the quit Ins() returns null, so the static accessors below have to work without a
    // block. They answer as they do for a missing record instead of failing.
    Engine::Quit();
    EXPECT_EQ(UserData::Ins(), nullptr);
    EXPECT_TRUE(Same(UserData::GetStatValue("Level"), 0));
    EXPECT_EQ(UserData::GetStatName(kLevel), "N/A");
    EXPECT_FALSE(UserData::SetStatValue("Level", 3));
    EXPECT_FALSE(UserData::AddStatValue(kLevel, 3));
    UserData::SetAttrValue("Player Name", std::string("x"));
    EXPECT_EQ(UserData::AttrValue("Player Name").AsString(), "");
}

}  // namespace
}  // namespace gatehold
