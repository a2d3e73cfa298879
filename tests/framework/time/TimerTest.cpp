/*
 * Checks wall-clock timers from their configuration to their saved form. Rows written as JSON are
 * reloaded into TimerSetting, a timer looks up its row by id when it starts, and its end is held
 * in ticks of the local clock that the tests move through clock_. Nothing ends by itself: a
 * running timer has to be stopped or checked, and TimerListener does the checking on engine
 * frames. UserTimer holds the saved timers and is marked dirty by their changes. Wall-clock time
 * and engine time are therefore moved separately.
 */
#include "framework/time/Timer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/LocalData.h"
#include "framework/data/SaveStore.h"
#include "framework/time/TimerConfig.h"
#include "framework/time/TimerListener.h"
#include "framework/time/TimerSetting.h"
#include "tests/framework/UserBlockFixture.h"
#include "framework/time/UserTimer.h"
#include "platform/Application.h"
#include "tests/platform/LogCapture.h"
#include "platform/Random.h"
#include "tests/platform/TempFolder.h"
#include "platform/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;
using platform::DateTime;
using platform::DateTimeKind;
using platform::Engine;
using platform::kTicksPerSecond;
using platform::LogLevel;
using platform::TimeSpan;

constexpr int32_t kDaily = 11;   // 90 s, not expandable
constexpr int32_t kEnergy = 12;  // 60 s, expandable
const char* const kRows = R"({"timers": [
    {"id": 11, "name": "Daily", "duration": 90},
    {"id": 12, "name": "Energy", "duration": 60, "expandable": true, "maxDuration": 600}
]})";

// Carries just the id. Duration and expandability come from the loaded settings: a timer made from
// Row(kDaily) runs 90 s, although a config without a duration defaults to 20.
TimerConfig Row(int32_t id) {
    TimerConfig row;
    row.id = id;
    return row;
}

// The user-data blocks' folders and clock, with the rows above.
class TimerFixture : public test::UserBlockFixture {
protected:
    void SetUp() override {
        UserBlockFixture::SetUp();
        WriteRows(kRows);
    }
    void WriteRows(const std::string& json) {
        test::Put(config_ / "GameAssets/TimerSetting.json", json);
        TimerSetting::Reload();
    }
    void WriteSave(const std::string& json) { UserBlockFixture::WriteSave("UserTimer", json); }
    std::string Stored() const { return UserBlockFixture::Stored("UserTimer"); }
    // Uses the unit and clock of Timer::EndTime, so the two can be subtracted or compared
    // directly.
    static int64_t Now() { return platform::WallClock::Current()->LocalNow().Ticks(); }
};

// The events a timer raised, with the state each handler saw.
struct Raised {
    std::string event;
    bool started;
    int64_t endTime;
};
// Records event order and state. The handlers keep a pointer to this log and a reference to the
// timer, so the log must not be moved or destroyed while the timer can still raise events.
class EventLog {
public:
    explicit EventLog(Timer& timer) {
        auto add = [this, &timer](const char* name) {
            return [this, &timer, name] { raised.push_back({name, timer.Started(), timer.EndTime()}); };
        };
        timer.OnStart.Add(add("OnStart"));
        timer.OnExpand.Add(add("OnExpand"));
        timer.OnEnded.Add(add("OnEnded"));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Raised& r : raised) out.push_back(r.event);
        return out;
    }
    std::vector<Raised> raised;
};

using TimerTest = TimerFixture;

struct StartTwice {
    const char* name;
    int32_t id;
    float first;
    double waitSeconds;
    float second;
    // Counted from the moment of the second start; negative when the end has already passed.
    int64_t remainingSeconds;
    std::vector<std::string> events;
};

