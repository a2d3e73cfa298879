#pragma once
// A level of a level table and its stages (S: a stage class with a `stage` number).
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/definitions/BaseData.h"

namespace gatehold {

template <class S>
class BaseLevelConfig : public BaseData {
public:
    int32_t level = 0;
    std::vector<S> stages;

    // The first stage; std::out_of_range without stages.
    const S& Stage() const {
        if (stages.empty()) throw std::out_of_range("BaseLevelConfig: level " + std::to_string(level) + " has no stages");
        return stages.front();
    }
    // The first stage with that number; none when there is none.
    const S* FindStage(int32_t stage) const {
        for (const S& s : stages)
            if (s.stage == stage) return &s;
        return nullptr;
    }
    // The largest stage number; std::out_of_range without stages.
    int32_t MaxStage() const {
        if (stages.empty()) throw std::out_of_range("BaseLevelConfig: level " + std::to_string(level) + " has no stages");
        int32_t best = stages.front().stage;
        for (const S& s : stages) best = std::max(best, s.stage);
        return best;
    }
    bool IsLastStage(int32_t stage) const { return stage == MaxStage(); }

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("level", level);
        v("stages", stages);
    }
};

}  // namespace gatehold
