/*
 * Checks two time displays: one bound to a Timer of the player, with labels, bars and a start
 * button, and one that counts down by itself from a number of seconds. The bound widget shows the
 * state of a Timer in the UserTimer store, so a test that changes the timer directly calls Refresh
 * or steps frames before it looks. Both displays are driven by a TickInterval on their node. Time
 * moves in two ways: clock_ is what the timers measure by, while engine steps make the tickers
 * fire and the count down fall.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/time/TickInterval.h"
#include "framework/time/Timer.h"
#include "framework/time/UserTimer.h"
#include "platform/engine/Engine.h"
#include "presentation/widgets/UICountDownTime.h"
#include "presentation/widgets/UIProgressBar.h"
#include "presentation/widgets/UITimer.h"
#include "tests/presentation/WidgetFixture.h"

namespace gatehold {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Text;

// The expected texts and fills below are worked out from these lengths: the 90 s of kDaily are the
// "01:30s" seen right after a start. If a timer's configuration changes, the numbers here must
// follow.
constexpr int32_t kDaily = 41;    // 90 s
constexpr int32_t kEnergy = 42;   // 60 s, expandable up to 180 s
constexpr int32_t kBroken = 43;   // 60 s, expandable, maxDuration 0
constexpr int32_t kInstant = 44;  // 0 s

class TimerWidgetsTest : public test::WidgetFixture {
protected:
    // A timer widget with every part, bound to `timerId` when it is created.
    UITimer* MakeTimer(int32_t timerId, bool inverse = false) {
        GameObject* root = GameObject::Create("Timer");
        Text* time = Label("Time", root);
        Text* finished = Label("Finished", root);
        auto* start = Part<platform::Button>("Start", root);
        UIProgressBar* bar = ProgressBar("Bar", root);
        UIProgressBar* buffer = ProgressBar("Buffer", root);
        // The parts are set before the widget goes live, so its first enabling already finds the
        // timer id and hooks the timer's start.
        return root->AddComponent<UITimer>([&](UITimer& t) {
            t.timerId = timerId;
            t.timeText = time;
            t.finishedText = finished;
            t.startButton = start;
            t.progressBar = bar;
            t.bufferProgressBar = buffer;
            t.inverse = inverse;
        });
    }
    // Gives the same Timer that a widget bound to this id uses, which is how a Start made in a
    // test reaches the widget.
    static Timer* TimerOf(int32_t id) { return UserTimer::Ins()->FindOrCreate(id); }
    // Reads the fill drawn on the image and not the bar's percent, so clamping is part of what is
    // checked.
    static float Fill(const platform::ObjectRef<UIProgressBar>& bar) { return bar->image->FillAmount(); }

    UICountDownTime* MakeCountDown() {
        GameObject* root = GameObject::Create("CountDown");
        Text* text = Label("Time", root);
        return root->AddComponent<UICountDownTime>([&](UICountDownTime& c) { c.timeText = text; });
    }
};

TEST_F(TimerWidgetsTest, AWidgetWithoutATimerShowsNothingAndItsTicksDoNothing) {
    UITimer* widget = MakeTimer(UITimer::kNoTimer);
    widget->timeText->SetText("layout");
    // At 60 frames a second this is 1.5 s, long enough for a one-second tick to come by.
    Engine::StepFrames(90);
    widget->Refresh();
    EXPECT_EQ(widget->GetTimer(), nullptr);
    EXPECT_EQ(widget->timeText->GetText(), "layout");
    EXPECT_TRUE(Shown(widget->timeText.Get()));
    EXPECT_TRUE(Shown(widget->finishedText.Get()));
    EXPECT_TRUE(widget->startButton->interactable);
    EXPECT_FLOAT_EQ(Fill(widget->progressBar), 1) << "the layout's fill";
}

TEST_F(TimerWidgetsTest, AFinishedTimerShowsTheFinishedLabelAndMayBeStartedWhileActive) {
    // A timer that was never started counts as finished, so the first thing shown is the finished
    // label with the button free.
    UITimer* widget = MakeTimer(kDaily);
    widget->Refresh();
    EXPECT_FALSE(Shown(widget->timeText.Get()));
    EXPECT_TRUE(Shown(widget->finishedText.Get()));
    EXPECT_TRUE(widget->startButton->interactable);
    // The timer is as finished as before; IsActive alone holds the button back. It is a plain
    // field, so Refresh has to be called for it to show.
    widget->IsActive = false;
    widget->Refresh();
    EXPECT_FALSE(widget->startButton->interactable);

    widget->IsActive = true;
    widget->Refresh();
    int started = 0;
    widget->onStart.Add([&] { ++started; });
    // No Refresh follows the press; the start itself must bring labels, button and bar up to date.
    widget->startButton->Press();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(TimerOf(kDaily)->Started());
    EXPECT_EQ(widget->timeText->GetText(), "01:30s");
    EXPECT_TRUE(Shown(widget->timeText.Get()));
    EXPECT_FALSE(Shown(widget->finishedText.Get()));
    EXPECT_FALSE(widget->startButton->interactable);
    EXPECT_FLOAT_EQ(Fill(widget->progressBar), 0) << "no time has passed yet";
}

TEST_F(TimerWidgetsTest, TicksEndATimerWhoseTimeIsUpAndShowWholeSecondsLeft) {
    UITimer* widget = MakeTimer(kDaily, true);
    TimerOf(kDaily)->Start();
    // 90 - 30.1 leaves 59.9 s, which is cut to 59 and not rounded. The bar uses the same whole
    // seconds, and since inverse is set it shows what is left: 59 / 90.
    clock_->AdvanceSeconds(30.1);
    Frame();  // the node's ticker ticks on its first frame
    EXPECT_EQ(widget->timeText->GetText(), "00:59s") << "59.9 seconds left read as 59";
    EXPECT_FLOAT_EQ(Fill(widget->progressBar), 59.0f / 90);
    EXPECT_NE(widget->GetComponent<TickInterval>(), nullptr) << "added to the node when it had none";

    // 90.1 s have now passed, more than the 90 s length. The 70 frames, about 1.17 s, give the
    // ticker time to fire once more and find the timer over.
    clock_->AdvanceSeconds(60);
    Engine::StepFrames(70);
    EXPECT_FALSE(TimerOf(kDaily)->Started()) << "the tick checked the end";
    EXPECT_TRUE(Shown(widget->finishedText.Get()));
    EXPECT_EQ(widget->timeText->GetText(), "00:00s");
}

struct ExpandCase {
    const char* what;
    // Seconds the timer is started with; canStart, bar and buffer are what the widget should show
    // for them.
    float left;
    bool inverse;
    bool canStart;
    float bar;
    float buffer;
};

TEST_F(TimerWidgetsTest, AnExpandableTimerMayBeStartedAgainWhileOneMoreRunStillFits) {
    // A further run adds 60 s and must stay within 180 s: 100 + 60 = 160 fits, 130 + 60 = 190 does
    // not. The buffer bar shows that sum over 180, clamped to 1. The main bar shows the time left
    // over 180 when inverse is set; otherwise it shows the part of one run that has passed, (60 -
    // 20) / 180 for 20 s left, and 0 while more than one run is left.
    const ExpandCase cases[] = {
        {"100 s left", 100, false, true, 0, 160.0f / 180},
        {"100 s left, showing what is left", 100, true, true, 100.0f / 180, 160.0f / 180},
        {"130 s left", 130, false, false, 0, 1},
        {"20 s left", 20, false, true, 40.0f / 180, 80.0f / 180},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(c.what);
        Wipe();
        UITimer* widget = MakeTimer(kEnergy, c.inverse);
        TimerOf(kEnergy)->Start(c.left);
        widget->Refresh();
        EXPECT_EQ(widget->startButton->interactable, c.canStart);
        EXPECT_FLOAT_EQ(Fill(widget->progressBar), c.bar);
        EXPECT_FLOAT_EQ(Fill(widget->bufferProgressBar), c.buffer);
    }
}

TEST_F(TimerWidgetsTest, AnExtensionOfARunningTimerIsNotAStart) {
    UITimer* widget = MakeTimer(kEnergy);
    int started = 0;
    widget->onStart.Add([&] { ++started; });
    widget->startButton->Press();
    EXPECT_EQ(widget->timeText->GetText(), "01:00s");
    // Adds a second run, 60 + 60 = 120 s, which still fits into 180. As no start is reported,
    // onStart stays at 1 and the label keeps its old text until Refresh.
    widget->startButton->Press();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(TimerOf(kEnergy)->Started());
    widget->Refresh();
    EXPECT_EQ(widget->timeText->GetText(), "02:00s") << "the extension shows on the next refresh";
}

struct ZeroCase {
    const char* what;
    int32_t timerId;
    // Seconds to start the timer with; 0 leaves it not started.
    float runFor;
    bool inverse;
    float bar;
};

TEST_F(TimerWidgetsTest, ATimerWithoutALengthDoesNotDivideByZero) {
    // Without a length there is no ratio, so the bar takes the end that fits the state: a running
    // timer has 0 done and 1 left, a finished one 1 done and 0 left.
    const ZeroCase cases[] = {
        {"expandable, maxDuration 0, running", kBroken, 100, false, 0},
        {"expandable, maxDuration 0, running, time left shown", kBroken, 100, true, 1},
        {"expandable, maxDuration 0, never started", kBroken, 0, false, 1},
        {"0 seconds long, finished", kInstant, 0, false, 1},
        {"0 seconds long, finished, time left shown", kInstant, 0, true, 0},
    };
    for (const ZeroCase& c : cases) {
        SCOPED_TRACE(c.what);
        Wipe();
        UITimer* widget = MakeTimer(c.timerId, c.inverse);
        // No case yields 0.5 by itself, so finding it after Refresh shows that the buffer bar was
        // left untouched.
        widget->bufferProgressBar->SetPercent(0.5f);
        if (c.runFor > 0) TimerOf(c.timerId)->Start(c.runFor);
        widget->Refresh();
        EXPECT_FLOAT_EQ(Fill(widget->progressBar), c.bar);
        EXPECT_NE(widget->progressBar->progressText->GetText().find('%'), std::string::npos);
        EXPECT_EQ(widget->progressBar->progressText->GetText().find("nan"), std::string::npos);
        EXPECT_FLOAT_EQ(Fill(widget->bufferProgressBar), 0.5f) << "no buffer without a length";
    }
}

TEST_F(TimerWidgetsTest, SetTimerMovesTheStartHookAndAGoneWidgetHearsNothing) {
    UITimer* widget = MakeTimer(kDaily);
    Timer* daily = TimerOf(kDaily);
    Timer* energy = TimerOf(kEnergy);
    EXPECT_EQ(daily->OnStart.Count(), 1u);
    // The hook has to leave the old timer as well as join the new one, or a start of the daily
    // timer would still reach this widget.
    widget->SetTimer(energy);
    EXPECT_EQ(daily->OnStart.Count(), 0u);
    EXPECT_EQ(energy->OnStart.Count(), 1u);

    // Disabling lets go of the timer, the button and the ticker. Enabling must hook the timer once
    // again and not a second time on top.
    widget->SetEnabled(false);
    EXPECT_EQ(energy->OnStart.Count(), 0u);
    EXPECT_TRUE(widget->startButton->onClick.Empty());
    EXPECT_TRUE(widget->GetComponent<TickInterval>()->onTick.Empty());
    widget->SetEnabled(true);
    EXPECT_EQ(energy->OnStart.Count(), 1u);

    // The ticker is a component of its own and stays on the node when the widget goes, so a
    // handler left behind would still be called. It is fetched while the widget can be asked for
    // it.
    TickInterval* ticker = widget->GetComponent<TickInterval>();
    Engine::Destroy(widget);
    Frame();
    EXPECT_EQ(energy->OnStart.Count(), 0u);
    EXPECT_TRUE(ticker->onTick.Empty());
    energy->Start();  // ASan reports a call into the freed widget
    Engine::StepFrames(70);
}

TEST_F(TimerWidgetsTest, AWidgetOutlivingThePlayersTimersLetsGoOfThem) {
    UITimer* widget = MakeTimer(kDaily);
    // The Ref turns empty when the widget is destroyed, so the test can ask about it after Quit
    // without using the raw pointer.
    platform::Ref<UITimer> ref(widget);
    Engine::Quit();  // the store and its timers go with the widgets, in whatever order
    EXPECT_FALSE(ref);
}

// --- UICountDownTime

TEST_F(TimerWidgetsTest, ACountDownShowsWholeSecondsRoundedHalfToEven) {
    // Halves go to the even second: 90.5 becomes 90, 91.5 becomes 92. Hours appear once they are
    // needed, 3725 = 3600 + 2 * 60 + 5. Negative values and NaN read as zero, and infinity stops
    // at 9999 days.
    const std::pair<float, std::string> cases[] = {
        {90.5f, "01:30"}, {91.5f, "01:32"}, {90.4f, "01:30"}, {3725, "01:02:05"},
        {-5, "00:00"},    {0, "00:00"},     {std::numeric_limits<float>::quiet_NaN(), "00:00"},
        {std::numeric_limits<float>::infinity(), "9999d 00:00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        UICountDownTime* countDown = MakeCountDown();
        countDown->StartWithDuration(seconds);
        EXPECT_EQ(countDown->timeText->GetText(), text);
    }
}

TEST_F(TimerWidgetsTest, ACountDownFallsByTheTimeBetweenTicksAndStopsAtZero) {
    UICountDownTime* countDown = MakeCountDown();
    countDown->StartWithDuration(2.5f);
    Engine::Step(0.5);
    EXPECT_FLOAT_EQ(countDown->RemainingSeconds(), 2.5f) << "the first tick is one interval away";
    Engine::Step(0.5);
    // The tick takes off the one second that has passed, 2.5 - 1 = 1.5, and 1.5 rounds to the even
    // 2 in the label.
    EXPECT_FLOAT_EQ(countDown->RemainingSeconds(), 1.5f);
    EXPECT_EQ(countDown->timeText->GetText(), "00:02");

    countDown->SetEnabled(false);
    // Three seconds, twice what is left, so a count that went on while disabled would have ended
    // at zero.
    Engine::StepFrames(6, 0.5);
    EXPECT_FLOAT_EQ(countDown->RemainingSeconds(), 1.5f) << "the count stands still while disabled";

    countDown->SetEnabled(true);
    // Five seconds for the 1.5 left: the second tick would lead to -0.5, and the count has to stop
    // at exactly 0.
    Engine::StepFrames(10, 0.5);
    EXPECT_EQ(countDown->RemainingSeconds(), 0);
    EXPECT_EQ(countDown->timeText->GetText(), "00:00");
}

TEST_F(TimerWidgetsTest, ACountDownStartedBelowZeroStaysAtZero) {
    UICountDownTime* countDown = MakeCountDown();
    countDown->StartWithDuration(-5);
    Engine::StepFrames(120);
    EXPECT_EQ(countDown->RemainingSeconds(), 0);
    EXPECT_EQ(countDown->timeText->GetText(), "00:00");
}

TEST_F(TimerWidgetsTest, ACountDownUsesTheTickerOfItsNodeAndLetsGoOfItWhenDestroyed) {
    GameObject* root = GameObject::Create("CountDown");
    // The node brings a ticker with an interval of its own. The count down must take it over as it
    // is and not add a second one.
    TickInterval* ticker = root->AddComponent<TickInterval>([](TickInterval& t) { t.interval = 0.5f; });
    Text* text = Label("Time", root);
    UICountDownTime* countDown = root->AddComponent<UICountDownTime>([&](UICountDownTime& c) { c.timeText = text; });
    countDown->StartWithDuration(10);
    // 31 frames are about 0.517 s, just past the first half-second tick and well before the next.
    // The tolerance covers a tick that comes a frame late, 1 / 60 s.
    Engine::StepFrames(31);
    EXPECT_NEAR(countDown->RemainingSeconds(), 9.5f, 0.02f) << "ticks every half second";
    EXPECT_EQ(root->GetComponents<TickInterval>().size(), 1u);
    Engine::Destroy(countDown);
    Frame();
    EXPECT_TRUE(ticker->onTick.Empty());
    Engine::StepFrames(60);
}

}  // namespace
}  // namespace gatehold
