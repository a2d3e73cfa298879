#pragma once
// The user-data record of a stat kept as a safe value.
#include <string>

#include "framework/values/SafeInt.h"
#include "framework/values/StatValue.h"

namespace gatehold {

struct SafeStatData {
    std::string name;  // not saved: filled in from the stat definitions at load
    SafeInt value;

    SafeStatData() = default;
    // Safe stats are integers only: a float stat throws InvalidCastError.
    explicit SafeStatData(const StatValue& stat) : value(stat.ToInt()) {}

    template <class V>
    void Visit(V& v) {
        v("value", value);
    }
};

}  // namespace gatehold
