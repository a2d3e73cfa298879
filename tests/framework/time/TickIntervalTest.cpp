/*
 * Drives a repeating ticker frame by frame and checks when its handlers run and which times they
 * can read. FrameAt turns an absolute game time into an engine step, Make attaches the ticker with
 * a recorder, and the recorded entries are compared with expected times. The cases inside one test
 * share the engine's clock and objects, so a looping test resets the engine and clears the record
 * before it builds the next ticker.
 */
#include "framework/time/TickInterval.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "tests/platform/LogCapture.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace gatehold {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::LogLevel;
using platform::Time;

// What a handler saw while a tick ran.
struct Seen {
    float time;
    float elapsed;
    float due;
};

class TickIntervalTest : public ::testing::Test {
protected:
    // One frame that ends at game time `t` (seconds; at time scale 1).
    static void FrameAt(double t) { Engine::Step(t - Time::TimeD()); }

    // The interval goes in through the callback given to AddComponent, and the recorder is added
    // afterwards. The recorder reads ticker_ when it runs, not when it is added, so it follows
    // whichever ticker was made last.
    TickInterval* Make(float interval) {
        ticker_ = GameObject::Create("ticker")->AddComponent<TickInterval>(
            [interval](TickInterval& t) { t.interval = interval; });
        ticker_->onTick.Add(
            [this] { seen_.push_back({Time::time(), ticker_->TimeEslaped(), ticker_->NextTickTime()}); });
        return ticker_;
    }
    std::vector<float> TickTimes() const {
        std::vector<float> out;
        for (const Seen& s : seen_) out.push_back(s.time);
        return out;
    }

    TickInterval* ticker_ = nullptr;
    std::vector<Seen> seen_;
};

void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A failed ASSERT leaves only this helper, which keeps the loop from indexing past a shorter
    // result; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "tick " << i;
}

struct Schedule {
    const char* name;
    double createdAt;
    std::vector<double> frames;
    std::vector<float> ticks;
    float nextDue;
};

TEST_F(TickIntervalTest, TicksOnceAFrameWhenDueAndDropsLateness) {
    // Created at 10.0, the first ticker is due at 10.0, ticks at 10.4 and is next due at 11.4, so
    // 11.0 and 11.3 pass silently. The tick at 12.6 sets 13.6, not 12.4: lateness is not caught
    // up.
    const Schedule cases[] = {
        {"first frame ticks, then due a full interval after each tick", 10.0, {10.4, 11.0, 11.3, 12.6},
         {10.4f, 12.6f}, 13.6f},
        {"a frame spanning several intervals gives one tick", 0.0, {1.0, 4.5, 5.0}, {1.0f, 4.5f}, 5.5f},
    };
    for (const Schedule& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        seen_.clear();
        FrameAt(c.createdAt);
        Make(1);
        EXPECT_FLOAT_EQ(ticker_->LastTickTime(), static_cast<float>(c.createdAt));
        EXPECT_FLOAT_EQ(ticker_->NextTickTime(), static_cast<float>(c.createdAt));
        for (double t : c.frames) FrameAt(t);
        ExpectTimes(TickTimes(), c.ticks);
        EXPECT_FLOAT_EQ(ticker_->NextTickTime(), c.nextDue);
    }
}

TEST_F(TickIntervalTest, HandlersSeeTheTimesOfTheTickBeforeTheyMoveOn) {
    FrameAt(10.0);
    Make(1);
    for (double t : {10.4, 11.0, 11.3, 12.6}) FrameAt(t);
    ASSERT_EQ(seen_.size(), 2u);
    // The first tick counts from creation; the second from the first tick and was due at 11.4.
    // Differences of float times carry the float's rounding at that size.
    EXPECT_NEAR(seen_[0].elapsed, 0.4f, 1e-5);
    // Still the creation time, not 11.4: the next due time is set after the handlers have run.
    EXPECT_FLOAT_EQ(seen_[0].due, 10.0f);
    EXPECT_NEAR(seen_[1].elapsed, 2.2f, 1e-5);
    EXPECT_FLOAT_EQ(seen_[1].due, 11.4f);
    EXPECT_FLOAT_EQ(ticker_->LastTickTime(), 12.6f);
}