TEST_F(TimerTest, StartingARunningTimerExtendsOnlyAnExpandableOne) {
    // A running daily timer ignores the second start, even past its end: 60 s minus 100 s leaves
    // -40. An expandable one adds to what is left, 30 + 60 = 90, but an end already 40 s past
    // counts as now, giving 60 and not 20.
    const StartTwice cases[] = {
        {"not expandable, started again at once", kDaily, 90, 0, 90, 90, {"OnStart"}},
        {"not expandable, past its end but not checked", kDaily, 60, 100, 60, -40, {"OnStart"}},
        {"expandable with 30 s left", kEnergy, 60, 30, 60, 90, {"OnStart", "OnExpand"}},
        {"expandable, past its end but not checked", kEnergy, 60, 100, 60, 60, {"OnStart", "OnExpand"}},
    };
    for (const StartTwice& c : cases) {
        SCOPED_TRACE(c.name);
        Timer timer(Row(c.id));
        EventLog log(timer);
        const int64_t startedAt = Now();
        timer.Start(c.first);
        clock_->AdvanceSeconds(c.waitSeconds);
        timer.Start(c.second);

        EXPECT_TRUE(timer.Started());
        EXPECT_EQ(timer.EndTime(), Now() + c.remainingSeconds * kTicksPerSecond);
        EXPECT_EQ(timer.RemainingTime(), TimeSpan::FromSeconds(static_cast<double>(c.remainingSeconds)));
        EXPECT_EQ(log.Names(), c.events);
        // Each handler runs after the state it announces.
        ASSERT_FALSE(log.raised.empty());
        EXPECT_EQ(log.raised.front().endTime, startedAt + static_cast<int64_t>(c.first) * kTicksPerSecond);
        EXPECT_EQ(log.raised.back().endTime, timer.EndTime());
        for (const Raised& r : log.raised) EXPECT_TRUE(r.started) << r.event;
    }
}

struct RunFor {
    std::optional<float> seconds;
    int64_t wholeSeconds;
};

TEST_F(TimerTest, RunsForWholeSecondsCutTowardsZero) {
    // 0.99 is cut to 0, so that timer's end is the moment it started. The entry without seconds
    // calls Start() and takes 90 from the row.
    const RunFor cases[] = {{59.9f, 59}, {2.9f, 2}, {0.99f, 0}, {std::nullopt, 90}};
    for (const RunFor& c : cases) {
        SCOPED_TRACE(c.seconds ? std::to_string(*c.seconds) : "the config's duration");
        Timer timer(Row(kDaily));
        if (c.seconds)
            timer.Start(*c.seconds);
        else
            timer.Start();
        EXPECT_EQ(timer.EndTime() - Now(), c.wholeSeconds * kTicksPerSecond);
    }
}

TEST_F(TimerTest, EndsOnlyWhenCheckedStrictlyAfterItsEnd) {
    Timer timer(Row(kDaily));
    EventLog log(timer);
    timer.Start(10);
    clock_->AdvanceSeconds(10);
    EXPECT_FALSE(timer.Finished()) << "the end moment itself is not past";
    timer.CheckEnd();
    EXPECT_TRUE(timer.Started());

    clock_->Advance(TimeSpan::FromTicks(1));
    EXPECT_TRUE(timer.Finished());
    EXPECT_TRUE(timer.Started()) << "nothing ends a timer on its own";
    clock_->AdvanceSeconds(5);
    timer.CheckEnd();
    EXPECT_FALSE(timer.Started());
    EXPECT_EQ(timer.EndTime(), Now()) << "the end is the moment of the check";
    // The timer is no longer started, so this second check raises nothing; the event list below
    // would otherwise hold two OnEnded.
    timer.CheckEnd();
    ASSERT_EQ(log.Names(), (std::vector<std::string>{"OnStart", "OnEnded"}));
    EXPECT_FALSE(log.raised.back().started);
    EXPECT_EQ(log.raised.back().endTime, Now());
}

TEST_F(TimerTest, StopEndsARunningTimerNow) {
    Timer timer(Row(kEnergy));
    EventLog log(timer);
    timer.Start();
    clock_->AdvanceSeconds(20);
    timer.Stop();
    EXPECT_FALSE(timer.Started());
    EXPECT_EQ(timer.EndTime(), Now());
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"OnStart", "OnEnded"}));
    // Extension depends on the started state, not on the row alone, so this takes the start path:
    // 30 s from now with no OnExpand.
    timer.Start(30);
    EXPECT_EQ(timer.EndTime(), Now() + 30 * kTicksPerSecond);
    EXPECT_EQ(log.Names().back(), "OnStart") << "a stopped expandable timer starts again";
}

