#pragma once
// The one seeded source of chance. Nothing in the game draws from anywhere else, so the same
// seed gives the same run. Streams made from a seed are independent of the default stream.
#include <cstdint>

namespace gatehold::platform {

class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t SeedValue() const { return seed_; }

    // Uniform float from min to max, both ends included.
    float Range(float min, float max);
    // Uniform integer from min up to, not including, max; min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    int64_t Range64(int64_t min, int64_t max);
    // Uniform float in [0, 1], both ends included.
    float Value();
    // A chance succeeds when a draw in [0, 1] lies below it.
    bool Chance(float chance) { return Value() < chance; }

    uint32_t NextUInt32();
    uint64_t NextUInt64();

    // The process-wide stream (the engine's random source); reseeded by the program's --seed.
    static Random& Default();

private:
    uint64_t state_[4]{};
    uint64_t seed_ = 0;
};

}  // namespace gatehold::platform
