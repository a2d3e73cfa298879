#pragma once
// One stat value of a detail, keyed by the stat column's name.
#include <string>
#include <utility>

#include "framework/values/StatDefinition.h"
#include "framework/values/StatValue.h"

namespace gatehold {

class StatDetail {
public:
    std::string name;
    StatValue value = StatValue(0);

    StatDetail() = default;
    explicit StatDetail(std::string statName) : name(std::move(statName)) {}
    // The column's name and starting value.
    explicit StatDetail(const StatDefinition& definition) : name(definition.name), value(definition.initValue) {}

    StatDetail Clone() const { return *this; }
    const std::string& ToString() const { return name; }

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("value", value);
    }
};

}  // namespace gatehold
