#pragma once
// Calls a layout wires to a component's event (a button's "onClick"): each names an object of the
// same tree, a component type with a registered operation (ComponentOperations) and the
// operation's arguments:
//     "onClick": [{"target": ".", "component": "BaseView", "call": "ShowDialog", "args": ["Shop"]}]
// The type, the operation and the arguments are checked as the layout loads (a JsonReadError
// naming the file and the member); the target is resolved with the tree's other paths, taking
// the first component on that object that is of the named type (or derived from it).
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/ObjectRef.h"

namespace gatehold::platform {

class LayoutCall {
public:
    void ReadJson(const nlohmann::json& j, const std::string& where);
    nlohmann::json WriteJson() const;
    template <class Collector>
    void CollectRefs(Collector& collector) {
        collector.Collect(target_);
    }
    // Runs the operation on its target; a target that is gone is logged and skipped.
    void Invoke() const;

    // The component the call runs on (none before the tree resolves or once it is gone).
    Component* TargetComponent() const { return target_.component.Get(); }

private:
    // The call's object, bound to its first component of the operation's type.
    class Target : public ObjectRefBase {
    public:
        Ref<Component> component;
        std::string typeName;
        std::function<bool(const Component&)> accepts;
        void CopyTargetFrom(const ObjectRefBase& original, const std::function<Object*(Object*)>& map) override;
        Object* TargetObject() const override { return component.Get(); }
        void Retarget(Object* target) override { component = Ref<Component>(dynamic_cast<Component*>(target)); }
        const std::string& Where() const { return where_; }

    protected:
        void Bind(GameObject* target) override;
    };

    Target target_;
    std::string call_;
    // As the layout gave them, for writing the call back.
    std::shared_ptr<const nlohmann::json> args_;
    std::function<void(Component&)> run_;
};

// The calls wired to one event, run in order.
class LayoutCalls {
public:
    std::vector<LayoutCall> calls;

    void ReadJson(const nlohmann::json& j, const std::string& where);
    nlohmann::json WriteJson() const;
    template <class Collector>
    void CollectRefs(Collector& collector) {
        for (LayoutCall& call : calls) call.CollectRefs(collector);
    }
    void Invoke() const {
        for (const LayoutCall& call : calls) call.Invoke();
    }
};

}  // namespace gatehold::platform
