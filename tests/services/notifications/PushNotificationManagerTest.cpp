/*
 * Checks how daily reminder hours become notifications waiting on the device. Delays are worked
 * out from local time, cut to a cap, and sent with ids counting from 1. Pausing the app schedules
 * the set and resuming cancels it, so each pause starts afresh with the current time zone. Texts
 * and the permission preference must both be in place before scheduling, otherwise only cancels
 * and clears go out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Preferences.h"
#include "platform/services/LocalNotifications.h"
#include "services/notifications/PushNotificationManager.h"
#include "tests/services/ServicesFixture.h"

namespace gatehold {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::LocalNotifications;
using platform::Preferences;
using platform::TimeSpan;

// A fragment without outer braces, so a test can append more fields after a comma.
constexpr const char* kTwoTexts = R"("contents": ["Come back!", "The gate needs you"])";

class PushNotificationManagerTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        WriteServices(kTwoTexts);
        // Permission is on for each test by default; the tests about permission overwrite it.
        Preferences::SetInt(PushNotificationManager::kAllowNotification, 1);
    }
    static DateTime Local(int day, int hour, int minute, int second = 0) {
        return DateTime(2026, 3, day, hour, minute, second, DateTimeKind::Local);
    }
    // The due times of `delays` from `now`, as "day HH:MM:SS".
    static std::vector<std::string> Due(DateTime now, const std::vector<int64_t>& delays) {
        std::vector<std::string> out;
        for (int64_t d : delays) {
            // Delays are in milliseconds and AddTicks takes ticks, hence the factor. From 06:00 on
            // the 14th, a delay of 7,200,000 comes out as "14 08:00:00".
            const DateTime due = now.AddTicks(d * platform::kTicksPerMillisecond);
            char text[32];
            std::snprintf(text, sizeof text, "%d %02d:%02d:%02d", due.Day(), due.Hour(), due.Minute(), due.Second());
            out.push_back(text);
        }
        return out;
    }
    static std::vector<int32_t> ScheduledIds() {
        std::vector<int32_t> ids;
        for (const auto& n : LocalNotifications::Scheduled()) ids.push_back(n.notification.id);
        return ids;
    }
    // The recorded calls include cancels and clears as well. Searching with rfind from position 0
    // can match only at the start, so this keeps just the calls that begin with "send".
    static std::vector<std::string> SendCalls() {
        std::vector<std::string> sends;
        for (const auto& call : LocalNotifications::Calls())
            if (call.rfind("send", 0) == 0) sends.push_back(call);
        return sends;
    }
};

struct ScheduleCase {
    DateTime now;
    size_t count;
    std::vector<std::string> first;
};

// Local days and hours; a slot already past today moves the series to the next morning, so no
// reminder goes out at once and none is skipped.
TEST_F(PushNotificationManagerTest, TheScheduleTakesTheSlotsStillAheadThenEveryTwelveHours) {
    const PushNotificationConfig config;  // 08:00 and 20:00, seven days
    // The count is 14 for the seven following days plus the slots still ahead today: 2 at 06:00
    // give 16, 1 at 14:00 gives 15, none at 21:30 gives 14. A slot equal to the current time
    // counts as past, so 08:00 sharp gives 15 and 20:00 sharp gives 14.
    const std::vector<ScheduleCase> cases = {
        {Local(14, 6, 0), 16, {"14 08:00:00", "14 20:00:00", "15 08:00:00", "15 20:00:00"}},
        {Local(14, 14, 0), 15, {"14 20:00:00", "15 08:00:00", "15 20:00:00"}},
        {Local(14, 8, 0), 15, {"14 20:00:00", "15 08:00:00"}},
        {Local(14, 20, 0), 14, {"15 08:00:00", "15 20:00:00"}},
        {Local(14, 21, 30), 14, {"15 08:00:00", "15 20:00:00", "16 08:00:00"}},
        {Local(14, 23, 0), 14, {"15 08:00:00"}},
        {Local(14, 23, 59, 59), 14, {"15 08:00:00", "15 20:00:00"}},
        {Local(15, 0, 0, 1), 16, {"15 08:00:00", "15 20:00:00"}},
    };
    for (const auto& c : cases) {
        const auto delays = PushNotificationManager::ScheduleDelays(config, c.now);
        const auto due = Due(c.now, delays);
        EXPECT_EQ(delays.size(), c.count) << c.now.ToRoundTripString();
        // Guards the next check, whose iterator range would run past the end if fewer delays came
        // back.
        ASSERT_GE(due.size(), c.first.size());
        EXPECT_EQ(std::vector<std::string>(due.begin(), due.begin() + static_cast<long>(c.first.size())), c.first)
            << c.now.ToRoundTripString();
        for (int64_t d : delays) EXPECT_GE(d, 0) << "nothing in the past";
    }
}

TEST_F(PushNotificationManagerTest, OffsetsBeyondTwentyFourDaysDoNotWrap) {
    PushNotificationConfig config;
    // At 21:00 both slots of the day are gone, so forty days give 80 delays. The first is 11 hours
    // away, 39,600,000 ms, and the last is 79 steps of twelve hours later, 3,452,400,000 ms. That
    // is above 2,147,483,647, the largest 32-bit signed value, so the arithmetic has to be 64-bit
    // throughout.
    config.days = 40;
    const auto delays = PushNotificationManager::ScheduleDelays(config, Local(14, 21, 0));
    ASSERT_EQ(delays.size(), 80u);
    const int64_t first = 11LL * 3600 * 1000;
    EXPECT_EQ(delays.front(), first);
    EXPECT_EQ(delays.back(), first + 79LL * 43'200'000);
    EXPECT_GT(delays.back(), int64_t{2'147'483'647});
}

TEST_F(PushNotificationManagerTest, APauseSchedulesTheCappedSetInLocalTimeAndATimeZoneChangeMovesIt) {
    clock_->SetLocalOffset(TimeSpan::FromHours(3));  // 13:00 local
    // The manager is asked for before the pause so that it is there to receive it; the pause alone
    // does the scheduling.
    auto* push = PushNotificationManager::Ins();
    platform::Engine::SendApplicationPause(true);
    auto scheduled = LocalNotifications::Scheduled();
    // At 13:00 local there are 15 slots ahead, one today and 14 after, and the cap of 14 drops the
    // last.
    ASSERT_EQ(scheduled.size(), 14u);
    EXPECT_EQ(scheduled.front().dueAt.ToRoundTripString(), "2026-03-14T17:00:00.0000000Z") << "20:00 local";
    EXPECT_EQ(scheduled.front().notification.title, "gatehold");
    EXPECT_EQ(scheduled.front().notification.channel, "default");
    EXPECT_EQ(scheduled.back().notification.id, 14);

    platform::Engine::SendApplicationPause(false);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty()) << "coming back cancels them";

    clock_->SetLocalOffset(TimeSpan::FromHours(-5));  // the player flew west: 05:00 local
    platform::Engine::SendApplicationPause(true);
    scheduled = LocalNotifications::Scheduled();
    // At 05:00 local 16 slots lie ahead and the cap again leaves 14. The ids start over at 1,
    // because the resume in between removed the first set.
    ASSERT_EQ(scheduled.size(), 14u);
    EXPECT_EQ(scheduled.front().dueAt.ToRoundTripString(), "2026-03-14T13:00:00.0000000Z") << "08:00 local";
    EXPECT_EQ(ScheduledIds().front(), 1);
    (void)push;
}

TEST_F(PushNotificationManagerTest, OnlyIdsUpToTheCapAreSent) {
    // Seven days offer at least 14 slots at any hour, so it is maxPush that stops the ids at 4.
    WriteServices(std::string(kTwoTexts) + R"(, "maxPush": 4, "days": 7)");
    PushNotificationManager::Ins()->ScheduleNotification();
    EXPECT_EQ(SendCalls(), (std::vector<std::string>{"send 1", "send 2", "send 3", "send 4"}));
}

TEST_F(PushNotificationManagerTest, NoTextsOrNoPermissionSchedulesNothingButStillCancels) {
    struct Case {
        const char* what;
        std::string services;
        int allow;
    };
    // Each case removes one of the two conditions and keeps the other, so either one missing is
    // shown to be enough to stop the sends.
    for (const Case& c : {Case{"no texts", "", 1}, Case{"not allowed", kTwoTexts, 0}}) {
        Restart();
        WriteServices(c.services);
        Preferences::SetInt(PushNotificationManager::kAllowNotification, c.allow);
        PushNotificationManager::Ins();
        // Quitting takes the place of the pause here, and has to cancel even when there is nothing
        // to send.
        platform::Engine::Quit();
        EXPECT_TRUE(SendCalls().empty()) << c.what;
        EXPECT_EQ(LocalNotifications::Calls().size(), 16u) << c.what << ": 14 cancels and two clears";
    }
}

TEST_F(PushNotificationManagerTest, TheStartAllowsNotificationsAndClearsTheShownOnes) {
    // Starts at 0 so that the 1 read below can only have been written by the start.
    Preferences::SetInt(PushNotificationManager::kAllowNotification, 0);
    platform::LocalNotification old;
    old.id = 3;
    // No delay, and a second on the clock, put this notification past its due time before the
    // manager starts.
    old.delayMs = 0;
    LocalNotifications::Send(old);
    clock_->AdvanceSeconds(1);
    PushNotificationManager::Ins()->initNotification();
    EXPECT_EQ(Preferences::GetInt(PushNotificationManager::kAllowNotification), 1);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

TEST_F(PushNotificationManagerTest, TheScheduleIsKeptInTheDataFolder) {
    PushNotificationManager::Ins()->ScheduleNotification();
    std::string error;
    // Reads the schedule back from the folder instead of asking for the live list, so it covers
    // what was written to disk.
    auto kept = LocalNotifications::ReadFolder(data_.Path(), error);
    ASSERT_TRUE(kept) << error;
    ASSERT_EQ(kept->size(), 14u);
    for (const auto& n : *kept) {
        const auto& text = n.notification.message;
        // Either text may be used for any slot, so the check accepts both and fixes no order.
        EXPECT_TRUE(text == "Come back!" || text == "The gate needs you") << text;
    }
}

}  // namespace
}  // namespace gatehold
