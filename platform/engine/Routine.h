#pragma once
// Step-wise routines: coroutines that the frame loop resumes once their wait is over.
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds(0.5); } }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. Write routines as member functions or free
// functions taking their arguments by value: a lambda coroutine's captures die with the lambda.
//
// Never write a lambda expression inside a co_await operand: g++ 12 destroys its captures twice.
// Name it first:  auto ready = [load] { return load->isDone; };  co_await WaitUntil(ready);
#include <coroutine>
#include <exception>
#include <functional>

#include "platform/engine/Time.h"

namespace gatehold::platform {

class Routine {
public:
    struct promise_type {
        std::function<bool()> wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

using RoutineHandle = int;

// What a routine waits for; the frame loop resumes it once `ready` answers true.
struct WaitCondition {
    std::function<bool()> ready;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = ready; }
    void await_resume() const noexcept {}
};

inline WaitCondition WaitFrames(int64_t frames) {
    int64_t due = Time::frameCount() + (frames < 1 ? 1 : frames);
    return {[due] { return Time::frameCount() >= due; }};
}
inline WaitCondition NextFrame() { return WaitFrames(1); }
inline WaitCondition WaitSeconds(double seconds) {
    double due = Time::TimeD() + seconds;
    return {[due] { return Time::TimeD() + Time::kEpsilon >= due; }};
}
inline WaitCondition WaitSecondsRealtime(double seconds) {
    double due = Time::UnscaledTimeD() + seconds;
    return {[due] { return Time::UnscaledTimeD() + Time::kEpsilon >= due; }};
}
inline WaitCondition WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }
inline WaitCondition WaitWhile(std::function<bool()> predicate) {
    return {[p = std::move(predicate)] { return !p(); }};
}

}  // namespace gatehold::platform
