/*
 * Reads a marker's position, with noise for walkers and without it for measuring, so path lengths
 * stay the same between calls.
 */
#include "presentation/world/Point.h"

#include "platform/Random.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

platform::Vector3 Point::GetPosition() const {
    platform::Vector3 p = transform().Position();
    if (!useNoise) return p;
    auto& random = platform::Random::Default();
    // With radius 0.5, x = 2 lands between 1.5 and 2.5; an axis without noise draws no number.
    if (noiseX) p.x += random.Range(-noiseRadius, noiseRadius);
    if (noiseY) p.y += random.Range(-noiseRadius, noiseRadius);
    if (noiseZ) p.z += random.Range(-noiseRadius, noiseRadius);
    return p;
}

float Point::Distance(const Point& other) const {
    return platform::Vector3::Distance(transform().Position(), other.transform().Position());
}

}  // namespace gatehold
