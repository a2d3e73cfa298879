/*
 * Turns a layout's JSON entry into a call that can run later on a component. Reading checks the
 * type and operation and binds the arguments into a function at once, while the target stays a
 * path until ObjectRefResolver::EndTree binds it. Invoke joins the two, so a call read from JSON
 * has nothing to run on before its tree is resolved.
 */
#include "platform/engine/LayoutCall.h"

#include <nlohmann/json.hpp>

#include "platform/JsonVisit.h"
#include "platform/Log.h"
#include "platform/engine/ComponentOperations.h"

namespace gatehold::platform {

// ResolveAgainst reports success once the object itself exists, so an object without an accepted
// component is logged here. Resetting first makes a null target or a failed search leave none
// instead of the earlier component.
void LayoutCall::Target::Bind(GameObject* target) {
    component.Reset();
    if (!target) return;
    for (auto& c : target->Components()) {
        if (!c->IsDestroyed() && accepts && accepts(*c)) {
            component = Ref<Component>(c.get());
            return;
        }
    }
    Log::Error(where_ + ": '" + target->Name() + "' has no " + typeName);
}

// The cast relies on both references being Targets. A mapped object that is null or not a
// component leaves this one none.
void LayoutCall::Target::CopyTargetFrom(const ObjectRefBase& original, const std::function<Object*(Object*)>& map) {
    Component* from = static_cast<const Target&>(original).component.Get();
    component = from ? Ref<Component>(dynamic_cast<Component*>(map(from))) : Ref<Component>();
}

void LayoutCall::ReadJson(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) throw JsonReadError(where + ": expected an object with \"target\", \"component\" and \"call\"");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "call" && it.key() != "args")
            throw JsonReadError(where + "." + it.key() + ": unknown member");
    auto text = [&](const char* key) {
        auto it = j.find(key);
        if (it == j.end()) throw JsonReadError(where + "." + key + ": missing");
        std::string value;
        ReadJsonValue(*it, value, where + "." + key);
        return value;
    };
    const std::string typeName = text("component");
    call_ = text("call");
    if (!ComponentOperations::HasType(typeName))
        throw JsonReadError(where + ".component: \"" + typeName + "\" has no operations a layout can call");
    const ComponentOperations::Operation* op = ComponentOperations::Find(typeName, call_);
    if (!op) {
        std::string known;
        for (const std::string& name : ComponentOperations::Names(typeName)) known += (known.empty() ? "" : ", ") + name;
        throw JsonReadError(where + ".call: " + typeName + " has no operation \"" + call_ + "\" (it has " + known + ")");
    }
    args_ = std::make_shared<const nlohmann::json>(j.contains("args") ? j["args"] : nlohmann::json::array());
    run_ = op->bind(*args_, where + ".args");
    // Both must be set before the target can be bound: Bind picks the component with them when the
    // tree ends, and a copy of this call takes them along.
    target_.typeName = typeName;
    target_.accepts = op->accepts;
    if (!j.contains("target")) throw JsonReadError(where + ".target: missing (\".\" is the layout's root)");
    target_.ReadJson(j["target"], where + ".target");
}

nlohmann::json LayoutCall::WriteJson() const {
    return {{"target", target_.WriteJson()},
            {"component", target_.typeName},
            {"call", call_},
            {"args", args_ ? *args_ : nlohmann::json::array()}};
}

void LayoutCalls::ReadJson(const nlohmann::json& j, const std::string& where) { ReadJsonValue(j, calls, where); }
nlohmann::json LayoutCalls::WriteJson() const { return WriteJsonValue(calls); }

void LayoutCall::Invoke() const {
    // A call that was never read has no function and is skipped without a log.
    if (!run_) return;
    Component* target = target_.component.Get();
    if (!target) {
        Log::Error(target_.Where() + ": the " + target_.typeName + " that " + call_ + " runs on is none");
        return;
    }
    run_(*target);
}

}  // namespace gatehold::platform
