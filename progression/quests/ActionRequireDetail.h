#pragma once
// What a quest asks for: requirements that each name a quest action (by its definition in the
// root definitions asset), up to three argument constraints and a count; and the player's
// progress on one of them.
#include <cstdint>
#include <vector>

#include "framework/definitions/ActionDefinition.h"
#include "framework/definitions/BaseDetail.h"
#include "progression/quests/GameActions.h"

namespace gatehold {

// The constraint on one argument of a raised action.
class ActionParam {
public:
    ActionParamType type = ActionParamType::None;
    // -1: any value.
    int32_t content = -1;

    // An unconstrained slot (None, or content -1) takes every value, and a raised -1 ("any")
    // satisfies every slot.
    bool Satify(int32_t value) const {
        return type == ActionParamType::None || content == -1 || value == -1 || value == content;
    }

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("content", content);
    }
};

// The action as one requirement uses it. Its own id is what the player's progress refers to.
class ActionDetail : public BaseDetail<ActionDefinition> {
public:
    static constexpr size_t kParamCount = ActionDefinition::kParamCount;
    // Exactly kParamCount entries; the content check reports any other count, and a missing
    // slot constrains nothing.
    std::vector<ActionParam> actionParams = std::vector<ActionParam>(kParamCount);

    ActionDetail() = default;
    explicit ActionDetail(const ActionDefinition& definition) : BaseDetail(definition) {}

    // The root definitions asset's action of that id; none when there is none.
    const ActionDefinition* GetDefinition(int32_t definitionId) const override;
    // The slot's constraint; an unconstrained one past the list.
    ActionParam Param(size_t index) const { return index < actionParams.size() ? actionParams[index] : ActionParam{}; }

    template <class V>
    void Visit(V& v) {
        BaseDetail::Visit(v);
        v("actionParams", actionParams);
    }
};

class ActionRequireDetail {
public:
    ActionDetail action;
    // The total amount of matching actions the quest needs.
    int32_t count = 1;

    // The three argument constraints against the raised arguments, in order; the name is the
    // caller's to compare (the quest looks the requirement up by it).
    bool Satify(const ActionData& data) const {
        return action.Param(0).Satify(data.arg1) && action.Param(1).Satify(data.arg2) && action.Param(2).Satify(data.arg3);
    }
    // The name of the requirement's action definition; "" when it is gone.
    std::string DefinitionName() const {
        const ActionDefinition* definition = action.Definition();
        return definition ? definition->name : std::string();
    }

    template <class V>
    void Visit(V& v) {
        v("action", action);
        v("count", count);
    }
};

// The player's progress on one requirement: `actionId` is the id of the requirement's
// ActionDetail.
class ActionProgress {
public:
    int32_t actionId = 0;
    int32_t value = 0;

    template <class V>
    void Visit(V& v) {
        v("actionId", actionId);
        v("value", value);
    }
};

}  // namespace gatehold
