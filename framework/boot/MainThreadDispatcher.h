#pragma once
// A queue of actions for the main thread, safe to fill from any thread, drained once a frame.
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

#include "framework/boot/SingletonMono.h"

namespace gatehold {

class MainThreadDispatcher : public SingletonMono<MainThreadDispatcher> {
    GATEHOLD_TYPE(MainThreadDispatcher)
public:
    // Queues the start of a routine on the dispatcher's object.
    void Enqueue(std::function<platform::Routine()> routine);
    // Queues an action, run once.
    void Enqueue(std::function<void()> action);
    // Queues an action; the future completes when it has run, or fails with its error.
    std::future<void> EnqueueAsync(std::function<void()> action);

    size_t Pending() const;

    // A callback for another thread: each call queues `action` with copies of its arguments for
    // the main thread. Made on the main thread; once the dispatcher is gone, calls do nothing.
    template <class... Args, class F>
    static std::function<void(const Args&...)> Relay(F action) {
        platform::Ref<MainThreadDispatcher> dispatcher(Ins());
        return [dispatcher, action = std::move(action)](const Args&... args) {
            if (auto* d = dispatcher.Get()) d->Enqueue(std::function<void()>([action, args...] { action(args...); }));
        };
    }

protected:
    void Update() override;

private:
    mutable std::mutex lock_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace gatehold
