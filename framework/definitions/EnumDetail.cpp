/*
 * Starts a detail on its enumeration's first value and finds the enumeration by id through the
 * root asset, giving null without a root.
 */
#include "framework/definitions/EnumDetail.h"

#include <stdexcept>

#include "framework/definitions/GameDefinitionAsset.h"

namespace gatehold {

EnumDetail::EnumDetail(const EnumDefinition& definition) : BaseDetail(definition) {
    if (definition.stringList.empty())
        throw std::out_of_range("EnumDetail: the enumeration \"" + definition.name + "\" has no values");
    // Set after the base constructor ran, because here the name is the chosen value.
    name = definition.stringList.front();
}

const EnumDefinition* EnumDetail::GetDefinition(int32_t id) const {
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    return root ? root->FindEnum(id) : nullptr;
}

}  // namespace gatehold
