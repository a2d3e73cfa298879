#pragma once
// A list of stat values of a detail; nothing reads it during play.
#include <string>
#include <utility>
#include <vector>

#include "framework/values/StatValue.h"

namespace gatehold {

class StatListDetail {
public:
    std::string name;
    std::vector<StatValue> values;

    StatListDetail() = default;
    explicit StatListDetail(std::string listName) : name(std::move(listName)) {}

    StatListDetail Clone() const { return *this; }

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("values", values);
    }
};

}  // namespace gatehold