TEST_F(TimerTest, ANeverStartedTimerIsFinishedAndCheckingItDoesNothing) {
    Timer timer(Row(kDaily));
    EventLog log(timer);
    EXPECT_TRUE(timer.Finished());
    // The end is still 0, so the remaining time is 0 minus the current ticks. That also makes
    // Finished true, which is why CheckEnd has to look at the started state before it raises
    // OnEnded.
    EXPECT_EQ(timer.RemainingTime().ticks, -Now());
    timer.CheckEnd();
    EXPECT_FALSE(timer.Started());
    EXPECT_EQ(timer.EndTime(), 0);
    EXPECT_TRUE(log.raised.empty());
}

TEST_F(TimerTest, StartWithoutAConfigRowLogsTheIdAndChangesNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> rows;
    };
    const Case cases[] = {
        {"the row was removed", R"({"timers": [{"id": 12, "name": "Energy"}]})"},
        {"the settings asset is missing", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rows)
            WriteRows(*c.rows);
        else {
            fs::remove(config_ / "GameAssets/TimerSetting.json");
            TimerSetting::Reload();
        }
        Timer timer(Row(kDaily));
        EventLog events(timer);
        test::LogCapture log;
        timer.Start();
        timer.Start(30);
        EXPECT_TRUE(log.Has(LogLevel::Error, "Timer 11 "));
        EXPECT_EQ(timer.Config(), nullptr);
        EXPECT_FALSE(timer.Started());
        EXPECT_EQ(timer.EndTime(), 0);
        EXPECT_TRUE(events.raised.empty());
    }
}

using UserTimerTest = TimerFixture;

