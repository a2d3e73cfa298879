#pragma once
// Behaviours attached to a state of an animator controller. Every animator that plays the
// controller has its own instances, made when the controller is given to it, so a behaviour may
// keep state of its own. The animator calls them as its states are entered, updated each frame
// (also while fading in or out) and exited.
//
// Types that stored controllers name register here with their member list (like components):
//     StateMachineBehaviours::Register<ResetTimer>();
// and are then written in a state's "behaviours": [{"$type": "ResetTimer", "timerName": "t"}]
// (or with "type" naming it, for a type without a member of that name).
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/JsonVisit.h"

namespace gatehold::platform {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual const char* TypeName() const { return "StateMachineBehaviour"; }

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

class StateMachineBehaviours {
public:
    using Maker = std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json& values, const std::string& where)>;

    static void Register(const std::string& typeName, Maker maker);
    template <class T>
    static void Register() {
        Register(T::kTypeName, [](const nlohmann::json& values, const std::string& where) {
            auto behaviour = std::make_unique<T>();
            ReadEntryValues(*behaviour, values, where);
            return std::unique_ptr<StateMachineBehaviour>(std::move(behaviour));
        });
    }
    static bool Has(const std::string& typeName);
    // A factory that makes the behaviour with these values; throws JsonReadError for an unknown
    // type or bad values (checked by making one at once).
    static StateMachineBehaviourFactory FactoryFor(const nlohmann::json& entry, const std::string& where);
    static void Reset();
};

}  // namespace gatehold::platform
