#include "framework/boot/MainThreadDispatcher.h"

#include "platform/Log.h"
#include "platform/engine/Routine.h"

namespace gatehold {

void MainThreadDispatcher::Enqueue(std::function<platform::Routine()> routine) {
    std::lock_guard guard(lock_);
    queue_.push_back([this, routine = std::move(routine)] { StartRoutine(routine()); });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    // Run by the drain itself, so that an error it raises stops the drain like any other.
    std::lock_guard guard(lock_);
    queue_.push_back(std::move(action));
}

std::future<void> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    auto promise = std::make_shared<std::promise<void>>();
    auto future = promise->get_future();
    std::lock_guard guard(lock_);
    queue_.push_back([action = std::move(action), promise] {
        try {
            action();
            promise->set_value();
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return future;
}

size_t MainThreadDispatcher::Pending() const {
    std::lock_guard guard(lock_);
    return queue_.size();
}

void MainThreadDispatcher::Update() {
    // Actions run outside the lock: one that enqueues must not wait on itself.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard guard(lock_);
        batch.swap(queue_);
    }
    while (!batch.empty()) {
        auto action = std::move(batch.front());
        batch.pop_front();
        try {
            action();
        } catch (const std::exception& e) {
            // A failing action ends this frame's draining; the rest wait for the next frame,
            // ahead of anything queued meanwhile.
            platform::Log::Error(std::string("MainThreadDispatcher: queued action failed: ") + e.what());
            std::lock_guard guard(lock_);
            for (auto it = batch.rbegin(); it != batch.rend(); ++it) queue_.push_front(std::move(*it));
            return;
        }
    }
}

}  // namespace gatehold
