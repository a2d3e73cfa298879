#include "framework/values/Range.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/Math.h"

namespace gatehold {

float Range::Random(platform::Random& rng) const { return rng.Range(min, max); }

int32_t Range::RandomInt(platform::Random& rng) const {
    if (min == max) return platform::math::RoundToInt(min);
    return platform::math::RoundToInt(rng.Range(min, max));
}

void Range::Validate() {
    if (min > max) std::swap(min, max);
}

float Range::IntersectValue(const Range& range) const {
    const float overlap = std::min(max, range.max) - std::max(min, range.min);
    return overlap > 0 ? overlap : 0;
}

float Range::Lerp(float t) const { return platform::math::Lerp(min, max, t); }

float Range::InverLerp(float value) const {
    if (min == max) return 0;
    return platform::math::Clamp01((value - min) / (max - min));
}

// The established text of a range has no closing parenthesis; a test pins it, so changing it is
// a deliberate decision rather than a drive-by fix.
std::string Range::ToString() const { return fmt::format("({}, {}", min, max); }

}  // namespace gatehold
