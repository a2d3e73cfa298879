/*
 * A 64-bit generator with four words of state, and the float and integer draws built on it. Seed
 * fills the state through SplitMix64, and the other draws take their bits from NextUInt64, which
 * advances that state, so the number and order of draws decide what comes next. Range64 may
 * advance it more than once for one result.
 */
#include "platform/Random.h"

namespace gatehold::platform {
namespace {
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    // SplitMix64 turns distinct inputs into distinct outputs, so the four words cannot all be
    // zero, a state NextUInt64 would never leave.
    for (auto& s : state_) s = SplitMix64(x);
}

uint64_t Random::NextUInt64() {
    // xoshiro256**
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

uint32_t Random::NextUInt32() { return static_cast<uint32_t>(NextUInt64() >> 32); }

float Random::Value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    float v = min + (max - min) * Value();
    // Guard against rounding past the upper end.
    if (min <= max) return v > max ? max : v;
    return v < max ? max : v;
}

int64_t Random::Range64(int64_t min, int64_t max) {
    if (max <= min) return min;
    const uint64_t n = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    // Rejection keeps the draw unbiased.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % n);
    uint64_t r;
    do { r = NextUInt64(); } while (r >= limit);
    return static_cast<int64_t>(static_cast<uint64_t>(min) + r % n);
}

int32_t Random::Range(int32_t min, int32_t max) { return static_cast<int32_t>(Range64(min, max)); }

Random& Random::Default() {
    // Starts from seed 0 and stays on that sequence until Seed is called.
    static Random instance(0);
    return instance;
}

}  // namespace gatehold::platform
