/*
 * Checks the clock that the rest of the program asks for the time, both as a replaceable
 * process-wide object and as a source of local days. Most tests drive a fake that moves only when
 * told, so midnights, offsets and the end of the calendar can be hit exactly. Local values are
 * derived from UTC plus an offset, and the tests check the two separately. Comparing two DateTimes
 * ignores their kind, which is why Kind() has its own checks.
 */
#include "platform/WallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

namespace gatehold::platform {
namespace {

// The current clock is shared by the whole process, so the fixture puts the default back after
// each test, whichever way the test ended.
class WallClockTest : public ::testing::Test {
protected:
    void TearDown() override { WallClock::ResetCurrent(); }
};

// Current hands out the same object until it is replaced or reset, so a clock installed by a test
// can be moved through the test's own pointer and the change is seen by whoever asks Current.
TEST_F(WallClockTest, TheProcessClockIsAFakeAtTheDefaultStartUntilReplaced) {
    const auto clock = WallClock::Current();
    ASSERT_NE(dynamic_cast<FakeWallClock*>(clock.get()), nullptr);
    EXPECT_EQ(clock->UtcNow(), DateTime(2026, 1, 1));
    EXPECT_EQ(clock->UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock->LocalOffset(), TimeSpan{});
    EXPECT_EQ(WallClock::Current(), clock);

    auto mine = std::make_shared<FakeWallClock>(DateTime(2030, 5, 5, DateTimeKind::Utc));
    WallClock::SetCurrent(mine);
    EXPECT_EQ(WallClock::Current(), mine);
    mine->AdvanceSeconds(60);
    EXPECT_EQ(WallClock::Current()->UtcNow(), DateTime(2030, 5, 5, 0, 1, 0));

    // A reset gives a fresh clock: moving the old one no longer shows.
    const auto installed = FakeWallClock::Install();
    // Moves the clock away from the default start first; otherwise the time check after the reset
    // could not tell a fresh clock from the old one.
    installed->Advance(TimeSpan::FromDays(3));
    WallClock::ResetCurrent();
    EXPECT_NE(WallClock::Current(), installed);
    EXPECT_EQ(WallClock::Current()->UtcNow(), FakeWallClock::DefaultStart());

    WallClock::SetCurrent(mine);
    // Installing null means going back to a default clock, so Current still returns an object.
    WallClock::SetCurrent(nullptr);
    ASSERT_NE(WallClock::Current(), nullptr);
    EXPECT_EQ(WallClock::Current()->UtcNow(), FakeWallClock::DefaultStart());
}

// The day follows from the shifted time: 18:29 UTC at +330 minutes is 23:59 on 28 February, and
// one minute later it is already 1 March.
TEST_F(WallClockTest, LocalNowTodayAndNextMidnightFollowTheOffset) {
    struct Case {
        const char* name;
        DateTime utc;
        TimeSpan offset;
        DateTime localNow, today;
    };
    const Case cases[] = {
        {"east, already tomorrow", DateTime(2026, 1, 1, 20, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(9),
         DateTime(2026, 1, 2, 5, 0, 0), DateTime(2026, 1, 2)},
        {"west, still yesterday", DateTime(2026, 1, 1, 3, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(-5),
         DateTime(2025, 12, 31, 22, 0, 0), DateTime(2025, 12, 31)},
        {"half-hour offset", DateTime(2026, 2, 28, 18, 29, 0, DateTimeKind::Utc), TimeSpan::FromMinutes(330),
         DateTime(2026, 2, 28, 23, 59, 0), DateTime(2026, 2, 28)},
        {"local midnight exactly", DateTime(2026, 2, 28, 18, 30, 0, DateTimeKind::Utc), TimeSpan::FromMinutes(330),
         DateTime(2026, 3, 1), DateTime(2026, 3, 1)},
        {"a tick before local midnight", DateTime(2024, 2, 29, 0, 0, 0, DateTimeKind::Utc).AddTicks(-1), TimeSpan{},
         DateTime(2024, 2, 29).AddTicks(-1), DateTime(2024, 2, 28)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built directly and not installed, since these results depend on the clock's own time and
        // offset and not on the process clock.
        const FakeWallClock clock(c.utc, c.offset);
        EXPECT_EQ(clock.LocalOffset(), c.offset);
        EXPECT_EQ(clock.LocalNow(), c.localNow);
        EXPECT_EQ(clock.LocalNow().Kind(), DateTimeKind::Local);
        EXPECT_EQ(clock.LocalToday(), c.today);
        EXPECT_EQ(clock.LocalToday().Kind(), DateTimeKind::Local);
        // Exactly at midnight the next one is a full day ahead: at 00:00 on 1 March it is 2 March,
        // not the current moment.
        EXPECT_EQ(clock.NextLocalMidnight(), c.today.AddDays(1));
        EXPECT_EQ(clock.NextLocalMidnight().Kind(), DateTimeKind::Local);
    }
}

// Follows one clock through a day change, a date turned back and a change of offset.
TEST_F(WallClockTest, MovingTheFakeAcrossLocalMidnightChangesTheDay) {
    const auto clock = FakeWallClock::Install(FakeWallClock::DefaultStart(), TimeSpan::FromHours(-8));
    // A local value is set as wall time at the clock's offset.
    clock->Set(DateTime(2026, 3, 31, 23, 59, 59, DateTimeKind::Local));
    // 23:59:59 at eight hours behind UTC is 07:59:59 UTC on the following day.
    EXPECT_EQ(clock->UtcNow(), DateTime(2026, 4, 1, 7, 59, 59));
    EXPECT_EQ(clock->LocalToday(), DateTime(2026, 3, 31));

    // Half a second short of midnight must still be the old day; the second half reaches midnight
    // exactly and changes it.
    clock->AdvanceSeconds(0.5);
    EXPECT_EQ(clock->LocalToday(), DateTime(2026, 3, 31));
    clock->AdvanceSeconds(0.5);
    EXPECT_EQ(clock->LocalToday(), DateTime(2026, 4, 1));
    EXPECT_EQ(WallClock::Current()->LocalToday(), DateTime(2026, 4, 1));

    // The player turns the device's date back.
    clock->Advance(-TimeSpan::FromDays(2));
    EXPECT_EQ(clock->LocalToday(), DateTime(2026, 3, 30));

    // Travelling changes the offset, and so the day, without moving UTC.
    const DateTime utc = clock->UtcNow();
    // UTC stands at 08:00 on 30 March. At -8 hours that is midnight on the 30th, at -9 it is 23:00
    // on the 29th.
    clock->SetLocalOffset(TimeSpan::FromHours(-9));
    EXPECT_EQ(clock->UtcNow(), utc);
    EXPECT_EQ(clock->LocalToday(), DateTime(2026, 3, 29));

    // UTC and unspecified values are taken as UTC.
    clock->Set(DateTime(2026, 7, 1, 12, 0, 0));
    EXPECT_EQ(clock->UtcNow(), DateTime(2026, 7, 1, 12, 0, 0));
    EXPECT_EQ(clock->UtcNow().Kind(), DateTimeKind::Utc);
    clock->Set(DateTime(2026, 7, 2, 12, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(clock->UtcNow(), DateTime(2026, 7, 2, 12, 0, 0));
}

// Two hours past 23:00 on the last day of year 9999 cannot be represented. The failed move must
// leave the time as it was.
TEST_F(WallClockTest, AFakeCannotBeMovedOffTheCalendar) {
    FakeWallClock clock(DateTime(9999, 12, 31, 23, 0, 0, DateTimeKind::Utc));
    EXPECT_THROW(clock.Advance(TimeSpan::FromHours(2)), std::out_of_range);
    EXPECT_EQ(clock.UtcNow(), DateTime(9999, 12, 31, 23, 0, 0));
}

// The one test that reads the real clock.
TEST_F(WallClockTest, SystemClockIsRoughlySane) {
    const SystemWallClock clock;
    const DateTime now = clock.UtcNow();
    EXPECT_GE(now.Year(), 2024);
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    // Real zones reach at most 14 hours from UTC, so this holds wherever the test runs.
    EXPECT_LE(std::abs(clock.LocalOffset().TotalHours()), 14.0);

    // Under fixed zones without daylight saving the offset is known (POSIX writes them west
    // positive, the reverse of the offset).
    const char* saved = std::getenv("TZ");
    // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    struct Case {
        const char* tz;
        TimeSpan offset;
    };
    const Case cases[] = {
        {"GHT-3", TimeSpan::FromHours(3)},
        {"GHT+5:30", -TimeSpan::FromMinutes(330)},
        {"UTC0", TimeSpan{}},
    };
    for (const auto& c : cases) {
        ::setenv("TZ", c.tz, 1);
        ::tzset();
        // The same clock object has to notice the new zone, so it may not remember an offset from
        // before. EXPECT and not ASSERT, because leaving here would skip restoring TZ for the
        // tests that follow.
        EXPECT_EQ(clock.LocalOffset(), c.offset) << c.tz;
    }
    // A variable that was not set is removed again; an empty TZ would not be the same, as it
    // selects UTC.
    if (previous) ::setenv("TZ", previous->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
}  // namespace gatehold::platform
