#pragma once
// A match mode's wave and mini-boss rows; a match that runs past the end of either list repeats
// its tail.
#include <cstdint>
#include <vector>

#include "battle/GameConfigRows.h"
#include "platform/JsonTypes.h"

namespace gatehold {

class GameModeConfig {
public:
    int32_t fakeWaveFromIdx = 5;
    float additionMobRatio = 0.1f;
    float additionMobSpeed = 0.005f;
    std::vector<WaveConfig> waves;
    int32_t fakeBossFromId = 1;
    float fakeHealMultiply = 1.0f;
    int32_t spawnMiniBossFromWave = 5;
    int32_t spawnMiniBossPerWave = 10;
    std::vector<MiniBossConfig> miniBossConfigs;

    virtual ~GameModeConfig() = default;
    GameModeConfig() = default;
    GameModeConfig(const GameModeConfig&) = default;
    GameModeConfig(GameModeConfig&&) = default;
    GameModeConfig& operator=(const GameModeConfig&) = default;
    GameModeConfig& operator=(GameModeConfig&&) = default;

    // The number a wave (or mini-boss) past the end of a list of `count` rows plays: numbers up to
    // `count` are themselves, later ones cycle through `from`..`count`. 0 when no row can answer:
    // an empty list, or `from` outside 1..`count` (the cycle would be empty or reach rows that do
    // not exist).
    static int32_t WrapIndex(int64_t number, int32_t count, int32_t from);

    // The first row whose `wave` is the wrapped number; none when there is none.
    const WaveConfig* FindWave(int32_t wave) const;
    // The row at the wrapped 1-based position of `miniBossConfigs`; none outside the list.
    const MiniBossConfig* FindMiniBoss(int32_t id) const;

    template <class V>
    void Visit(V& v) {
        v("fakeWaveFromIdx", fakeWaveFromIdx);
        v("additionMobRatio", additionMobRatio);
        v("additionMobSpeed", additionMobSpeed);
        v("waves", waves);
        v("fakeBossFromId", fakeBossFromId);
        v("fakeHealMultiply", fakeHealMultiply);
        v("spawnMiniBossFromWave", spawnMiniBossFromWave);
        v("spawnMiniBossPerWave", spawnMiniBossPerWave);
        v("miniBossConfigs", miniBossConfigs);
    }
};

class PVPModeConfig : public GameModeConfig {
public:
    template <class V>
    void Visit(V& v) {
        GameModeConfig::Visit(v);
    }
};

class CoopModeConfig : public GameModeConfig {
public:
    int32_t addCardAfterWave = 40;

    template <class V>
    void Visit(V& v) {
        GameModeConfig::Visit(v);
        v("addCardAfterWave", addCardAfterWave);
    }
};

}  // namespace gatehold
