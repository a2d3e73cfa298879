/*
 * Checks how the Facebook manager sends app events, stops game time while the SDK covers the game,
 * and handles a login. Events raised before the SDK is ready wait in scheduledTracking and leave
 * it one per fixed step once it is. The way the SDK starts has to be chosen before Init, which
 * acts on it. Sent events are read from the analytics log by position, so a test takes the count
 * first and then looks at what was added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/services/FacebookSdk.h"
#include "services/analytics/FBManager.h"
#include "tests/services/ServicesFixture.h"

namespace gatehold {
namespace {

using platform::FacebookInitMode;
using platform::FacebookSdk;

class FBManagerTest : public test::ServicesFixture {
protected:
    // The app events the SDK logged from `from` on, by name.
    static std::vector<std::string> AppEvents(size_t from) {
        std::vector<std::string> names;
        for (const auto& line : platform::AnalyticsLog::Lines(FacebookSdk::kBackend)) names.push_back(line["event"]);
        // The start is limited to the number of names, so a position past the end gives an empty
        // list: with 3 events and `from` at 5, both iterators are the end.
        return {names.begin() + static_cast<long>(std::min(from, names.size())), names.end()};
    }
    static size_t AppEventCount() { return platform::AnalyticsLog::Lines(FacebookSdk::kBackend).size(); }
    // One frame of 0.02 s: exactly one fixed step.
    static void FixedStep() { platform::Engine::Step(platform::Time::kFixedDelta); }
};

TEST_F(FBManagerTest, EventsRaisedBeforeTheSdkIsReadyGoOutOnePerFixedStepInTheirOrder) {
    // Holds the SDK in the not-ready state until CompleteInit is called, so the test decides when
    // the queue may start to move.
    FacebookSdk::SetInitMode(FacebookInitMode::Deferred);
    auto* fb = FBManager::Ins();
    fb->Init();
    fb->LogAppEvent("first", 1);
    fb->LogAppEvent("second", platform::AnalyticsParams{{"k", std::string("v")}});
    fb->LogAppEvent("third", 3);
    // As many steps as there are queued events: without the wait for the SDK, these would empty
    // the queue.
    for (int i = 0; i < 3; ++i) FixedStep();
    EXPECT_EQ(fb->scheduledTracking.size(), 3u) << "nothing leaves the queue before the SDK is ready";

    const size_t from = AppEventCount();
    FacebookSdk::CompleteInit();
    EXPECT_EQ(AppEvents(from), (std::vector<std::string>{"activateApp", "Start Game"}));
    fb->LogAppEvent("after ready", 4);
    EXPECT_EQ(AppEvents(from).back(), "after ready") << "logged at once, ahead of the queued ones";
    // The queue gives up one event in each step, 3, 2, 1, 0, so three steps are needed for the
    // three held events.
    FixedStep();
    EXPECT_EQ(AppEvents(from).back(), "first");
    EXPECT_EQ(fb->scheduledTracking.size(), 2u);
    FixedStep();
    FixedStep();
    EXPECT_EQ(AppEvents(from),
              (std::vector<std::string>{"activateApp", "Start Game", "after ready", "first", "second", "third"}));
    EXPECT_TRUE(fb->scheduledTracking.empty());
}

TEST_F(FBManagerTest, StartGameOnceWhenReadyAndEndGameAtQuit) {
    FBManager::Ins()->Init();
    FBManager::Ins()->Init();
    Frames(3);
    const auto lines = platform::AnalyticsLog::Lines(FacebookSdk::kBackend);
    int starts = 0;
    // The comparison adds 1 for each matching event and 0 for the others.
    for (const auto& line : lines) starts += line["event"] == FBManager::kStartGame;
    EXPECT_EQ(starts, 1) << "a second Init only reports the app activated";
    EXPECT_EQ(FacebookSdk::InitCalls(), 1) << "creating the singleton does not start the SDK by itself";
    const size_t from = AppEventCount();
    platform::Engine::Quit();
    EXPECT_EQ(AppEvents(from), std::vector<std::string>{"End Game"});
}

TEST_F(FBManagerTest, AFailedStartLogsOnceAndSendsNeitherStartNorEndGame) {
    FacebookSdk::SetInitMode(FacebookInitMode::Fails);
    auto* fb = FBManager::Ins();
    fb->Init();
    fb->LogAppEvent("held", 1);
    // Enough frames for a repeated attempt to log the failure again, or for the queue to drain if
    // it did not wait for a successful start.
    Frames(10);
    EXPECT_EQ(log_.Count(platform::LogLevel::Info, "Failed to Initialize the Facebook SDK"), 1);
    EXPECT_EQ(fb->scheduledTracking.size(), 1u) << "kept, never dropped";
    platform::Engine::Quit();
    for (const auto& event : AppEvents(0)) {
        EXPECT_NE(event, FBManager::kStartGame);
        EXPECT_NE(event, FBManager::kEndGame);
    }
}

TEST_F(FBManagerTest, CoveringStopsGameTimeAndUncoveringGivesBackTheScaleItHad) {
    FBManager::Ins()->Init();
    struct Case {
        float before;
    };
    for (Case c : {Case{1}, Case{0.5f}, Case{0}}) {
        platform::Time::SetTimeScale(c.before);
        FacebookSdk::CoverGame(true);
        EXPECT_EQ(platform::Time::timeScale(), 0);
        // Covering again while covered must not save the scale a second time. It is already 0 by
        // now, and uncovering would then leave a game that ran at 1 or 0.5 stopped.
        FacebookSdk::CoverGame(true);
        FacebookSdk::CoverGame(false);
        EXPECT_EQ(platform::Time::timeScale(), c.before) << "scale before covering " << c.before;
    }
}

TEST_F(FBManagerTest, ALoginFromTheButtonReportsTheUserAndHidesTheButton) {
    auto* holder = platform::GameObject::Create("Login");
    auto* button = holder->AddComponent<platform::Button>();
    int successes = 0;
    auto* object = platform::GameObject::Create("FB");
    // Added as a component instead of through Ins(), so that the button can be handed over while
    // the manager is being created.
    auto* fb = object->AddComponent<FBManager>([&](FBManager& m) { m.fbButton = button; });
    fb->LoginSuccessCallback = [&] { ++successes; };
    button->Press();
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_TRUE(log_.Has(platform::LogLevel::Info, "FB user id: local-user"));

    FacebookSdk::SetLoginAccepted(false);
    // The successful login hid the button's object, so it is shown again before the second press.
    // The cancelled login must then leave the success count at 1.
    holder->SetActive(true);
    button->Press();
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(log_.Has(platform::LogLevel::Info, "User cancelled login"));
}

}  // namespace
}  // namespace gatehold
