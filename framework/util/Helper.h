#pragma once
// Assorted helpers: countdown text, a small shift-register generator, hashing, 2D facing.
#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/Random.h"

namespace gatehold {

class Helper {
public:
    Helper() = delete;

    // Whole seconds as "DDd hh:mm:ss" from one day on, "hh:mm:ss" from one hour on, else "mm:ss".
    // Negative durations show as "00:00". NaN throws std::invalid_argument, durations beyond
    // about 30 million years std::out_of_range.
    static std::string ToHourFormat(double seconds);

    // The next value of the xorshift128 generator over Randx..Randw. The first call seeds the
    // state from `rng` (unless hasSetRandSeed is already set, e.g. by a caller seeding by hand).
    static int32_t GetARandomNumber(platform::Random& rng = platform::Random::Default());

    // SHA-256 of the UTF-8 bytes of `name` as 64 upper-case hexadecimal characters.
    static std::string GenerateSHA256(const std::string& name);

    // A rotation about z that turns the up axis to point along start - end.
    static platform::Quaternion Rotate2D(const platform::Vector2& start, const platform::Vector2& end);
    static platform::Quaternion Rotate2D(const platform::Vector3& start, const platform::Vector3& end);

    // Generator state, readable and writable.
    static inline int32_t Randx = 0;
    static inline int32_t Randy = 0;
    static inline int32_t Randz = 0;
    static inline int32_t Randw = 0;
    static inline bool hasSetRandSeed = false;

    // Clears the generator state so the next call seeds afresh; part of the engine's process reset.
    static void Reset();
};

}  // namespace gatehold
