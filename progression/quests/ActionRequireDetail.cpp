/*
 * Resolves an action id through the root definitions asset, giving null when that asset is absent
 * or lacks the action.
 */
#include "progression/quests/ActionRequireDetail.h"

#include "framework/definitions/GameDefinitionAsset.h"

namespace gatehold {

const ActionDefinition* ActionDetail::GetDefinition(int32_t definitionId) const {
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    return root ? root->FindAction(definitionId) : nullptr;
}

}  // namespace gatehold
