/*
 * Holds animator controllers as plain data, built by code or parsed from JSON, and checks the
 * parsed ones before use. Load looks a path up among the registered controllers, then among those
 * loaded earlier, and only then reads the file and hands it to FromJson. FromJson reads the JSON
 * into the stored forms, converts these to the records in memory and throws when Validate finds a
 * problem. The Add methods and Register do not validate, so code that builds a controller has to
 * call Validate itself. Both lookup maps sit in one static State that Reset empties.
 */
#include "platform/animation/AnimatorController.h"

#include <cmath>
#include <set>

#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold::platform {
namespace {
struct State {
    // Searched before `loaded`, so a controller set by code hides a file at the same path.
    std::map<std::string, AnimatorControllerPtr> registered;
    std::map<std::string, AnimatorControllerPtr> loaded;
};
State& S() {
    static State s;
    // Runs once, on the first use of S(). The flag is separate from `s`, so Reset, which replaces
    // `s`, does not cause the hook to be registered again.
    static const bool registered = [] {
        Engine::RegisterReset([] { AnimatorController::Reset(); });
        return true;
    }();
    (void)registered;
    return s;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Pairs each parameter type with the modes that make sense for it. Equals and NotEqual are limited
// to ints, so a float must be tested with Greater or Less.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    using M = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: return mode == M::If || mode == M::IfNot;
        case AnimatorParameterType::Float: return mode == M::Greater || mode == M::Less;
        case AnimatorParameterType::Int: return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    }
    // Reached only by a value outside the enumerators, which then fits no mode.
    return false;
}

// The stored forms that differ from the records in memory.
struct ParameterData {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // Kept as raw JSON because its C++ type depends on `type`. FromJson converts it once the whole
    // record has been read.
    nlohmann::json defaultValue;
    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("type", type);
        v("default", defaultValue);
    }
};

struct StateData {
    std::string name;
    std::string clip;
    float speed = 1;
    std::string speedParameter;
    // Raw entries too: FromJson turns each one into a factory through
    // StateMachineBehaviours::FactoryFor.
    std::vector<nlohmann::json> behaviours;
    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
        v("speedParameter", speedParameter);
        v("behaviours", behaviours);
    }
};

// Clips and transitions use their in-memory types directly, since they are stored member for
// member. Parameters and states go through the forms above and are converted in FromJson.
struct ControllerData {
    std::string name;
    std::vector<ParameterData> parameters;
    std::vector<AnimationClipData> clips;
    std::vector<StateData> states;
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;
    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("parameters", parameters);
        v("clips", clips);
        v("states", states);
        v("defaultState", defaultState);
        v("transitions", transitions);
    }
};
}  // namespace

// Appends without looking for the name, so a duplicate is only noticed by Validate.
AnimatorController& AnimatorController::AddParameter(const std::string& n, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = n;
    p.type = type;
    parameters.push_back(p);
    return *this;
}
AnimatorController& AnimatorController::AddFloat(const std::string& n, float defaultValue) {
    AddParameter(n, AnimatorParameterType::Float);
    // AddParameter has just appended the record, so back() is the new parameter. AddInt and
    // AddBool rely on the same thing.
    parameters.back().defaultFloat = defaultValue;
    return *this;
}
AnimatorController& AnimatorController::AddInt(const std::string& n, int defaultValue) {
    AddParameter(n, AnimatorParameterType::Int);
    parameters.back().defaultInt = defaultValue;
    return *this;
}
AnimatorController& AnimatorController::AddBool(const std::string& n, bool defaultValue) {
    AddParameter(n, AnimatorParameterType::Bool);
    parameters.back().defaultBool = defaultValue;
    return *this;
}
AnimatorController& AnimatorController::AddTrigger(const std::string& n) { return AddParameter(n, AnimatorParameterType::Trigger); }

// The returned reference points into `clips`. Fill in events through it before the next AddClip,
// which may reallocate the vector and leave the reference dangling. AddState and AddTransition
// carry the same rule for their own lists.
AnimationClipData& AnimatorController::AddClip(const std::string& n, float length, bool loop) {
    AnimationClipData clip;
    clip.name = n;
    clip.length = length;
    clip.loop = loop;
    clips.push_back(clip);
    return clips.back();
}

AnimatorStateData& AnimatorController::AddState(const std::string& n, const std::string& clip) {
    AnimatorStateData state;
    state.name = n;
    state.clip = clip;
    // Only clips already added are seen, so add clips before states. AddClip("Idle", 1) followed
    // by AddState("Idle") plays "Idle"; in the opposite order the state's clip stays empty.
    if (clip.empty())
        for (auto& c : clips)
            if (c.name == n) state.clip = n;
    states.push_back(std::move(state));
    return states.back();
}

// Neither name is looked up here, so a transition may be added before the states it joins.
AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    transitions.push_back(t);
    return transitions.back();
}

