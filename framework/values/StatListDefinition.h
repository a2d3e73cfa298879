#pragma once
// A column of a list of stat values; nothing reads it during play.
#include <string>
#include <utility>

#include "framework/definitions/BaseDefinition.h"
#include "framework/util/SpriteRef.h"
#include "framework/values/StatValue.h"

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
