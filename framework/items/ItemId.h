#pragma once
// An authored integer that names an item detail by id, typed so that the authoring tool can
// offer a picker (of the items of `definitionId`'s kind; -1: any kind).
#include <cstdint>
#include <string>

namespace gatehold {

struct ItemId {
    int32_t definitionId = -1;
    int32_t id = 0;

    ItemId() = default;
    ItemId(int32_t value) : id(value) {}
    operator int32_t() const { return id; }

    std::string ToString() const { return std::to_string(id); }

    template <class V>
    void Visit(V& v) {
        v("definitionId", definitionId);
        v("id", id);
    }
};

}  // namespace gatehold
