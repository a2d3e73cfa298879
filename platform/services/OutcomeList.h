#pragma once
// The answers a stand-in network gives its requests, one request at a time: the next outcome,
// and the last one repeats for every request after the list ends.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace gatehold::platform {

template <class Outcome>
struct OutcomeList {
    // Never empty: Set ignores an empty list.
    std::vector<Outcome> list;
    size_t next = 0;

    Outcome Next() const { return list[std::min(next, list.size() - 1)]; }
    void Use() {
        if (next + 1 < list.size()) ++next;
    }
    void Set(std::vector<Outcome> outcomes) {
        if (outcomes.empty()) return;
        list = std::move(outcomes);
        next = 0;
    }
};

}  // namespace gatehold::platform