// Starting, extending and stopping change what the block must write, so they mark it dirty;
// what leaves the timer as it was does not.
TEST_F(UserTimerTest, TimerChangesMarkTheBlockDirty) {
    struct Case {
        const char* name;
        // Brings the timers into the state the case needs; the block is saved after it, so only
        // act can leave the block dirty.
        std::function<void(Timer& daily, Timer& energy)> prepare;
        std::function<void(Timer& daily, Timer& energy)> act;
        bool dirty;
    };
    auto none = [](Timer&, Timer&) {};
    const Case cases[] = {
        {"starting", none, [](Timer& d, Timer&) { d.Start(); }, true},
        {"extending", [](Timer&, Timer& e) { e.Start(); }, [](Timer&, Timer& e) { e.Start(30); }, true},
        {"stopping", [](Timer& d, Timer&) { d.Start(); }, [](Timer& d, Timer&) { d.Stop(); }, true},
        {"ending when checked",
         [this](Timer& d, Timer&) {
             // Ten seconds end before the 11 s advance, but the timer stays started until act
             // checks it.
             d.Start(10);
             clock_->AdvanceSeconds(11);
         },
         [](Timer& d, Timer&) { d.CheckEnd(); }, true},
        {"a start the running timer ignores", [](Timer& d, Timer&) { d.Start(); }, [](Timer& d, Timer&) { d.Start(); },
         false},
        {"a check before the end", [](Timer& d, Timer&) { d.Start(); }, [](Timer& d, Timer&) { d.CheckEnd(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new engine and an empty folder, so neither a loaded block nor a save
        // from the previous case is picked up.
        Engine::Reset();
        test::TempFolder data;
        Boot();
        platform::Application::SetPersistentDataPath(data.Path().string());
        // Loaded, not made: the timers read from a save must reach their block too.
        ASSERT_TRUE(SaveStore::Write(data.Path().string(), "UserTimer",
                                     R"({"timers":[{"Id":11,"EndTime":0,"Started":false},)"
                                     R"({"Id":12,"EndTime":0,"Started":false}],"$type":"UserTimer"})"));

        UserTimer* block = UserTimer::Ins();
        ASSERT_NE(block, nullptr);
        Timer* daily = block->FindOrCreate(kDaily);
        Timer* energy = block->FindOrCreate(kEnergy);
        ASSERT_TRUE(daily && energy);
        c.prepare(*daily, *energy);
        // Preparing may have marked the block. Saving clears the mark, and the assertion below
        // makes sure of it before act runs.
        block->Save();
        ASSERT_FALSE(block->dirty);
        c.act(*daily, *energy);
        EXPECT_EQ(block->dirty, c.dirty);
    }
}

TEST_F(UserTimerTest, LoadMakesEveryConfiguredTimerInOrderWithoutMarking) {
    // The save lists no timers, so both come from the rows, in row order. Adding them does not
    // count as a change: the next load would build them again from the same rows.
    WriteSave(R"({"timers":[],"$type":"UserTimer"})");
    UserTimer* block = UserTimer::Ins();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->Timers().size(), 2u);
    EXPECT_EQ(block->Timers()[0]->Id(), kDaily);
    EXPECT_EQ(block->Timers()[1]->Id(), kEnergy);
    EXPECT_FALSE(block->Timers()[0]->Started());
    EXPECT_FALSE(block->dirty);
}

TEST_F(UserTimerTest, ASavedTimerWhoseRowIsGoneLoadsStaysAndIsSavedAgain) {
    // Both ends are odd and beyond 2^53, where a double can no longer hold them exactly:
    // neighbouring doubles are 128 apart here. Passing through floating point anywhere between
    // load and save would change the digits compared below.
    WriteSave(R"({"timers":[{"Id":99,"EndTime":639123456789012345,"Started":true},)"
              R"({"Id":12,"EndTime":639123456789012347,"Started":false}],"$type":"UserTimer"})");
    UserTimer* block = UserTimer::Ins();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->Timers().size(), 3u);
    Timer& orphan = *block->Timers()[0];
    EXPECT_EQ(orphan.Id(), 99);
    EXPECT_EQ(orphan.EndTime(), 639123456789012345);
    EXPECT_TRUE(orphan.Started());
    EXPECT_EQ(block->Timers()[2]->Id(), kDaily) << "the missing configured timer is appended";

    test::LogCapture log;
    // Without a row the start is refused, so the end loaded from the save stays.
    orphan.Start();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Timer 99 "));
    EXPECT_EQ(orphan.EndTime(), 639123456789012345);

    block->Save();
    EXPECT_EQ(Stored(), R"({"timers":[{"Id":99,"EndTime":639123456789012345,"Started":true},)"
                        R"({"Id":12,"EndTime":639123456789012347,"Started":false},)"
                        R"({"Id":11,"EndTime":0,"Started":false}],"$type":"UserTimer"})");
}

TEST_F(UserTimerTest, ARunningTimerSurvivesARestartOfTheGame) {
    UserTimer* block = UserTimer::Ins();
    block->FindOrCreate(kDaily)->Start();
    block->FindOrCreate(kEnergy)->Start(45);
    const int64_t dailyEnd = block->FindOrCreate(kDaily)->EndTime();
    const int64_t energyEnd = block->FindOrCreate(kEnergy)->EndTime();
    // No Save call comes before this, so quitting itself has to write the changed block.
    Engine::Quit();

    Engine::Reset();
    Boot();
    // An hour passes both ends, 90 s and 45 s. Loading checks nothing, so the timers come back
    // started with their old ends and merely read as finished.
    clock_->AdvanceSeconds(3600);
    block = UserTimer::Ins();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->Timers().size(), 2u);
    EXPECT_EQ(block->FindOrCreate(kDaily)->EndTime(), dailyEnd);
    EXPECT_TRUE(block->FindOrCreate(kDaily)->Started());
    EXPECT_EQ(block->FindOrCreate(kEnergy)->EndTime(), energyEnd);
    EXPECT_TRUE(block->FindOrCreate(kEnergy)->Finished());
}

TEST_F(UserTimerTest, FindOrCreateAnswersOnlyForConfiguredTimers) {
    UserTimer* block = UserTimer::Ins();
    ASSERT_NE(block, nullptr);
    Timer* energy = block->FindOrCreate(kEnergy);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(block->FindOrCreate(std::string("Energy")), energy);
    EXPECT_EQ(block->FindOrCreate(std::string("energy")), nullptr) << "names compare exactly";
    EXPECT_EQ(block->FindOrCreate(std::string("Nothing")), nullptr);
    EXPECT_EQ(block->FindOrCreate(7), nullptr);
    EXPECT_EQ(block->Timers().size(), 2u);
}

