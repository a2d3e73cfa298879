#pragma once
// A shop named by its detail id, as scene components and rank rows name one.
#include <cstdint>
#include <string>

namespace gatehold {

struct ShopId {
    int32_t id = -1;

    ShopId() = default;
    ShopId(int32_t shopId) : id(shopId) {}  // NOLINT: converts both ways on purpose
    operator int32_t() const { return id; }  // NOLINT

    std::string ToString() const { return std::to_string(id); }

    template <class V>
    void Visit(V& v) {
        v("id", id);
    }
};

}  // namespace gatehold
