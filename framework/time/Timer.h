#pragma once
// A countdown on the device's local wall clock that keeps running while the game is closed.
// Nothing ends it on its own: its end is noticed when somebody calls CheckEnd.
#include <cstdint>

#include "framework/time/TimerConfig.h"
#include "platform/Event.h"
#include "platform/TimeSpan.h"

namespace gatehold {

class BaseUserData;

class Timer {
public:
    using TimerEvent = platform::Event<>;

    // For the save reader, which fills the members in.
    Timer() = default;
    explicit Timer(const TimerConfig& config) : id_(config.id) {}
    // A copy would share the block it marks and split the handlers from the state they follow.
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Not saved; raised after the state has changed.
    TimerEvent OnStart;
    TimerEvent OnEnded;
    TimerEvent OnExpand;

    int32_t Id() const { return id_; }
    // Local wall-clock ticks of 100 ns since 0001-01-01; 0 until first started.
    int64_t EndTime() const { return endTime_; }
    bool Started() const { return started_; }

    // The row of TimerSetting with this id, looked up anew on each call; none when it is gone.
    const TimerConfig* Config() const;
    // A timer never started counts as finished.
    bool Finished() const;
    // Negative once the end has passed.
    platform::TimeSpan RemainingTime() const;

    // Start(seconds) with the config's duration.
    void Start();
    // Starts a stopped timer for the whole seconds given (cut towards zero). A running
    // expandable timer is extended from its end, or from now when that end has passed; a
    // running timer of any other kind is left alone, even after its end, until it is stopped.
    // Without a config row it logs an error and does nothing.
    void Start(float seconds);
    // Ends the countdown now.
    void Stop();
    // Stops the timer when it is running and has run out.
    void CheckEnd();

    template <class V>
    void Visit(V& v) {
        v("Id", id_);
        v("EndTime", endTime_);
        v("Started", started_);
    }

private:
    friend class UserTimer;

    bool HasConfig() const;
    // Tells the owning block that there is something new to write.
    void MarkChanged();
    // A saved end outside the calendar would overflow the arithmetic on it.
    void ClampEndTime();

    int32_t id_ = 0;
    int64_t endTime_ = 0;
    bool started_ = false;
    // The block that saves this timer; none for a timer on its own.
    BaseUserData* owner_ = nullptr;
};

}  // namespace gatehold