// Returns the first match, or -1 when there is none. The index is a position in `states` and goes
// stale if that list is reordered or shortened.
int AnimatorController::StateIndex(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(const std::string& parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

// Null covers three cases: an index out of range, a state without a clip, and a clip name that is
// not in `clips`. The pointer refers into `clips`, so it must not be kept across changes to that
// list.
const AnimationClipData* AnimatorController::ClipOf(int stateIndex) const {
    if (stateIndex < 0 || stateIndex >= static_cast<int>(states.size())) return nullptr;
    const std::string& clip = states[static_cast<size_t>(stateIndex)].clip;
    if (clip.empty()) return nullptr;
    for (auto& c : clips)
        if (c.name == clip) return &c;
    return nullptr;
}

// Gives -1 both for a controller without states and for a default state name that matches none, so
// callers must check before indexing.
int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    return StateIndex(defaultState);
}

// Gathers all the problems instead of stopping at the first, so one load reports everything to be
// corrected. An empty result means that the controller passed.
std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> errors;
    // Labels a record by list, position and name: the first clip, named Idle, becomes
    // "clips[0](Idle)". The index still identifies a record whose name is empty or repeated.
    auto at = [](const char* list, size_t i, const std::string& n) {
        return std::string(list) + "[" + std::to_string(i) + "](" + n + ")";
    };
    std::set<std::string> seen;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const auto& p = parameters[i];
        if (p.name.empty()) errors.push_back(at("parameters", i, p.name) + ": empty name");
        else if (!seen.insert(p.name).second) errors.push_back(at("parameters", i, p.name) + ": duplicate name");
        if (p.type == AnimatorParameterType::Float && !std::isfinite(p.defaultFloat))
            errors.push_back(at("parameters", i, p.name) + ".default: not a finite number");
    }
    // Names need to be unique only within their own list, so a clip and a state may both be called
    // "Idle".
    seen.clear();
    for (size_t i = 0; i < clips.size(); ++i) {
        const auto& c = clips[i];
        const std::string here = at("clips", i, c.name);
        if (c.name.empty()) errors.push_back(here + ": empty name");
        else if (!seen.insert(c.name).second) errors.push_back(here + ": duplicate name");
        // Written as a negated test, like the range checks below, so that NaN fails as well:
        // comparisons with NaN are false, and the negation turns that into an error.
        if (!(std::isfinite(c.length) && c.length > 0)) errors.push_back(here + ".length: expected more than 0 seconds");
        for (size_t e = 0; e < c.events.size(); ++e) {
            const auto& ev = c.events[e];
            const std::string ewhere = here + ".events[" + std::to_string(e) + "]";
            if (!(ev.time >= 0 && ev.time <= 1)) errors.push_back(ewhere + ".time: expected 0 to 1");
            if (ev.functionName.empty()) errors.push_back(ewhere + ".function: empty");
        }
    }
    if (states.empty()) errors.push_back("states: none");
    seen.clear();
    for (size_t i = 0; i < states.size(); ++i) {
        const auto& s = states[i];
        const std::string here = at("states", i, s.name);
        if (s.name.empty()) errors.push_back(here + ": empty name");
        else if (s.name == kAnyState) errors.push_back(here + ": the name " + Quote(kAnyState) + " stands for any state");
        else if (!seen.insert(s.name).second) errors.push_back(here + ": duplicate name");
        // ClipOf also returns null for a state without a clip, which is allowed, so the empty name
        // is ruled out first.
        if (!s.clip.empty() && !ClipOf(static_cast<int>(i))) errors.push_back(here + ".clip: no clip " + Quote(s.clip));
        if (!std::isfinite(s.speed)) errors.push_back(here + ".speed: not a finite number");
        if (!s.speedParameter.empty()) {
            int p = ParameterIndex(s.speedParameter);
            if (p < 0 || parameters[static_cast<size_t>(p)].type != AnimatorParameterType::Float)
                errors.push_back(here + ".speedParameter: no float parameter " + Quote(s.speedParameter));
        }
    }
    if (!defaultState.empty() && StateIndex(defaultState) < 0)
        errors.push_back("defaultState: no state " + Quote(defaultState));
    for (size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        const std::string here = at("transitions", i, t.from + " -> " + t.to);
        // kAnyState is accepted as a source only. A `to` of "*" is looked up like an ordinary
        // state name.
        if (t.from != kAnyState && StateIndex(t.from) < 0) errors.push_back(here + ".from: no state " + Quote(t.from));
        if (StateIndex(t.to) < 0) errors.push_back(here + ".to: no state " + Quote(t.to));
        if (t.conditions.empty() && !t.hasExitTime) errors.push_back(here + ": neither conditions nor an exit time");
        // Checked only when the exit time is in use. It has no upper limit: 2.5 passes, while -1
        // does not.
        if (t.hasExitTime && !(std::isfinite(t.exitTime) && t.exitTime >= 0))
            errors.push_back(here + ".exitTime: expected 0 or more");
        if (!(std::isfinite(t.duration) && t.duration >= 0)) errors.push_back(here + ".duration: expected 0 or more seconds");
        if (!(t.offset >= 0 && t.offset <= 1)) errors.push_back(here + ".offset: expected 0 to 1");
        for (size_t c = 0; c < t.conditions.size(); ++c) {
            const auto& cond = t.conditions[c];
            const std::string cwhere = here + ".conditions[" + std::to_string(c) + "]";
            int p = ParameterIndex(cond.parameter);
            if (p < 0) {
                errors.push_back(cwhere + ".parameter: no parameter " + Quote(cond.parameter));
                // Without the parameter there is no type to compare the mode with, and indexing
                // with -1 would read outside the list.
                continue;
            }
            if (!ModeFits(parameters[static_cast<size_t>(p)].type, cond.mode))
                errors.push_back(cwhere + ".mode: does not fit the parameter's type");
            if (!std::isfinite(cond.threshold)) errors.push_back(cwhere + ".threshold: not a finite number");
        }
    }
    return errors;
}

