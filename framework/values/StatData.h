#pragma once
// A plain user stat as the user-data block holds it.
#include <string>

#include "framework/values/StatValue.h"

namespace gatehold {

struct StatData {
    std::string name;  // not saved: filled in from the stat definitions at load
    StatValue value = StatValue(0);

    StatData() = default;
    explicit StatData(const StatValue& initial) : value(initial) {}

    template <class V>
    void Visit(V& v) {
        v("value", value);
    }
};

}  // namespace gatehold
