#pragma once
// A level table (L: a BaseLevelConfig<S>). Levels past the last one repeat the levels from
// `fakeLevelFrom` on.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace gatehold {

template <class L, class S>
class BaseLevelConfigs {
public:
    int32_t fakeLevelFrom = 2;
    bool singleStage = true;
    std::vector<L> levels;

    // The largest level; std::out_of_range without levels.
    int32_t MaxLevel() const {
        if (levels.empty()) throw std::out_of_range("BaseLevelConfigs: no levels");
        int32_t best = levels.front().level;
        for (const L& l : levels) best = std::max(best, l.level);
        return best;
    }
    // A level past the last maps into fakeLevelFrom..MaxLevel, cycling; then the first entry
    // of that level, or none. Computed in 64 bits; a cycle of no levels (fakeLevelFrom past the
    // last level) maps nothing.
    const L* FindLevel(int32_t level) const {
        const int64_t max = MaxLevel();
        int64_t wanted = level;
        if (wanted > max) {
            const int64_t cycle = max + 1 - fakeLevelFrom;
            if (cycle <= 0) return nullptr;
            wanted = fakeLevelFrom + (wanted - max - 1) % cycle;
        }
        for (const L& l : levels)
            if (l.level == wanted) return &l;
        return nullptr;
    }
    const S* FindStage(int32_t level, int32_t stage) const {
        const L* found = FindLevel(level);
        return found ? found->FindStage(stage) : nullptr;
    }
    bool IsLastLevel(int32_t level) const { return level == MaxLevel(); }
    // True when the level is not found.
    bool IsLastStage(int32_t level, int32_t stage) const {
        const L* found = FindLevel(level);
        return found ? found->IsLastStage(stage) : true;
    }
    // After the last stage of a level: the next level's stage 1; otherwise the next stage.
    void UpdateNextLevelStage(int32_t level, int32_t stage, int32_t& newLevel, int32_t& newStage) const {
        if (IsLastStage(level, stage)) {
            newLevel = level + 1;
            newStage = 1;
        } else {
            newLevel = level;
            newStage = stage + 1;
        }
    }

    template <class V>
    void Visit(V& v) {
        v("fakeLevelFrom", fakeLevelFrom);
        v("singleStage", singleStage);
        v("levels", levels);
    }
};

}  // namespace gatehold
