#pragma once
// The data an animator plays: parameters, clips with their events, states, and transitions
// between states driven by the parameters. One layer. Controllers are built by code or read
// from config/<path>.json:
//
// {"parameters": [{"name": "Attack", "type": "Bool", "default": false},
//                 {"name": "Attack Speed", "type": "Float", "default": 1}],
//  "clips": [{"name": "Idle", "length": 1, "loop": true},
//            {"name": "Attack", "length": 0.8, "events": [{"time": 0.5, "function": "OnAttackAnim"}]}],
//  "states": [{"name": "Idle", "clip": "Idle"},
//             {"name": "Attack", "clip": "Attack", "speedParameter": "Attack Speed",
//              "behaviours": [{"type": "ResetTimer", "timerName": "t"}]}],
//  "defaultState": "Idle",
//  "transitions": [{"from": "*", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
//                  {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]}
//
// Event times are normalised (0 is the clip's start, 1 its end). A transition "from" "*" leaves
// any state. Its `duration` is in seconds; its `offset` is the normalised time the destination
// starts at. Conditions: If / IfNot (bools and triggers), Greater / Less (floats and ints),
// Equals / NotEqual (ints).
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/JsonVisit.h"
#include "platform/animation/StateMachineBehaviour.h"

namespace gatehold::platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr bool kNamed = true;
    static constexpr std::pair<AnimatorParameterType, const char*> kValues[] = {
        {AnimatorParameterType::Float, "Float"},
        {AnimatorParameterType::Int, "Int"},
        {AnimatorParameterType::Bool, "Bool"},
        {AnimatorParameterType::Trigger, "Trigger"}};
};

template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr bool kNamed = true;
    static constexpr std::pair<AnimatorConditionMode, const char*> kValues[] = {
        {AnimatorConditionMode::If, "If"},           {AnimatorConditionMode::IfNot, "IfNot"},
        {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
        {AnimatorConditionMode::Equals, "Equals"},   {AnimatorConditionMode::NotEqual, "NotEqual"}};
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimationEvent {
    float time = 0;  // normalised
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    template <class V>
    void Visit(V& v) {
        v("time", time);
        v("function", functionName);
        v("string", stringParameter);
        v("float", floatParameter);
        v("int", intParameter);
    }
};

struct AnimationClipData {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;
    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("events", events);
    }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    template <class V>
    void Visit(V& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

struct AnimatorTransition {
    std::string from;  // a state's name, or kAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // seconds of cross-fade
    float offset = 0;    // normalised start of the destination
    // Any-state transitions only: whether one may restart the state it leads to.
    bool canTransitionToSelf = false;
    template <class V>
    void Visit(V& v) {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
        v("duration", duration);
        v("offset", offset);
        v("canTransitionToSelf", canTransitionToSelf);
    }
};

struct AnimatorStateData {
    std::string name;
    std::string clip;  // empty: a state without motion, one second long
    float speed = 1;
    std::string speedParameter;  // a float parameter multiplying `speed`; empty for none
    std::vector<StateMachineBehaviourFactory> behaviours;

    template <class T, class F>
    AnimatorStateData& AddBehaviour(F configure) {
        behaviours.push_back([configure] {
            auto b = std::make_unique<T>();
            configure(*b);
            return std::unique_ptr<StateMachineBehaviour>(std::move(b));
        });
        return *this;
    }
    template <class T>
    AnimatorStateData& AddBehaviour() {
        return AddBehaviour<T>([](T&) {});
    }
};

class AnimatorController {
public:
    static constexpr const char* kAnyState = "*";

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClipData> clips;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    // Builders for code-made controllers.
    AnimatorController& AddParameter(const std::string& name, AnimatorParameterType type);
    AnimatorController& AddFloat(const std::string& name, float defaultValue = 0);
    AnimatorController& AddInt(const std::string& name, int defaultValue = 0);
    AnimatorController& AddBool(const std::string& name, bool defaultValue = false);
    AnimatorController& AddTrigger(const std::string& name);
    AnimationClipData& AddClip(const std::string& name, float length, bool loop = false);
    // A state playing the clip of the same name when there is one.
    AnimatorStateData& AddState(const std::string& name, const std::string& clip = "");
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);

    // Every problem, one line each: duplicate or missing names, references to states, clips or
    // parameters that do not exist, conditions that do not fit their parameter, lengths not
    // above 0, event times outside 0..1, transitions that could never or would always fire.
    std::vector<std::string> Validate() const;

    int StateIndex(const std::string& state) const;
    int ParameterIndex(const std::string& parameter) const;
    const AnimationClipData* ClipOf(int stateIndex) const;
    int DefaultStateIndex() const;

    // Throws JsonReadError naming `where`, the record and the member, or listing what Validate
    // found.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& where);
    // A controller registered by code at that path, else read from config/<path>.json and kept;
    // none (logged) when there is none or it is broken.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    static void Register(const std::string& path, std::shared_ptr<const AnimatorController> controller);
    static void Reset();
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace gatehold::platform
