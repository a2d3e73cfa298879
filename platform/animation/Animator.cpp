/*
 * Runs a state machine over a shared, read-only controller, keeping the parameter values, the
 * current state and the one fading in on the animator itself. Binding a controller builds the
 * values and behaviours and enters a start state; after that, Advance moves time, fires events,
 * runs updates, ends fades and checks transitions. Every change of state goes through SwitchTo,
 * StartTransition or FinishFade, which write the new state before calling any behaviour. Callbacks
 * may play, rebind or destroy the animator, so each caller compares its saved generation with the
 * live one after every callback and stops when they differ.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {
namespace {
const char* TypeText(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Trigger: return "a trigger";
    }
    return "?";
}
}  // namespace

// The path is kept even when loading fails, so WriteJson still writes back what was read. A JSON
// null or an empty path leaves no controller and logs nothing.
void AnimatorControllerRef::ReadJson(const nlohmann::json& j, const std::string& where) {
    controller.reset();
    path.clear();
    if (j.is_null()) return;
    ReadJsonValue(j, path, where);
    if (path.empty()) return;
    controller = AnimatorController::Load(path);
    if (!controller) Log::Warning(where + ": no usable animator controller at \"" + path + "\"");
}

std::string Animator::ObjectName() const { return IsCreated() ? gameObject().Name() : std::string("?"); }

// A refused controller does not leave the old one in place: null goes through the same steps, so
// the animator ends up with no states, values or behaviours.
void Animator::SetController(AnimatorControllerPtr controller) {
    if (controller) {
        auto errors = controller->Validate();
        if (!errors.empty()) {
            std::string message = "Animator on '" + ObjectName() + "': controller \"" + controller->name + "\" refused:";
            for (auto& e : errors) message += "\n  " + e;
            Log::Error(message);
            controller = nullptr;
        }
    }
    controller_ = std::move(controller);
    // Skipped when the stored reference already holds this controller, so a path read from JSON is
    // not overwritten by the controller's name.
    if (storedController_.controller != controller_) storedController_ = {controller_, controller_ ? controller_->name : ""};
    // Reading JSON fills controller_ without validating or binding it. This flag tells OnCreated
    // and OnEnable that the work is done, so neither repeats it.
    bound_ = true;
    Rebind();
}

// values_ runs parallel to the controller's parameters: the same index serves both, and the
// getters, setters and conditions rely on it.
void Animator::ResetValues() {
    values_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset even if its default says true; only a Bool takes defaultBool.
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        values_.push_back(v);
    }
}

// The old state gets no OnStateExit, because current_ is cleared before the new start state is
// entered. A Play request still waiting is dropped too, as its index belonged to the previous
// binding.
void Animator::Rebind() {
    ++generation_;
    ResetValues();
    auto lists = std::make_shared<BehaviourLists>();
    if (controller_) {
        for (const auto& state : controller_->states) {
            // One list for each state, even an empty one, so a state index can be used directly on
            // the lists.
            lists->emplace_back();
            for (const auto& make : state.behaviours) {
                // A behaviour that throws while being made is logged and left out; the rest of the
                // state's behaviours are still made.
                try {
                    if (auto b = make()) lists->back().push_back(std::move(b));
                } catch (const std::exception& e) {
                    Log::Error("Animator on '" + ObjectName() + "': a behaviour of state \"" + state.name +
                               "\" could not be made: " + e.what());
                }
            }
        }
    }
    behaviours_ = lists;
    current_ = {};
    next_ = {};
    fading_ = false;
    started_ = false;
    pendingState_ = -1;
    // On an inactive object the start is left to OnEnable, which sees started_ still false.
    if (controller_ && IsActiveAndEnabled()) EnterStart();
}

// A Play or CrossFade asked for before the start takes the place of the default state.
void Animator::EnterStart() {
    int state = pendingState_ >= 0 ? pendingState_ : controller_->DefaultStateIndex();
    double time = pendingState_ >= 0 ? pendingTime_ : 0;
    // The request is cleared and started_ set before the switch, so a Play made inside
    // OnStateEnter takes effect at once instead of being stored.
    pendingState_ = -1;
    started_ = true;
    if (state >= 0) SwitchTo(state, time);
}

bool Animator::Running() const { return controller_ && started_ && IsActiveAndEnabled(); }

void Animator::OnCreated() {
    if (controller_ && !bound_) SetController(controller_);
}

void Animator::OnEnable() {
    // If this binding already enters the start state, started_ is true by the test below and the
    // state is not entered twice.
    if (controller_ && !bound_) SetController(controller_);
    if (!controller_) return;
    if (!started_) {
        EnterStart();
    } else if (pendingState_ >= 0) {
        // Reached when the state was kept through a disable and Play was called meanwhile: the
        // kept state is exited and the requested one entered.
        int state = pendingState_;
        pendingState_ = -1;
        SwitchTo(state, pendingTime_);
    }
}

// The states are dropped without OnStateExit. Raising the generation stops a step that is under
// way if one of its callbacks disabled the animator.
void Animator::OnDisable() {
    if (keepAnimatorStateOnDisable) return;
    ++generation_;
    ResetValues();
    current_ = {};
    next_ = {};
    fading_ = false;
    started_ = false;
    pendingState_ = -1;
}

void Animator::LateUpdate() {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Parameters.

const AnimatorParameter* Animator::Find(const std::string& name, AnimatorParameterType type, const char* op) const {
    // Only a failed lookup needs the text: parameters are set every frame.
    auto where = [&] { return "Animator on '" + ObjectName() + "': " + op + " \"" + name + "\": "; };
    if (!controller_) {
        Log::Warning(where() + "no controller");
        return nullptr;
    }
    int index = controller_->ParameterIndex(name);
    if (index < 0) {
        Log::Warning(where() + "the parameter does not exist");
        return nullptr;
    }
    const AnimatorParameter& p = controller_->parameters[static_cast<size_t>(index)];
    // A trigger may be read through GetBool, but SetBool on one is refused; SetTrigger and
    // ResetTrigger are the ways to change it.
    const bool fits = p.type == type || (type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger &&
                                         std::string(op) == "GetBool");
    if (!fits) {
        Log::Warning(where() + "the parameter is " + TypeText(p.type));
        return nullptr;
    }
    return &p;
}

namespace {
// Works only for a pointer into this controller's own parameter array, as Find returns; the
// distance from the first element is the index.
size_t IndexIn(const AnimatorController& c, const AnimatorParameter* p) {
    return static_cast<size_t>(p - c.parameters.data());
}
}  // namespace

bool Animator::HasParameter(const std::string& name) const { return controller_ && controller_->ParameterIndex(name) >= 0; }

void Animator::SetBool(const std::string& name, bool value) {
    if (auto* p = Find(name, AnimatorParameterType::Bool, "SetBool")) values_[IndexIn(*controller_, p)].b = value;
}
bool Animator::GetBool(const std::string& name) const {
    auto* p = Find(name, AnimatorParameterType::Bool, "GetBool");
    return p && values_[IndexIn(*controller_, p)].b;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (auto* p = Find(name, AnimatorParameterType::Float, "SetFloat")) values_[IndexIn(*controller_, p)].f = value;
}
float Animator::GetFloat(const std::string& name) const {
    auto* p = Find(name, AnimatorParameterType::Float, "GetFloat");
    return p ? values_[IndexIn(*controller_, p)].f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (auto* p = Find(name, AnimatorParameterType::Int, "SetInteger")) values_[IndexIn(*controller_, p)].i = value;
}
int Animator::GetInteger(const std::string& name) const {
    auto* p = Find(name, AnimatorParameterType::Int, "GetInteger");
    return p ? values_[IndexIn(*controller_, p)].i : 0;
}
void Animator::SetTrigger(const std::string& name) {
    if (auto* p = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) values_[IndexIn(*controller_, p)].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (auto* p = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) values_[IndexIn(*controller_, p)].b = false;
}

// States.

bool Animator::HasState(const std::string& name) const { return controller_ && controller_->StateIndex(name) >= 0; }

// Returns -1 after logging, and the callers then leave the current state alone.
int Animator::FindState(const std::string& name, const char* op) const {
    const std::string where = "Animator on '" + ObjectName() + "': " + op + " \"" + name + "\": ";
    if (!controller_) {
        Log::Warning(where + "no controller");
        return -1;
    }
    int index = controller_->StateIndex(name);
    if (index < 0) Log::Warning(where + "no such state");
    return index;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    int index = FindState(state, "Play");
    if (index < 0) return;
    // Not capped at 1: 2.5 starts halfway through the third loop. Negative, infinite and NaN times
    // become 0.
    double t = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
    if (!Running()) {
        pendingState_ = index;
        pendingTime_ = t;
        return;
    }
    SwitchTo(index, t);
}

void Animator::CrossFade(const std::string& state, float seconds, float normalizedOffset) {
    int index = FindState(state, "CrossFade");
    if (index < 0) return;
    double offset = std::isfinite(normalizedOffset) ? std::clamp(normalizedOffset, 0.0f, 1.0f) : 0.0;
    // Only the state and offset are remembered, and the latest request wins. The fade length is
    // lost, since at the start there is no state to fade from.
    if (!Running()) {
        pendingState_ = index;
        pendingTime_ = offset;
        return;
    }
    StartTransition(index, std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0, offset);
}

// Order matters here: the new state is in place before the first callback, so a behaviour that
// asks for the current state sees the destination. The source exits first, then the destination of
// a fade that was cut off, and the new state enters last.
void Animator::SwitchTo(int state, double normalizedTime) {
    const Playing oldCurrent = current_, oldNext = next_;
    const bool wasFading = fading_;
    const uint64_t generation = ++generation_;
    current_ = {state, normalizedTime};
    next_ = {};
    fading_ = false;
    Ref<Animator> self(this);
    if (oldCurrent.state >= 0) CallBehaviours(oldCurrent, Callback::Exit);
    // self is tested before generation_, since a callback may have destroyed this animator. If a
    // callback started another change, the Enter below is skipped because that state is no longer
    // wanted.
    if (!self || generation != generation_) return;
    if (wasFading) CallBehaviours(oldNext, Callback::Exit);
    if (!self || generation != generation_) return;
    CallBehaviours(current_, Callback::Enter);
}

// A source that is not already fading stays current and gets its OnStateExit only when the fade
// ends, in FinishFade.
void Animator::StartTransition(int state, double seconds, double offset) {
    if (fading_ && next_.state == state) return;
    if (seconds <= 0) {
        SwitchTo(state, offset);
        return;
    }
    // A fade that is cut short leaves from where it had got to: its destination.
    Playing left;
    // With A fading to B, a new fade to C exits A now, makes B the source and enters C; B exits
    // when the new fade ends.
    if (fading_) {
        left = current_;
        current_ = next_;
    }
    const uint64_t generation = ++generation_;
    next_ = {state, offset};
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = seconds;
    Ref<Animator> self(this);
    if (left.state >= 0) CallBehaviours(left, Callback::Exit);
    if (!self || generation != generation_) return;
    const Playing entering = next_;
    CallBehaviours(entering, Callback::Enter);
}

// Returns the generation as it stood before the exit callbacks ran. If the live one differs
// afterwards, a callback has changed the state and the caller must stop.
uint64_t Animator::FinishFade() {
    const Playing left = current_;
    current_ = next_;
    next_ = {};
    fading_ = false;
    const uint64_t generation = ++generation_;
    CallBehaviours(left, Callback::Exit);
    return generation;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    return current_.state >= 0 ? InfoOf(current_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const { return fading_ ? InfoOf(next_) : AnimatorStateInfo{}; }

bool Animator::IsInTransition(int) const { return fading_; }

// The speed given here leaves out the animator's own `speed`, which StateRate multiplies in.
AnimatorStateInfo Animator::InfoOf(const Playing& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0) return info;
    const auto& state = controller_->states[static_cast<size_t>(p.state)];
    const AnimationClipData* clip = controller_->ClipOf(p.state);
    info.name = state.name;
    info.normalizedTime = static_cast<float>(p.time);
    // Without a clip the length is 1 second, so normalised time then counts seconds, and the state
    // does not loop.
    info.length = clip ? clip->length : 1.0f;
    info.loop = clip && clip->loop;
    float multiplier = 1;
    if (!state.speedParameter.empty()) {
        int index = controller_->ParameterIndex(state.speedParameter);
        if (index >= 0) multiplier = values_[static_cast<size_t>(index)].f;
    }
    info.speed = state.speed * multiplier;
    return info;
}

// The pointers are owned by the animator's lists; do not hold them past a Rebind, which replaces
// those lists.
std::vector<StateMachineBehaviour*> Animator::GetBehaviours(const std::string& state) const {
    std::vector<StateMachineBehaviour*> out;
    if (!controller_ || !behaviours_) return out;
    int index = controller_->StateIndex(state);
    if (index < 0 || index >= static_cast<int>(behaviours_->size())) return out;
    for (auto& b : (*behaviours_)[static_cast<size_t>(index)]) out.push_back(b.get());
    return out;
}

// The frame step.

double Animator::StateRate(int state) const {
    // A 2 s clip with state speed 1.5 and animator speed 1 gives 1.5 / 2 = 0.75 of the clip per
    // second, so a 0.1 s frame adds 0.075.
    AnimatorStateInfo info = InfoOf(Playing{state, 0});
    const double rate = static_cast<double>(info.speed) * speed;
    // Written as a negated test so that NaN also ends up as a standstill, along with zero and
    // negative products.
    if (!(rate > 0) || !(info.length > 0)) return 0;
    return rate / info.length;
}

void Animator::AdvanceOne(Playing& p, double dt, double& before) {
    before = p.time;
    p.time += dt * StateRate(p.state);
}

// The span includes `from` and leaves out `to`, so two advances that meet exactly on an event's
// time do not both fire it. An event at time 0 therefore fires on the first advance after the
// state starts from 0.
void Animator::FireEvents(const Playing& p, double from, double to) {
    const AnimationClipData* clip = controller_ ? controller_->ClipOf(p.state) : nullptr;
    if (!clip || clip->events.empty() || !(to > from)) return;
    // Events in time order, each once per pass of the clip through it.
    std::vector<const AnimationEvent*> events;
    for (const auto& e : clip->events) events.push_back(&e);
    // The sort is on pointers, leaving the shared clip untouched, and it is stable, so events at
    // the same time keep the clip's order.
    std::stable_sort(events.begin(), events.end(), [](auto* a, auto* b) { return a->time < b->time; });
    double firstLoop = 0, lastLoop = 0;
    if (clip->loop) {
        firstLoop = std::floor(from);
        lastLoop = std::floor(to);
        // After a huge step the earliest loops are dropped and the latest kept.
        firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerAdvance);
    }
    const uint64_t generation = generation_;
    Ref<Animator> self(this);
    for (double loop = firstLoop; loop <= lastLoop; loop += 1) {
        for (const AnimationEvent* e : events) {
            // Looping from 0.9 to 1.2 with an event at 0.1: loop 0 gives 0.1, before the span, and
            // loop 1 gives 1.1, which fires.
            const double t = loop + e->time;
            if (t < from || t >= to) continue;
            const AnimationEvent event = *e;  // the controller may be replaced by a receiver
            // Collected before any call, because a receiver may add or remove components while the
            // list is being walked. One that has gone by its turn is skipped.
            std::vector<Ref<Component>> receivers;
            for (auto& c : gameObject().Components())
                if (dynamic_cast<AnimationEventReceiver*>(c.get()) && c->IsActiveAndEnabled()) receivers.emplace_back(c.get());
            for (auto& r : receivers) {
                if (!r) continue;
                auto* receiver = dynamic_cast<AnimationEventReceiver*>(r.Get());
                Engine::InvokeHook(*r, "OnAnimationEvent", [&] { receiver->OnAnimationEvent(event); });
                if (!self || generation != generation_) return;
            }
            if (onAnimationEvent) {
                // Copied so that a hook which reassigns onAnimationEvent does not destroy the
                // function it is running in.
                auto hook = onAnimationEvent;
                Engine::InvokeHook(*this, "onAnimationEvent", [&] { hook(event); });
                if (!self || generation != generation_) return;
            }
        }
    }
}

// The generation is read on entry, so a caller that changes state must raise it first. All
// behaviours of the state get the same info, taken before the first of them runs.
void Animator::CallBehaviours(const Playing& p, Callback which) {
    if (!behaviours_ || p.state < 0 || p.state >= static_cast<int>(behaviours_->size())) return;
    auto lists = behaviours_;  // kept alive should a callback rebind the animator
    const auto& list = (*lists)[static_cast<size_t>(p.state)];
    if (list.empty()) return;
    const AnimatorStateInfo info = InfoOf(p);
    const uint64_t generation = generation_;
    Ref<Animator> self(this);
    // In the order of the Callback enum, whose value picks the name.
    static constexpr const char* kNames[] = {"OnStateEnter", "OnStateUpdate", "OnStateExit"};
    for (const auto& b : list) {
        StateMachineBehaviour* behaviour = b.get();
        Engine::InvokeHook(*this, kNames[static_cast<int>(which)], [&] {
            switch (which) {
                case Callback::Enter: behaviour->OnStateEnter(*this, info, 0); break;
                case Callback::Update: behaviour->OnStateUpdate(*this, info, 0); break;
                case Callback::Exit: behaviour->OnStateExit(*this, info, 0); break;
            }
        });
        if (!self || generation != generation_) return;
    }
}

// Every condition must hold, and a transition with none always passes. An unknown parameter fails
// it, which lets CheckTransitions look up the same parameters without a check.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        int index = controller_->ParameterIndex(c.parameter);
        if (index < 0) return false;
        const auto& p = controller_->parameters[static_cast<size_t>(index)];
        const Value& v = values_[static_cast<size_t>(index)];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.b; break;
            case AnimatorConditionMode::IfNot: holds = !v.b; break;
            case AnimatorConditionMode::Greater:
                holds = p.type == AnimatorParameterType::Int ? v.i > c.threshold : v.f > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = p.type == AnimatorParameterType::Int ? v.i < c.threshold : v.f < c.threshold;
                break;
            // The threshold is cut to a whole number: 2.7 compares equal to 2. Only the integer
            // value is looked at.
            case AnimatorConditionMode::Equals: holds = v.i == static_cast<int>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: holds = v.i != static_cast<int>(c.threshold); break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, double before, double after) const {
    const AnimationClipData* clip = controller_->ClipOf(current_.state);
    const double exit = t.exitTime;
    // As with fades, this close to the exit time counts as there.
    const double e = Time::kEpsilon;
    // Without a loop, or from 1 up, the exit time is measured on total time: 2.5 means two and a
    // half loops in. Below 1 on a looping clip it is tested in each loop, by the current fraction
    // or by a crossing during the step. With exit 0.9 and a step from 0.8 to 1.1, the fraction 0.1
    // is too low, but floor(0.2) = 0 is above floor(-0.1) = -1, so the exit is caught.
    if (!(clip && clip->loop) || exit >= 1) return after + e >= exit;
    // A looping state leaves at the exit time of whichever loop reaches it first.
    return after - std::floor(after) + e >= exit || std::floor(after + e - exit) > std::floor(before + e - exit);
}

void Animator::CheckTransitions(double before, double after) {
    const int current = current_.state;
    if (current < 0) return;
    const std::string& currentName = controller_->states[static_cast<size_t>(current)].name;
    // The first pass takes only any-state transitions, the second only those leaving the current
    // state by name, so an any-state one wins wherever it is listed.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : controller_->transitions) {
            const bool any = t.from == AnimatorController::kAnyState;
            if (pass == 0 ? !any : (any || t.from != currentName)) continue;
            const int to = controller_->StateIndex(t.to);
            if (to < 0) continue;
            // Without this an any-state transition on a Bool that stays true would keep restarting
            // its own state.
            if (any && to == current && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && !ExitTimeReached(t, before, after)) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are used up only once the whole transition passes; one that fails leaves
            // them set for a later step. They are cleared before the callbacks run, so a trigger
            // set inside a callback survives.
            for (const auto& c : t.conditions) {
                int index = controller_->ParameterIndex(c.parameter);
                if (controller_->parameters[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger)
                    values_[static_cast<size_t>(index)].b = false;
            }
            StartTransition(to, t.duration, t.offset);
            // Leave at once: the callbacks may have replaced the controller that t and currentName
            // refer to, and a step takes at most one transition.
            return;
        }
    }
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || !started_ || current_.state < 0) return;
    // A zero, negative or non-finite delta moves nothing, but updates still run and transitions
    // are still checked, so Advance(0) can react to a changed parameter.
    const double dt = std::isfinite(deltaTime) && deltaTime > 0 ? deltaTime : 0.0;
    Ref<Animator> self(this);
    const uint64_t generation = generation_;
    const bool wasFading = fading_;
    double beforeCurrent = 0, beforeNext = 0;
    AdvanceOne(current_, dt, beforeCurrent);
    if (wasFading) {
        AdvanceOne(next_, dt, beforeNext);
        // The fade follows the animator's `speed` but not the states' speeds: a 0.25 s fade at
        // speed 2 lasts 0.125 s. A negative speed holds it.
        fadeElapsed_ += dt * std::max(0.0f, speed);
    }
    // Both times have moved before any callback runs. The copies keep this step's positions for
    // the calls below.
    const Playing current = current_, next = next_;
    auto overtaken = [&] { return !self || generation != generation_; };

    FireEvents(current, beforeCurrent, current.time);
    if (overtaken()) return;
    if (wasFading) FireEvents(next, beforeNext, next.time);
    if (overtaken()) return;
    CallBehaviours(current, Callback::Update);
    if (overtaken()) return;
    if (wasFading) CallBehaviours(next, Callback::Update);
    if (overtaken()) return;

    double before = beforeCurrent, after = current.time;
    // Frame times do not add up exactly: this close to the end counts as there.
    if (wasFading && fadeElapsed_ + Time::kEpsilon >= fadeDuration_) {
        const uint64_t finished = FinishFade();
        // The exit callbacks may have moved on; otherwise the destination now plays on.
        if (!self || finished != generation_) return;
        // The destination is now current, so its own movement in this step is what exit times are
        // tested against.
        before = beforeNext;
        after = next.time;
    }
    // No transition is checked during a fade, so triggers set meanwhile wait for its end. One that
    // finishes in this step lets the check run at once.
    if (!fading_) CheckTransitions(before, after);
}

}  // namespace gatehold::platform
