#pragma once
// An authored integer that names an item definition by id, typed so that the authoring tool can offer a picker.
#include <cstdint>
#include <string>

namespace gatehold {

struct ItemDefinitionId {
    int32_t id = 0;

    ItemDefinitionId() = default;
    ItemDefinitionId(int32_t value) : id(value) {}
    operator int32_t() const { return id; }

    std::string ToString() const { return std::to_string(id); }

    template <class V>
    void Visit(V& v) {
        v("id", id);
    }
};

}  // namespace gatehold
