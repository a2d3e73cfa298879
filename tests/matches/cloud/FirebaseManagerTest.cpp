#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matches/cloud/FirebaseManager.h"
#include "platform/services/AdjustSdk.h"
#include "platform/services/FirebaseMessaging.h"
#include "platform/services/FirebaseRemoteConfig.h"
#include "services/analytics/AdjustTracking.h"
#include "services/analytics/TrackingManager.h"
#include "tests/services/ServicesFixture.h"

namespace gatehold {
namespace {

using platform::FirebaseDependencyStatus;
using platform::FirebaseMessaging;
using platform::FirebaseRemoteConfig;
using platform::FirebaseTask;
using platform::LogLevel;

class FirebaseManagerTest : public test::ServicesFixture {
protected:
    // The Info lines logged since `from`.
    std::vector<std::string> InfoSince(size_t from) const {
        std::vector<std::string> out;
        for (size_t i = from; i < log_.lines.size(); ++i)
            if (log_.lines[i].first == LogLevel::Info) out.push_back(log_.lines[i].second);
        return out;
    }
    // Looks at the analytics log rather than at the manager, so an event counts here whichever
    // caller sent it.
    bool AnyCloudAnalytics() const { return !platform::AnalyticsLog::Lines("Firebase").empty(); }
};

TEST_F(FirebaseManagerTest, TheServicesStartOnTheMainThreadOneFrameAfterTheCheckInTheirOrder) {
    auto* firebase = FirebaseManager::Ins();
    firebase->InitializeFirebase();
    // Read through load() because another thread writes the status; it is already there when the
    // call returns, before any frame.
    EXPECT_EQ(firebase->firebase_dependencyStatus.load(), FirebaseDependencyStatus::Available)
        << "the check's own thread stored the status";
    EXPECT_EQ(FirebaseRemoteConfig::FetchCount(), 0) << "nothing starts on the check's thread";
    Frames(1);
    EXPECT_EQ(FirebaseRemoteConfig::FetchCount(), 0) << "the start waits for the end of the frame";
    // Two frames are needed: after the first the start is still waiting for the end of that frame,
    // and the fetch shows after the second.
    Frames(1);
    EXPECT_EQ(FirebaseRemoteConfig::FetchCount(), 1);
    EXPECT_EQ(FirebaseMessaging::Topics(), std::vector<std::string>{"Generic"});
    EXPECT_EQ(FirebaseMessaging::PermissionRequests(), 1);
    Frames(1);
    const auto lines = InfoSince(0);
    // Gives the position of the first matching line, or the number of lines when there is none.
    // That is why a comparison with the size below is a test for presence. It also backs up the
    // order checks: if a line in the middle were missing, its position would be the size and the
    // next comparison would fail.
    auto at = [&lines](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    EXPECT_LT(at("Enabling data collection."), at("Fetching data..."));
    EXPECT_LT(at("Fetching data..."), at("Firebase Messaging Initialized"));
    EXPECT_LT(at("Firebase Messaging Initialized"), static_cast<long>(lines.size()));
    EXPECT_LT(at("SubscribeAsync completed"), static_cast<long>(lines.size()));
    EXPECT_LT(at("RequestPermissionAsync completed"), static_cast<long>(lines.size()));

    firebase->InitializeFirebase();
    Frames(3);
    EXPECT_EQ(FirebaseRemoteConfig::FetchCount(), 1) << "once per run";
}

TEST_F(FirebaseManagerTest, AFailedCheckStartsNothingAndNamesTheStatus) {
    for (auto status : {FirebaseDependencyStatus::UnavailableMissing, FirebaseDependencyStatus::UnavailableUpdating,
                        FirebaseDependencyStatus::UnavailableOther}) {
        // Each status needs a fresh start, since the services start once per run. The status is
        // set before the manager is initialized, because that call runs the check, and the manager
        // is fetched again after the restart.
        Restart();
        platform::FirebaseApp::SetDependencyStatus(status);
        auto* firebase = FirebaseManager::Ins();
        firebase->InitializeFirebase();
        Frames(3);
        const std::string name = platform::ToString(status);
        EXPECT_TRUE(log_.Has(LogLevel::Error, "Could not resolve all Firebase dependencies: " + name)) << name;
        EXPECT_EQ(FirebaseRemoteConfig::FetchCount(), 0) << name;
        EXPECT_TRUE(FirebaseMessaging::Topics().empty()) << name;
        EXPECT_FALSE(FirebaseMessaging::HasHandlers()) << name;
        // Tries both ways in, the manager itself and the tracking layer above it, since either
        // could reach the analytics log.
        firebase->sendTrackingFirebase("banner_shown", 1);
        TrackingManager::Ins()->sendTrackingMatchStatus(1, "Win");
        EXPECT_FALSE(AnyCloudAnalytics()) << name;
    }
}

TEST_F(FirebaseManagerTest, EventsBeforeTheCheckAnswersAreDropped) {
    auto* firebase = FirebaseManager::Ins();
    firebase->sendTrackingFirebase("early", 1);
    firebase->sendTrackingFirebaseLevelStart("main", 1);
    EXPECT_FALSE(AnyCloudAnalytics());
    firebase->InitializeFirebase();
    // Sent without stepping a frame: the stored status is enough to let events through, although
    // the services have not started yet. The single line found afterwards shows that the two early
    // events were dropped, not queued. The name is also changed on the way, from "Stage Up" to
    // "stage_up".
    firebase->sendTrackingFirebase("Stage Up", 2);
    const auto lines = platform::AnalyticsLog::Lines("Firebase");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "stage_up");
    EXPECT_EQ(lines[0]["params"].dump(), R"({"value":2})");
}

// A message to deliver and the exact Info lines, in order, that it must leave in the log.
struct MessageCase {
    const char* what;
    platform::FirebaseMessage message;
    std::vector<std::string> lines;
};

TEST_F(FirebaseManagerTest, ReceivedMessagesAreLoggedOnTheMainThreadWithControlCharactersEscaped) {
    auto* firebase = FirebaseManager::Ins();
    firebase->InitializeFirebase();
    Frames(3);
    // Parts that are empty get no line, so the data-only message shows neither title nor sender.
    // In the last case the line breaks in key and value come out as the visible characters \n and
    // \r, which keeps the entry on one line and stops its text from passing for a second message.
    const std::vector<MessageCase> cases = {
        {"data only", {std::nullopt, "", "", {{"a", "1"}, {"b", "2"}}}, {"Received a new message", "data:", "  a: 1", "  b: 2"}},
        {"every part",
         {platform::FirebaseNotification{"Hi", "Come back"}, "sender", "game://x", {}},
         {"Received a new message", "title: Hi", "body: Come back", "from: sender", "link: game://x"}},
        {"a value that tries to forge a line",
         {std::nullopt, "", "", {{"k\nforged", "v\r\nReceived a new message"}}},
         {"Received a new message", "data:", "  k\\nforged: v\\r\\nReceived a new message"}},
    };
    for (const auto& c : cases) {
        // Taken anew for each case, so that lines of earlier messages are not counted.
        const size_t from = log_.lines.size();
        FirebaseMessaging::DeliverMessage(c.message);
        EXPECT_TRUE(InfoSince(from).empty()) << c.what << ": logged only once handed to the main thread";
        Frames(1);
        EXPECT_EQ(InfoSince(from), c.lines) << c.what;
    }
}

TEST_F(FirebaseManagerTest, APushTokenReachesTheTrackersAndNoLogOrAnalyticsLine) {
    // Set before the start, because the token is handed out when messaging comes up. The trackers
    // are also set up first, so that they are there to receive it.
    FirebaseMessaging::SetDeviceToken("first-device-token-7f3a");
    AdjustTracking::Ins()->InitSDK();
    TrackingManager::Ins()->InitTracking();
    auto* firebase = FirebaseManager::Ins();
    firebase->InitializeFirebase();
    Frames(3);
    EXPECT_EQ(platform::AdjustSdk::DeviceToken(), "first-device-token-7f3a") << "issued when messaging started";
    FirebaseMessaging::DeliverToken("second-device-token-9b2c");
    EXPECT_EQ(platform::AdjustSdk::DeviceToken(), "first-device-token-7f3a") << "not on the delivering thread";
    Frames(1);
    EXPECT_EQ(platform::AdjustSdk::DeviceToken(), "second-device-token-9b2c");
    EXPECT_TRUE(log_.Has(LogLevel::Verbose, "[Adjust]: Push token updated"));
    // Both tokens contain this piece of text, so one search covers the first and the second.
    EXPECT_FALSE(AppearsAnywhere("device-token"));
}

// A task in a given state, the value the logger must return for it, and the lines it must write.
struct TaskCase {
    const char* what;
    FirebaseTask task;
    bool result;
    std::vector<std::string> lines;
};

TEST_F(FirebaseManagerTest, TaskOutcomesAreLoggedByState) {
    // Only the completed task gives true. A faulted one logs a heading and then a line per error:
    // the first error carries a code and gets the "Error.Unavailable: " prefix, the second has
    // none and is logged as its bare message. A running task writes nothing and gives false.
    const std::vector<TaskCase> cases = {
        {"completed", {FirebaseTask::State::Completed, {}}, true, {"SubscribeAsync completed"}},
        {"canceled", {FirebaseTask::State::Canceled, {}}, false, {"SubscribeAsync canceled."}},
        {"faulted",
         {FirebaseTask::State::Faulted, {{true, "Unavailable", "no service"}, {false, "", "plain failure"}}},
         false,
         {"SubscribeAsync encounted an error.", "Error.Unavailable: no service", "plain failure"}},
        {"still running", {FirebaseTask::State::Running, {}}, false, {}},
    };
    for (const auto& c : cases) {
        const size_t from = log_.lines.size();
        EXPECT_EQ(FirebaseManager::LogTaskCompletion(c.task, "SubscribeAsync"), c.result) << c.what;
        EXPECT_EQ(InfoSince(from), c.lines) << c.what;
    }
}

}  // namespace
}  // namespace gatehold