TEST_F(UserTimerTest, TimersHandedOutStayValidAndMarkTheBlockTheyCameFrom) {
    // Not through the store: the timers it makes, not only the ones it loads, know their block.
    UserTimer block;
    Timer* daily = block.FindOrCreate(kDaily);
    // Creating the second timer grows the block's list. The pointer to the first must survive
    // that, as the repeated lookup below confirms.
    Timer* energy = block.FindOrCreate(kEnergy);
    ASSERT_TRUE(daily && energy);
    EXPECT_EQ(block.FindOrCreate(kDaily), daily);
    daily->Start();
    EXPECT_TRUE(block.dirty);
}

TEST_F(UserTimerTest, EntriesASaveCannotHoldAreRepaired) {
    // The null entry is dropped, and the end of -5 becomes 0 while the started flag is kept. The
    // second timer counted below is the one added for row 12. Each repair logs one warning, hence
    // two.
    WriteSave(R"({"timers":[null,{"Id":11,"EndTime":-5,"Started":true}],"$type":"UserTimer"})");
    test::LogCapture log;
    UserTimer* block = UserTimer::Ins();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->Timers().size(), 2u);
    EXPECT_EQ(block->Timers()[0]->Id(), kDaily);
    EXPECT_EQ(block->Timers()[0]->EndTime(), 0);
    EXPECT_TRUE(block->Timers()[0]->Started());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

using TimerSettingTest = TimerFixture;

TEST_F(TimerSettingTest, FindsTheFirstRowByIdOrExactName) {
    // Opened before the rows are written, so that the duplicates reported while they load are
    // captured.
    test::LogCapture log;
    WriteRows(R"({"timers": [
        {"id": 5, "name": "Chest", "duration": 30},
        {"id": 5, "name": "Chest Two", "duration": 40},
        {"id": 6, "name": "Chest", "duration": 50}
    ]})");
    const TimerSetting* setting = TimerSetting::Ins();
    ASSERT_NE(setting, nullptr);
    // The two rows with id 5 hold 30 and 40; the first wins. Row 6 is still found by id although
    // its name is taken, and Chest Two by name although its id is.
    EXPECT_EQ(setting->Find(5)->duration, 30);
    EXPECT_EQ(setting->Find(6)->duration, 50);
    EXPECT_EQ(setting->Find(7), nullptr);
    EXPECT_EQ(setting->FindByName("Chest")->id, 5);
    EXPECT_EQ(setting->FindByName("Chest Two")->id, 5);
    EXPECT_EQ(setting->FindByName("chest"), nullptr);
    // The later duplicates are unreachable by that key, which the author should hear about.
    EXPECT_TRUE(log.Has(LogLevel::Error, "id 5 is already used"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "timers[2] \"Chest\": the name is already used"));
}

TEST_F(TimerSettingTest, ReadsEveryFieldAndKeepsDefaultsWithoutDrawingAnId) {
    // The first id is one below the int32 maximum, and its durations are 2^32 and 2^33, so a
    // 32-bit read would lose them.
    WriteRows(R"({"timers": [
        {"id": 2147483646, "name": "Full", "duration": 4294967296, "autoActive": false, "expandable": true,
         "maxDuration": 8589934592},
        {"id": 3, "name": "Bare"}
    ]})");
    platform::Random::Default().Seed(7);
    // A copy of the stream at the same position. If Reload drew a number, the shared stream would
    // be a step ahead and the next values would differ.
    platform::Random expected = platform::Random::Default();
    TimerSetting::Reload();
    EXPECT_EQ(platform::Random::Default().NextUInt64(), expected.NextUInt64()) << "loading draws no chance";

    const TimerSetting* setting = TimerSetting::Ins();
    ASSERT_NE(setting, nullptr);
    const TimerConfig& full = *setting->Find(2147483646);
    EXPECT_EQ(full.name, "Full");
    EXPECT_EQ(full.duration, 4294967296);
    EXPECT_FALSE(full.autoActive);
    EXPECT_TRUE(full.expandable);
    EXPECT_EQ(full.maxDuration, 8589934592);
    const TimerConfig& bare = *setting->Find(3);
    EXPECT_EQ(bare.duration, 20);
    EXPECT_TRUE(bare.autoActive);
    EXPECT_FALSE(bare.expandable);
    EXPECT_EQ(bare.maxDuration, 0);
}

