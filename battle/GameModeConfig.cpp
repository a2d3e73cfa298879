#include "battle/GameModeConfig.h"

namespace gatehold {

int32_t GameModeConfig::WrapIndex(int64_t number, int32_t count, int32_t from) {
    if (number <= count) return static_cast<int32_t>(number);
    // Guards the cycle length count - from + 1: zero or negative would divide by zero or wrap
    // onto numbers no row has.
    if (count <= 0 || from < 1 || from > count) return 0;
    const int64_t cycle = static_cast<int64_t>(count) - from + 1;
    return static_cast<int32_t>(from + (number - count - 1) % cycle);
}

const WaveConfig* GameModeConfig::FindWave(int32_t wave) const {
    const int32_t number = WrapIndex(wave, static_cast<int32_t>(waves.size()), fakeWaveFromIdx);
    if (number <= 0) return nullptr;
    for (const auto& row : waves)
        if (row.wave == number) return &row;
    return nullptr;
}

const MiniBossConfig* GameModeConfig::FindMiniBoss(int32_t id) const {
    const auto count = static_cast<int32_t>(miniBossConfigs.size());
    const int32_t position = WrapIndex(id, count, fakeBossFromId);
    if (position < 1 || position > count) return nullptr;
    return &miniBossConfigs[static_cast<size_t>(position - 1)];
}

}  // namespace gatehold
