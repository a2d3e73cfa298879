/*
 * Feeds scripted touches into Input and checks what each frame then reports. Fed events wait in a
 * queue; when the engine steps, each finger takes at most its next event, so a gesture is spread
 * over as many frames as it has events. A finger that is down with nothing queued stays listed as
 * Stationary, and one that ended or was canceled is listed for one last frame. Expectations
 * therefore depend on the exact number of frames between feeding and reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/Input.h"
#include "tests/platform/LogCapture.h"
#include "platform/engine/Engine.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;

void Frame() { Engine::Step(1.0 / 60.0); }

// Reads the first touch every frame, as a world-touch handler does.
struct FirstTouchReader : Component {
    GATEHOLD_TYPE(FirstTouchReader)
public:
    std::vector<TouchPhase> phases;
    std::vector<Vector2> positions;
    // One-shot request set by the test; Update clears it before feeding, so the touch is fed just
    // once.
    bool feedInUpdate = false;

protected:
    void Update() override {
        if (feedInUpdate) {
            feedInUpdate = false;
            Input::FeedTouch(3, TouchPhase::Began, {50, 60});
            EXPECT_EQ(Input::touchCount(), 0) << "fed events wait for the next frame";
        }
        // Frames without a touch add nothing, so the two lists hold one entry for each frame in
        // which a touch was seen.
        if (Input::touchCount() == 0) return;
        Touch t = Input::GetTouch(0);
        phases.push_back(t.phase);
        positions.push_back(t.position);
    }
};

TEST(InputTest, ATapIsDownOneFrameAndUpTheNext) {
    Input::FeedTap({100, 200});
    EXPECT_EQ(Input::touchCount(), 0);
    // A tap is queued as two events, Began and Ended, and neither shows before a frame has passed.
    EXPECT_EQ(Input::PendingCount(), 2u);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.position, (Vector2{100, 200}));
    EXPECT_EQ(t.deltaPosition, (Vector2{}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::PendingCount(), 0u);
}

TEST(InputTest, ADragReportsItsMovesAndTheirDeltas) {
    // Three moves over (30, 60) give steps of (10, 20). With Began before and Ended after them the
    // drag takes five frames, and the Ended frame has no delta because the finger stays where the
    // last move left it.
    Input::FeedDrag({0, 0}, {30, 60}, 3);
    struct Expected {
        TouchPhase phase;
        Vector2 position, delta;
    };
    const Expected frames[] = {
        {TouchPhase::Began, {0, 0}, {0, 0}},     {TouchPhase::Moved, {10, 20}, {10, 20}},
        {TouchPhase::Moved, {20, 40}, {10, 20}}, {TouchPhase::Moved, {30, 60}, {10, 20}},
        {TouchPhase::Ended, {30, 60}, {0, 0}},
    };
    for (const Expected& e : frames) {
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_NEAR(t.position.x, e.position.x, 1e-4);
        EXPECT_NEAR(t.position.y, e.position.y, 1e-4);
        EXPECT_NEAR(t.deltaPosition.x, e.delta.x, 1e-4);
        EXPECT_NEAR(t.deltaPosition.y, e.delta.y, 1e-4);
    }
}

TEST(InputTest, AFingerHeldStillIsStationaryAndAMoveToTheSamePlaceIsToo) {
    Input::FeedTouch(0, TouchPhase::Began, {5, 5});
    Frame();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // A Moved event without a change of place is reported as Stationary, so a handler can take
    // Moved to mean a real shift.
    Input::FeedTouch(0, TouchPhase::Moved, {5, 5});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::FeedTouch(0, TouchPhase::Moved, {6, 5});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{}));
    Input::FeedTouch(0, TouchPhase::Canceled, {6, 5});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputTest, FingersGoTheirOwnWaysListedInTheOrderTheyCameDown) {
    // Both fingers have two events queued, and they advance side by side: one frame shows both
    // Began events, the next shows Moved for finger 1 and Ended for finger 2.
    Input::FeedTouch(1, TouchPhase::Began, {10, 10});
    Input::FeedTouch(1, TouchPhase::Moved, {20, 10});
    Input::FeedTouch(2, TouchPhase::Began, {90, 90});
    Input::FeedTouch(2, TouchPhase::Ended, {90, 90});
    Frame();
    auto touches = Input::touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 1);
    EXPECT_EQ(touches[1].fingerId, 2);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[1].phase, TouchPhase::Began);
    Frame();
    touches = Input::touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST(InputTest, EventsThatDoNotFitTheFingerAreDroppedWithAWarning) {
    LogCapture log;
    Input::FeedTouch(4, TouchPhase::Moved, {1, 1});
    Input::FeedTouch(5, TouchPhase::Began, {1, 1});
    Input::FeedTouch(5, TouchPhase::Began, {2, 2});
    Input::FeedTouch(6, TouchPhase::Began, {NAN, 1});
    // The second Began of finger 5 has its turn only after the first, hence two frames. The touch
    // staying at (1, 1) shows that the repeat did not move it.
    Frame();
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{1, 1}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Moved of finger 4 dropped: the finger is not down"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Began of finger 5 dropped: the finger is already down"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "not a number was refused"));
}

TEST(InputTest, AskingForATouchThatIsNotThereThrows) {
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    Input::FeedTouch(0, TouchPhase::Began, {1, 1});
    Frame();
    EXPECT_NO_THROW(Input::GetTouch(0));
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST(InputTest, ComponentsPollTheTouchesFedForTheirFrame) {
    auto* reader = GameObject::Create("Hero")->AddComponent<FirstTouchReader>();
    Frame();
    reader->feedInUpdate = true;
    Frame();  // fed during this frame
    EXPECT_TRUE(reader->phases.empty());
    Input::FeedTouch(3, TouchPhase::Moved, {70, 60});
    Input::FeedTouch(3, TouchPhase::Ended, {70, 60});
    // Began, Moved and Ended take one frame each; the fourth frame shows that the reader gets
    // nothing after Ended.
    Frame();
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(reader->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    ASSERT_EQ(reader->positions.size(), 3u);
    EXPECT_EQ(reader->positions[1], (Vector2{70, 60}));
}

TEST(InputTest, FramesThatNobodyAskedAboutStillPass) {
    Input::FeedDrag({0, 0}, {40, 0}, 4);
    Engine::StepFrames(3, 1.0 / 60.0);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The drag moves 10 a frame after its Began at 0, so the third frame is at 20 although no
    // frame before it was read.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 20, 1e-4);
    Engine::StepFrames(100, 1.0 / 60.0);
    EXPECT_EQ(Input::touchCount(), 0);
    Input::FeedTouch(0, TouchPhase::Began, {1, 1});
    Engine::StepFrames(50, 1.0 / 60.0);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(InputTest, AResetForgetsTouchesAndWhatWasFed) {
    Input::FeedTap({1, 1});
    // One frame uses up the Began and leaves the Ended queued, so the reset has both a live touch
    // and a pending event to forget.
    Frame();
    Engine::Reset();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::PendingCount(), 0u);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace gatehold::platform
