/*
 * Holds actions to be run later in one list shared by the whole program. After and AfterFrames
 * turn a delay into an absolute due time or frame number and append a call; Update gathers the ids
 * that have come due and then runs them. Ids rather than positions link the two steps, because an
 * action may add or cancel calls while Update is still working.
 */
#include "platform/engine/DelayedCall.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {
namespace {
struct Call {
    int64_t id;
    // Tells a call made without an owner from one whose owner has since been freed; `owner` is
    // empty in both cases.
    bool hasOwner;
    Ref<GameObject> owner;
    bool byFrames;
    TimeKind kind;
    double due;  // seconds on the call's clock, or a frame number
    int64_t scheduledFrame;
    std::function<void()> action;
};
struct State {
    std::vector<Call> calls;
    int64_t nextId = 1;
};
State& S() {
    static State s;
    return s;
}
std::vector<int64_t>& DueScratch() {
    static std::vector<int64_t> due;
    return due;
}
DelayHandle Add(GameObject* owner, bool byFrames, TimeKind kind, double due, std::function<void()> action) {
    auto& s = S();
    Call c{s.nextId++, owner != nullptr, Ref<GameObject>(owner), byFrames, kind, due, Time::frameCount(), std::move(action)};
    DelayHandle h{c.id};
    s.calls.push_back(std::move(c));
    return h;
}
}  // namespace

DelayHandle DelayedCalls::After(GameObject* owner, double seconds, std::function<void()> action, TimeKind kind) {
    double now = kind == TimeKind::Game ? Time::TimeD() : Time::UnscaledTimeD();
    return Add(owner, false, kind, now + seconds, std::move(action));
}

DelayHandle DelayedCalls::AfterFrames(GameObject* owner, int64_t frames, std::function<void()> action) {
    // At least one frame ahead: asked for in frame 100, a count of 0 or 1 is due in 101 and a
    // count of 3 in 103.
    return Add(owner, true, TimeKind::Game, static_cast<double>(Time::frameCount() + (frames < 1 ? 1 : frames)),
               std::move(action));
}

void DelayedCalls::Cancel(DelayHandle handle) {
    std::erase_if(S().calls, [&](const Call& c) { return c.id == handle.id; });
}

void DelayedCalls::CancelOwner(const GameObject* owner) {
    std::erase_if(S().calls, [&](const Call& c) { return c.hasOwner && c.owner.Raw() == owner; });
}

bool DelayedCalls::IsPending(DelayHandle handle) {
    for (auto& c : S().calls)
        if (c.id == handle.id) return true;
    return false;
}

size_t DelayedCalls::PendingCount() { return S().calls.size(); }

void DelayedCalls::Update() {
    auto& s = S();
    const int64_t frame = Time::frameCount();
    const double frameNumber = static_cast<double>(frame);
    // The small allowance lets a call through when rounding leaves the clock just short of its due
    // time.
    const double gameNow = Time::TimeD() + Time::kEpsilon;
    const double realNow = Time::UnscaledTimeD() + Time::kEpsilon;
    // Collect first: actions may schedule or cancel calls. The list's room is kept from frame to
    // frame (taken while in use, so that a step run from an action gets a list of its own).
    std::vector<int64_t> due = std::move(DueScratch());
    due.clear();
    for (auto& c : s.calls) {
        if (c.scheduledFrame >= frame) continue;  // scheduled in this frame: not before the next
        bool ready = c.byFrames ? frameNumber >= c.due : (c.kind == TimeKind::Game ? gameNow : realNow) >= c.due;
        if (ready) due.push_back(c.id);
    }
    // Runs in scheduling order, not by due time: if calls due at 2.0 and 1.5 are both ready, the
    // one scheduled first goes first.
    for (int64_t id : due) {
        auto it = std::find_if(s.calls.begin(), s.calls.end(), [&](const Call& c) { return c.id == id; });
        if (it == s.calls.end()) continue;  // cancelled by an earlier action
        // Taken out of the list before it runs, since the action may change the list and
        // invalidate `it`.
        Call call = std::move(*it);
        s.calls.erase(it);
        // An inactive owner drops the call for good; it is not put off until the owner is active
        // again.
        if (call.hasOwner && (!call.owner || !call.owner->ActiveInHierarchy())) continue;
        try {
            call.action();
        } catch (const std::exception& e) {
            Log::Error(std::string("Delayed call") + (call.owner ? " on '" + call.owner->Name() + "'" : "") +
                       " failed: " + e.what());
        } catch (...) {
            Log::Error("Delayed call failed with an unknown error");
        }
    }
    DueScratch() = std::move(due);
}

void DelayedCalls::Reset() { S() = State{}; }

}  // namespace gatehold::platform