TEST_F(TickIntervalTest, StopsWhileGameTimeStandsStill) {
    Make(1);
    FrameAt(0.5);
    ASSERT_EQ(seen_.size(), 1u);
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) Engine::Step(60);
    EXPECT_EQ(seen_.size(), 1u);
    EXPECT_FLOAT_EQ(ticker_->NextTickTime(), 1.5f) << "the pause moves nothing";

    Time::SetTimeScale(2);
    Engine::Step(0.25);  // game time 1.0
    Engine::Step(0.25);  // 1.5
    // At scale 2 each 0.25 step adds 0.5 of game time. The tick at exactly 1.5 shows that reaching
    // the due time is enough.
    ExpectTimes(TickTimes(), {0.5f, 1.5f});
}

struct Resume {
    const char* name;
    bool restart;
    std::vector<float> ticks;
};

TEST_F(TickIntervalTest, RestartWaitsAFullIntervalWhereEnablingAloneTicksAtOnce) {
    // Both tickers tick at 0.5 and so are due at 2.5 when disabled. Restart at 5 moves that to 7,
    // giving 7 and 9. Enabling alone keeps the old 2.5, so the frame at 5.5 ticks, the next is due
    // at 7.5, and 9.0 is the first frame to reach it.
    const Resume cases[] = {
        {"Restart at 5 with interval 2", true, {7.0f, 9.0f}},
        {"enabled again without Restart", false, {5.5f, 9.0f}},
    };
    for (const Resume& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        seen_.clear();
        Make(2);
        FrameAt(0.5);
        ticker_->SetEnabled(false);
        FrameAt(3.0);
        FrameAt(5.0);
        ASSERT_EQ(seen_.size(), 1u) << "nothing ticks while disabled";
        seen_.clear();

        if (c.restart) {
            ticker_->Restart();
            EXPECT_TRUE(ticker_->Enabled());
            EXPECT_FLOAT_EQ(ticker_->LastTickTime(), 5.0f);
            EXPECT_FLOAT_EQ(ticker_->NextTickTime(), 7.0f);
        } else {
            ticker_->SetEnabled(true);
        }
        for (double t : {5.5, 6.9, 7.0, 9.0}) FrameAt(t);
        ExpectTimes(TickTimes(), c.ticks);
    }
}

TEST_F(TickIntervalTest, AnIntervalChangeWaitsForTheNextScheduling) {
    Make(1);
    FrameAt(0.5);  // ticks, next due 1.5
    // The due time 1.5 was computed with the old interval and stands. The tick at 1.5 reads the
    // new one and schedules 1.5 + 3 = 4.5.
    ticker_->interval = 3;
    FrameAt(1.0);
    FrameAt(1.5);
    EXPECT_FLOAT_EQ(ticker_->NextTickTime(), 4.5f);
    ExpectTimes(TickTimes(), {0.5f, 1.5f});
}

TEST_F(TickIntervalTest, AThrowingHandlerLeavesTheTickDueForTheNextFrame) {
    test::LogCapture log;
    Make(1);
    int calls = 0;
    ticker_->onTick.Add([&calls] {
        if (++calls == 1) throw std::runtime_error("handler failed");
    });
    FrameAt(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "handler failed"));
    EXPECT_FLOAT_EQ(ticker_->NextTickTime(), 0.0f);
    EXPECT_FLOAT_EQ(ticker_->LastTickTime(), 0.0f);

    // Had the failed tick been counted, the next would be due at 1.5 and this frame would stay
    // silent.
    FrameAt(0.75);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(ticker_->LastTickTime(), 0.75f);
    EXPECT_FLOAT_EQ(ticker_->NextTickTime(), 1.75f);
}

TEST_F(TickIntervalTest, SceneDataSetsTheIntervalBeforeCreation) {
    RegisterGameTypes();
    FrameAt(2.0);
    GameObject* object = platform::BuildObjectFromData(
        nlohmann::json::parse(R"({"name": "clock", "components": [{"type": "TickInterval", "interval": 0.25}]})"),
        nullptr, "test");
    auto* ticker = object->GetComponent<TickInterval>();
    ASSERT_NE(ticker, nullptr);
    EXPECT_FLOAT_EQ(ticker->interval, 0.25f);
    // The ticker is due at its creation time, 2.0, not one interval later at 2.25.
    EXPECT_FLOAT_EQ(ticker->NextTickTime(), 2.0f);
}

}  // namespace
}  // namespace gatehold