TEST_F(TimerSettingTest, ANewNamedRowDrawsItsIdFromTheGamesRandomStream) {
    platform::Random::Default().Seed(42);
    const TimerConfig first("Chest");
    // The same seed gives the same id under a different name, so the id depends on the stream and
    // not on the name.
    platform::Random::Default().Seed(42);
    const TimerConfig second("Other");
    EXPECT_EQ(first.id, second.id);
    EXPECT_GE(first.id, 0);
    EXPECT_LT(first.id, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(first.name, "Chest");
    EXPECT_EQ(first.duration, 20);
}

TEST_F(TimerSettingTest, TheShippedRowsLoadCleanly) {
    test::LogCapture log;
    // Switches from the test's own folder to the shipped configuration; the Reload that follows
    // replaces the rows SetUp loaded.
    platform::Resources::SetConfigRoot(GATEHOLD_CONFIG_DIR);
    TimerSetting::Reload();
    const TimerSetting* setting = TimerSetting::Ins();
    ASSERT_NE(setting, nullptr);
    EXPECT_GE(setting->timers.size(), 3u);
    ASSERT_NE(setting->FindByName("Free Spin"), nullptr);
    EXPECT_FALSE(setting->FindByName("Free Spin")->expandable);
    ASSERT_NE(setting->FindByName("Energy Refill"), nullptr);
    EXPECT_TRUE(setting->FindByName("Energy Refill")->expandable);
    EXPECT_GT(setting->FindByName("Energy Refill")->maxDuration, setting->FindByName("Energy Refill")->duration);
    // Duplicate ids and names are logged as errors, so this also covers their uniqueness.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

class TimerListenerTest : public TimerFixture {
protected:
    static void FrameAt(double t) { Engine::Step(t - platform::Time::TimeD()); }
};

TEST_F(TimerListenerTest, ChecksItsTimersEveryHalfSecondOfGameTime) {
    TimerListener* listener = TimerListener::Ins();
    ASSERT_NE(listener, nullptr);
    ASSERT_NE(listener->GetTickInterval(), nullptr);
    EXPECT_EQ(&listener->GetTickInterval()->gameObject(), &listener->gameObject());
    EXPECT_FLOAT_EQ(listener->GetTickInterval()->interval, 0.5f);

    Timer timer(Row(kDaily));
    std::vector<float> endedAt;
    timer.OnEnded.Add([&endedAt] { endedAt.push_back(platform::Time::time()); });
    timer.Start(1);
    listener->Listen(&timer);
    // The first frame ticks and sets the next check to 0.125 + 0.5 = 0.625. The timer then expires
    // on the wall clock, but the frames up to 0.5 must not notice. These times are multiples of
    // 1/8, exact in a float, so the later comparison can be plain equality.
    FrameAt(0.125);  // the first tick, before the end
    clock_->AdvanceSeconds(2);
    for (double t : {0.25, 0.375, 0.5}) FrameAt(t);
    EXPECT_TRUE(endedAt.empty()) << "no check between ticks";
    FrameAt(0.625);
    EXPECT_EQ(endedAt, std::vector<float>{0.625f});
    EXPECT_FALSE(timer.Started());
}

TEST_F(TimerListenerTest, ListenChecksAtOnceAndWatchesATimerOnce) {
    TimerListener* listener = TimerListener::Ins();
    Timer timer(Row(kDaily));
    int ended = 0;
    timer.OnEnded.Add([&ended] { ++ended; });
    timer.Start(1);
    clock_->AdvanceSeconds(2);
    // No engine step happens in this test, so the end can come only from Listen itself.
    listener->Listen(&timer);
    EXPECT_EQ(ended, 1) << "an expired timer ends as it is handed over";
    listener->Listen(&timer);
    listener->Listen(nullptr);
    // The timer stays on the list after it has ended; the repeated call and the null add nothing.
    EXPECT_EQ(listener->Timers(), std::vector<Timer*>{&timer});
}

}  // namespace
}  // namespace gatehold
