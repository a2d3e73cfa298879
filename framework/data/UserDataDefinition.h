#pragma once
// The schema of the user stats and attributes (GameDefinitionAsset::userData).
#include <string>
#include <utility>

#include "framework/definitions/BaseObjectDefinition.h"

namespace gatehold {

class UserDataDefinition : public BaseObjectDefinition {
public:
    UserDataDefinition() = default;
    explicit UserDataDefinition(std::string definitionName) : BaseObjectDefinition(std::move(definitionName)) {}

    // A schema without stats gains "Level" (Int 1) and "Vip" (Int 0); then the column list is
    // rebuilt. Run by GameDefinitionAsset::Init.
    void Init();

    template <class V>
    void Visit(V& v) {
        BaseObjectDefinition::Visit(v);
    }
};

}  // namespace gatehold
