#pragma once
// An authored integer that names a record of one kind by id, typed so that the authoring tool
// can offer a picker of that kind and two kinds of id are not mixed up by accident.
#include <cstdint>
#include <string>

namespace gatehold {

template <class Tag>
struct TypedId {
    int32_t id = 0;

    TypedId() = default;
    TypedId(int32_t value) : id(value) {}
    operator int32_t() const { return id; }

    std::string ToString() const { return std::to_string(id); }

    template <class V>
    void Visit(V& v) {
        v("id", id);
    }
};

}  // namespace gatehold
