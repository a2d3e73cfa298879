#pragma once
// The small rows of the battle tuning asset that a match reads: merge grades, in-match hero
// levels, waves with their mob groups, and mini-bosses.
#include <cstdint>
#include <vector>

#include "platform/JsonTypes.h"
#include "platform/Math.h"

namespace gatehold {

struct StarConfig {
    int32_t star = 1;
    float multiplyValue = 1.0f;
    float scale = 0;
    // Only `colorB` reaches the hero model; the other two are kept so authored data round-trips.
    platform::Color colorR = platform::Color::White();
    platform::Color colorG = platform::Color::White();
    platform::Color colorB = platform::Color::White();

    template <class V>
    void Visit(V& v) {
        v("star", star);
        v("multiplyValue", multiplyValue);
        v("scale", scale);
        v("colorR", colorR);
        v("colorG", colorG);
        v("colorB", colorB);
    }
};

struct HeroLevelConfig {
    int32_t level = 1;
    int32_t cost = 50;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("cost", cost);
    }
};

struct MobGroupConfig {
    int32_t heroId = 0;
    // 0 or less: the group is skipped.
    int32_t amount = 0;
    int32_t star = 1;

    template <class V>
    void Visit(V& v) {
        v("heroId", heroId);
        v("amount", amount);
        v("star", star);
    }
};

struct WaveConfig {
    int32_t wave = 0;
    float spawnInterval = 1.0f;
    float spawnDelay = 2.0f;
    std::vector<MobGroupConfig> mobGroups;

    template <class V>
    void Visit(V& v) {
        v("wave", wave);
        v("spawnInterval", spawnInterval);
        v("spawnDelay", spawnDelay);
        v("mobGroups", mobGroups);
    }
};

struct MiniBossConfig {
    int32_t heroId = 0;
    int32_t star = 5;
    int32_t gold = 10;
    int32_t heal = 2000;
    float transformScale = 2.0f;

    template <class V>
    void Visit(V& v) {
        v("heroId", heroId);
        v("star", star);
        v("gold", gold);
        v("heal", heal);
        v("transformScale", transformScale);
    }
};

}  // namespace gatehold
