/*
 * Drives a phase manager whose handlers write their calls into one shared log, and compares that
 * log with the exact order expected. SetUp builds a game object with the manager on it, which
 * registers the handlers and enters Stand before a test body starts. Tests then change phase, step
 * the engine or call the manager directly. Most clear the log first, so that just the calls under
 * test remain.
 */
#include "matches/phases/PhaseManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace gatehold {
namespace {

using Log = std::vector<std::string>;

// Writes every call it receives into a shared log, named by its phase.
class RecordingPhase : public PhaseHandler {
public:
    RecordingPhase(Phase phase, Log& log) : phase_(phase), log_(log) {}
    Phase GetGamePhase() const override { return phase_; }
    void OnEnter() override {
        ++entries;
        Write("enter");
        // Runs after the entry is counted and logged, so a phase change made in here puts its
        // lines after this phase's own enter line.
        if (onEnter) onEnter();
    }
    void OnExit() override { Write("exit"); }
    void Update() override { Write("update"); }
    void OnTick() override { Write("tick"); }
    void OnTouchDown() override {
        // The base call keeps the `touchDown` flag up to date, which the touch test reads; without
        // it just the log would show the touch.
        PhaseHandler::OnTouchDown();
        Write("down");
    }
    void OnTouchUp() override {
        PhaseHandler::OnTouchUp();
        Write("up");
    }
    std::function<void()> onEnter;
    int entries = 0;

private:
    void Write(const char* what) { log_.push_back(std::string(PhaseName(phase_)) + " " + what); }
    Phase phase_;
    Log& log_;
};

// RegisterHandlers takes no arguments and runs while the component is being added, so the handlers
// get the fixture's log through this pointer.
Log* gLog = nullptr;

class RecordingPhaseManager : public PhaseManager {
protected:
    void RegisterHandlers() override {
        for (Phase p : {Phase::Stand, Phase::PVPPlay, Phase::PVPFindOpponent, Phase::PVPEnd, Phase::CoopPlay,
                        Phase::CoopFindOpponent, Phase::CoopEnd})
            AddPhaseHandler(std::make_unique<RecordingPhase>(p, *gLog));
    }
};

class PhaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before AddComponent, since registration dereferences the pointer.
        gLog = &log;
        object = platform::GameObject::Create("GameManager");
        phases = object->AddComponent<RecordingPhaseManager>();
        changes = 0;
        // Added after Stand has been entered, so `changes` counts just the phase changes a test
        // makes itself.
        phases->onPhaseChanged.Add([this] { ++changes; });
    }
    // Dereferences the lookup unchecked, so the phase must be one that RegisterHandlers added.
    RecordingPhase& Handler(Phase p) { return *phases->Handler<RecordingPhase>(p); }

    Log log;
    platform::GameObject* object = nullptr;
    RecordingPhaseManager* phases = nullptr;
    int changes = 0;
};

TEST_F(PhaseManagerTest, StartsInStandHavingEnteredItOnce) {
    EXPECT_EQ(phases->CurrentPhase(), Phase::Stand);
    EXPECT_EQ(log, (Log{"Stand enter"}));
    EXPECT_EQ(phases->gamePhases.size(), 7u);
}

TEST_F(PhaseManagerTest, ReenteringTheCurrentPhaseRunsItsExitAndEnterAgain) {
    log.clear();
    phases->SetPhase(Phase::Stand);
    EXPECT_EQ(log, (Log{"Stand exit", "Stand enter"}));
    EXPECT_EQ(changes, 1);
}

// The manager has to make the new phase current before it calls OnEnter. Otherwise the inner
// SetPhase would exit Stand a second time instead of PVPFindOpponent. The inner change completes
// inside the outer one, and each raises its own notification, hence 2.
TEST_F(PhaseManagerTest, ASetPhaseInsideOnEnterLeavesTheLaterPhaseCurrentAndRaisesTwice) {
    Handler(Phase::PVPFindOpponent).onEnter = [this] { phases->SetPhase(Phase::PVPPlay); };
    log.clear();
    phases->SetPhase(Phase::PVPFindOpponent);
    EXPECT_EQ(log, (Log{"Stand exit", "PVPFindOpponent enter", "PVPFindOpponent exit", "PVPPlay enter"}));
    EXPECT_EQ(phases->CurrentPhase(), Phase::PVPPlay);
    EXPECT_EQ(changes, 2);
}

TEST_F(PhaseManagerTest, ADisabledHandlerGetsNoFramesTicksOrTouchesButStillEntersAndExits) {
    phases->SetPhase(Phase::PVPPlay);
    Handler(Phase::PVPPlay).enabled = false;
    log.clear();
    platform::Engine::Step(1.0 / 60);
    // Ticks are called by hand: the step above drives Update, not OnTick.
    phases->OnTick();
    phases->OnTouchDown();
    phases->OnTouchUp();
    EXPECT_TRUE(log.empty());
    Handler(Phase::PVPPlay).enabled = true;
    phases->OnTick();
    platform::Engine::Step(1.0 / 60);
    EXPECT_EQ(log, (Log{"PVPPlay tick", "PVPPlay update"}));
    Handler(Phase::PVPPlay).enabled = false;
    log.clear();
    phases->SetPhase(Phase::PVPEnd);
    EXPECT_EQ(log, (Log{"PVPPlay exit", "PVPEnd enter"}));
}

TEST_F(PhaseManagerTest, ATouchAcrossAPhaseChangeGoesDownInTheFirstAndUpInTheSecond) {
    phases->SetPhase(Phase::PVPPlay);
    platform::Input::FeedTouch(0, platform::TouchPhase::Began, {10, 10});
    platform::Engine::Step(1.0 / 60);
    phases->SetPhase(Phase::PVPEnd);
    platform::Input::FeedTouch(0, platform::TouchPhase::Ended, {10, 10});
    platform::Engine::Step(1.0 / 60);
    EXPECT_TRUE(Handler(Phase::PVPPlay).touchDown);
    EXPECT_FALSE(Handler(Phase::PVPEnd).touchDown);
    // The log still holds enter, exit and update lines from the whole test, so the touch lines are
    // picked out by their endings.
    Log touches;
    for (const auto& line : log)
        if (line.ends_with(" down") || line.ends_with(" up")) touches.push_back(line);
    EXPECT_EQ(touches, (Log{"PVPPlay down", "PVPEnd up"}));
}

TEST_F(PhaseManagerTest, AReenteredPhaseIsTheSameHandlerWithItsFields) {
    phases->SetPhase(Phase::PVPFindOpponent);
    RecordingPhase* first = &Handler(Phase::PVPFindOpponent);
    phases->SetPhase(Phase::Stand);
    phases->SetPhase(Phase::PVPFindOpponent);
    // Comparing addresses shows that leaving a phase does not rebuild its handler, so a field set
    // in one visit is still there in the next.
    EXPECT_EQ(phases->GamePhaseHandler(), first);
    EXPECT_EQ(first->entries, 2);
}

TEST_F(PhaseManagerTest, ASecondHandlerForOnePhaseFails) {
    // SetUp has already registered a handler for Stand, so this one is the duplicate.
    EXPECT_THROW(phases->AddPhaseHandler(std::make_unique<RecordingPhase>(Phase::Stand, log)), std::logic_error);
}

}  // namespace
}  // namespace gatehold
