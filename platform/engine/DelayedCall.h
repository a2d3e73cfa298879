#pragma once
// Delayed calls bound to an owner object: run an action after seconds of game or real time, or
// after a number of frames. A call is cancelled by its handle, and when its owner is deactivated
// or destroyed before it is due. Due calls run in the frame phase after the routines.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Object.h"

namespace gatehold::platform {

class GameObject;

enum class TimeKind { Game, Real };

struct DelayHandle {
    int64_t id = 0;
    bool Valid() const { return id != 0; }
    bool operator==(const DelayHandle&) const = default;
};

class DelayedCalls {
public:
    static DelayHandle After(GameObject* owner, double seconds, std::function<void()> action,
                             TimeKind kind = TimeKind::Game);
    static DelayHandle AfterFrames(GameObject* owner, int64_t frames, std::function<void()> action);
    static void Cancel(DelayHandle handle);
    static void CancelOwner(const GameObject* owner);
    static bool IsPending(DelayHandle handle);
    static size_t PendingCount();

private:
    // Driven by the frame loop; Engine::Reset clears them.
    friend class Engine;
    static void Update();
    static void Reset();
};

// The delayed-call facility a component keeps as a field, bound to its object. Once that object
// is gone it schedules nothing, since the component that would be called back is gone with it.
class Executer {
public:
    Executer() = default;
    explicit Executer(GameObject* owner) { Bind(owner); }
    void Bind(GameObject* owner) {
        owner_ = Ref<GameObject>(owner);
        bound_ = owner != nullptr;
    }
    bool IsBound() const { return static_cast<bool>(owner_); }

    DelayHandle Delay(double seconds, std::function<void()> action) {
        if (OwnerGone()) return {};
        return Keep(DelayedCalls::After(owner_.Get(), seconds, std::move(action), TimeKind::Game));
    }
    DelayHandle DelayRealtime(double seconds, std::function<void()> action) {
        if (OwnerGone()) return {};
        return Keep(DelayedCalls::After(owner_.Get(), seconds, std::move(action), TimeKind::Real));
    }
    DelayHandle DelayFrames(int64_t frames, std::function<void()> action) {
        if (OwnerGone()) return {};
        return Keep(DelayedCalls::AfterFrames(owner_.Get(), frames, std::move(action)));
    }
    void Cancel(DelayHandle handle) { DelayedCalls::Cancel(handle); }
    // This executer's calls only: other components of the same object keep theirs.
    void CancelAll() {
        for (DelayHandle h : handles_) DelayedCalls::Cancel(h);
        handles_.clear();
    }

private:
    bool OwnerGone() const { return bound_ && !owner_; }
    DelayHandle Keep(DelayHandle h) {
        // Forget calls that have run, so that a long-lived executer does not grow.
        if (handles_.size() >= 16)
            std::erase_if(handles_, [](DelayHandle k) { return !DelayedCalls::IsPending(k); });
        handles_.push_back(h);
        return h;
    }

    Ref<GameObject> owner_;
    bool bound_ = false;
    std::vector<DelayHandle> handles_;
};

}  // namespace gatehold::platform
