#include "platform/Input.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/Geometry.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {
namespace {
struct Fed {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
    int64_t frame;  // the frame it was fed in
};

struct State {
    std::vector<Touch> touches;
    std::deque<Fed> pending;
    int64_t frame = 0;  // the frame `touches` describes
};
State& S() {
    static State s;
    static const bool registered = [] {
        Engine::RegisterReset([] { Input::Reset(); });
        return true;
    }();
    (void)registered;
    return s;
}

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

void Drop(const Fed& e, const char* why) {
    Log::Warning("Input: " + std::string(PhaseName(e.phase)) + " of finger " + std::to_string(e.fingerId) + " dropped: " + why);
}

void Apply(std::vector<Touch>& touches, const Fed& e) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (e.phase == TouchPhase::Began) {
        if (it != touches.end()) return Drop(e, "the finger is already down");
        Touch t;
        t.fingerId = e.fingerId;
        t.position = e.position;
        t.phase = TouchPhase::Began;
        touches.push_back(t);
        return;
    }
    if (it == touches.end()) return Drop(e, "the finger is not down");
    Touch& t = *it;
    t.deltaPosition = e.position - t.position;
    t.position = e.position;
    t.phase = e.phase;
    if (e.phase == TouchPhase::Moved && t.deltaPosition == Vector2{}) t.phase = TouchPhase::Stationary;
}

// One frame on from the last: last frame's ends go, the rest hold still unless an event moves them.
void StepFrame(State& s, int64_t frame) {
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::set<int> used, waiting;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        const bool due = it->frame < frame;
        // A finger's events keep their order: once one waits, the later ones wait too.
        if (!due || used.count(it->fingerId) || waiting.count(it->fingerId)) {
            waiting.insert(it->fingerId);
            ++it;
            continue;
        }
        used.insert(it->fingerId);
        Apply(s.touches, *it);
        it = s.pending.erase(it);
    }
}

// Brings the touches up to the current frame: events are applied at the start of each frame,
// which no one can tell apart from applying them when the frame first asks.
State& Current() {
    State& s = S();
    const int64_t now = Time::frameCount();
    if (now < s.frame) s.frame = now;  // the clocks went back (a reset)
    while (s.frame < now) {
        ++s.frame;
        StepFrame(s, s.frame);
        if (s.pending.empty()) {
            // Nothing more can change but the ends dropping out and the moves settling.
            if (s.frame < now) StepFrame(s, s.frame + 1);
            s.frame = now;
        }
    }
    return s;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(Current().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = Current().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index));
    return touches[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() { return Current().touches; }

void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
    if (!math::IsFinite(position)) {
        Log::Warning("Input: a touch fed at a position that is not a number was refused");
        return;
    }
    Current().pending.push_back(Fed{fingerId, phase, position, Time::frameCount()});
}

void Input::FeedTap(Vector2 position, int fingerId) {
    FeedTouch(fingerId, TouchPhase::Began, position);
    FeedTouch(fingerId, TouchPhase::Ended, position);
}

void Input::FeedDrag(Vector2 from, Vector2 to, int steps, int fingerId) {
    steps = std::max(1, steps);
    FeedTouch(fingerId, TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) FeedTouch(fingerId, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
    FeedTouch(fingerId, TouchPhase::Ended, to);
}

size_t Input::PendingCount() { return S().pending.size(); }
void Input::ClearPending() { S().pending.clear(); }
void Input::Reset() { S() = State{}; }

}  // namespace gatehold::platform
