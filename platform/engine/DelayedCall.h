#pragma once
// Delayed calls bound to an owner object: run an action after seconds of game or real time, or
// after a number of frames. A call is cancelled by its handle, and when its owner is deactivated
// or destroyed before it is due. Due calls run in the frame phase after the routines.
#include <cstdint>
#include <functional>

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

    // Driven by the frame loop.
    static void Update();
    static void Reset();
};

// The delayed-call facility a component keeps as a field, bound to its object.
class Executer {
public:
    Executer() = default;
    explicit Executer(GameObject* owner) : owner_(owner) {}
    void Bind(GameObject* owner) { owner_ = Ref<GameObject>(owner); }
    bool IsBound() const { return static_cast<bool>(owner_); }

    DelayHandle Delay(double seconds, std::function<void()> action) {
        return DelayedCalls::After(owner_.Get(), seconds, std::move(action), TimeKind::Game);
    }
    DelayHandle DelayRealtime(double seconds, std::function<void()> action) {
        return DelayedCalls::After(owner_.Get(), seconds, std::move(action), TimeKind::Real);
    }
    DelayHandle DelayFrames(int64_t frames, std::function<void()> action) {
        return DelayedCalls::AfterFrames(owner_.Get(), frames, std::move(action));
    }
    void Cancel(DelayHandle handle) { DelayedCalls::Cancel(handle); }
    void CancelAll() {
        if (owner_) DelayedCalls::CancelOwner(owner_.Get());
    }

private:
    Ref<GameObject> owner_;
};

}  // namespace gatehold::platform
