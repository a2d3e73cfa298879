#pragma once
// A column of a list of stat values; nothing reads it during play.
#include <string>
#include <utility>

#include "framework/BaseDefinition.h"
#include "framework/SpriteRef.h"
#include "framework/StatValue.h"

namespace gatehold {

class StatListDefinition : public BaseDefinition {
public:
    std::string displayName;
    SpriteRef displayIcon;
    StatValueType type = StatValueType::Int;

    StatListDefinition() = default;
    explicit StatListDefinition(std::string listName) : BaseDefinition(std::move(listName)) {}

    template <class V>
    void Visit(V& v) {
        BaseDefinition::Visit(v);
        v("displayName", displayName);
        v("displayIcon", displayIcon.path);
        v("type", type);
    }
};

}  // namespace gatehold