// `where` prefixes the error messages, so they lead back to the source and the record. The
// controller is returned only when complete and valid; otherwise an exception leaves the function.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, const std::string& where) {
    ControllerData data;
    ReadJson(json, data, where);
    auto controller = std::make_shared<AnimatorController>();
    controller->name = data.name;
    for (size_t i = 0; i < data.parameters.size(); ++i) {
        const auto& p = data.parameters[i];
        const std::string pwhere = where + ".parameters[" + std::to_string(i) + "].default";
        AnimatorParameter out;
        out.name = p.name;
        out.type = p.type;
        // A null default leaves the zero or false that AnimatorParameter starts with. Otherwise
        // the value is read into the one field that belongs to the type.
        if (!p.defaultValue.is_null()) {
            switch (p.type) {
                case AnimatorParameterType::Float: ReadJsonValue(p.defaultValue, out.defaultFloat, pwhere); break;
                case AnimatorParameterType::Int: ReadJsonValue(p.defaultValue, out.defaultInt, pwhere); break;
                case AnimatorParameterType::Bool: ReadJsonValue(p.defaultValue, out.defaultBool, pwhere); break;
                case AnimatorParameterType::Trigger: throw JsonReadError(pwhere + ": a trigger has no default");
            }
        }
        controller->parameters.push_back(out);
    }
    controller->clips = data.clips;
    for (size_t i = 0; i < data.states.size(); ++i) {
        const auto& s = data.states[i];
        AnimatorStateData out;
        out.name = s.name;
        out.clip = s.clip;
        out.speed = s.speed;
        out.speedParameter = s.speedParameter;
        // The path handed on pins down the entry: the first behaviour of the second state is
        // reported under ".states[1].behaviours[0]".
        for (size_t b = 0; b < s.behaviours.size(); ++b)
            out.behaviours.push_back(StateMachineBehaviours::FactoryFor(
                s.behaviours[b], where + ".states[" + std::to_string(i) + "].behaviours[" + std::to_string(b) + "]"));
        controller->states.push_back(std::move(out));
    }
    controller->defaultState = data.defaultState;
    controller->transitions = data.transitions;
    // Runs after everything has been copied, because the checks follow references between the
    // lists, such as a transition to a state.
    auto errors = controller->Validate();
    if (!errors.empty()) {
        std::string message = where + ":";
        for (auto& e : errors) message += "\n  " + e;
        throw JsonReadError(message);
    }
    return controller;
}

// An empty path means no controller and returns null without logging. Other failures are logged
// and also give null, so callers must handle a null result.
AnimatorControllerPtr AnimatorController::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    State& s = S();
    if (auto it = s.registered.find(path); it != s.registered.end()) return it->second;
    if (auto it = s.loaded.find(path); it != s.loaded.end()) return it->second;
    // Exceptions from reading, parsing or validating end here as a log line. Nothing is stored on
    // failure, so the next Load of the path tries, and logs, again.
    try {
        auto json = Resources::LoadJson(path);
        if (!json) {
            Log::Error("No animator controller at \"" + path + "\"");
            return nullptr;
        }
        auto controller = FromJson(*json, path + ".json");
        // A file may omit its name; the path, without ".json", then serves as one.
        if (controller->name.empty()) controller->name = path;
        s.loaded[path] = controller;
        return controller;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

// Replaces an earlier registration for the path. A null controller is stored like any other, and
// Load then returns null without trying the file.
void AnimatorController::Register(const std::string& path, AnimatorControllerPtr controller) {
    S().registered[path] = std::move(controller);
    // Drops the copy read from the file, which the registered one now hides. Animators that share
    // the old pointer keep it alive.
    S().loaded.erase(path);
}

// Forgets registered and loaded controllers alike, so code must register its own again afterwards.
void AnimatorController::Reset() { S() = State{}; }

}  // namespace gatehold::platform
