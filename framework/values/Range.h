#pragma once
// A closed float interval authored in settings (reward amounts, animation timings).
#include <cstdint>
#include <string>

#include "platform/Random.h"

namespace gatehold {

struct Range {
    float min = 0;
    float max = 0;

    static Range By(float min, float max) { return Range{min, max}; }

    float Length() const { return max - min; }

    // Uniform float from min to max, both ends included.
    float Random(platform::Random& rng = platform::Random::Default()) const;
    // A float draw rounded half to even, so the end values come up about half as often as the
    // inner ones. An empty-width range gives its rounded end without drawing.
    int32_t RandomInt(platform::Random& rng = platform::Random::Default()) const;

    bool InRange(float value) const { return min <= value && value <= max; }
    // Puts the ends in order after authoring mistakes.
    void Validate();
    // Length of the overlap with `range`; 0 when they do not overlap.
    float IntersectValue(const Range& range) const;
    // min + (max - min) * t with t clamped to [0, 1].
    float Lerp(float t) const;
    // Where value lies between the ends, clamped to [0, 1]; 0 when the ends are equal.
    float InverLerp(float value) const;
    std::string ToString() const;

    bool operator==(const Range&) const = default;

    template <class V>
    void Visit(V& v) {
        v("min", min);
        v("max", max);
    }
};

}  // namespace gatehold
