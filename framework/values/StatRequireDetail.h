#pragma once
// A required value of a user stat (achievements).
#include <cstdint>

namespace gatehold {

struct StatRequireDetail {
    int32_t statId = -1;
    int32_t value = 1;

    template <class V>
    void Visit(V& v) {
        v("statId", statId);
        v("value", value);
    }
};

}  // namespace gatehold
