/*
 * Runs ray and overlap queries by walking the whole LiveSet of colliders. Each query first turns
 * away unusable input, then filters every collider by layer and trigger setting through Takes, and
 * only then asks the collider's own shape test. The only state is the global trigger setting,
 * which an engine reset puts back to true.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/LiveSet.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {
namespace {
struct State {
    bool hitTriggers = true;
};
State& S() {
    static State s;
    static const bool registered = [] {
        Engine::RegisterReset([] { Physics::Reset(); });
        return true;
    }();
    (void)registered;
    return s;
}

// The layer is checked first and binds solid colliders and triggers alike; `triggers` matters only
// for colliders marked isTrigger, and the global setting only when the query leaves the choice to
// it.
bool Takes(const Collider& c, int32_t mask, QueryTriggerInteraction triggers) {
    if (!LayerMask::Contains(mask, c.gameObject().Layer())) return false;
    if (!c.isTrigger) return true;
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    return S().hitTriggers;
}

// Comparing with >= also turns away a distance that is not a number, while infinity passes, as the
// default distance needs.
bool ValidRay(const Ray& ray, float maxDistance) {
    return math::IsFinite(ray.origin) && math::IsFinite(ray.direction) && ray.direction.SqrMagnitude() > 0 &&
           maxDistance >= 0;
}
}  // namespace

bool Physics::queriesHitTriggers() { return S().hitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { S().hitTriggers = hit; }
void Physics::Reset() { S() = State{}; }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!ValidRay(ray, maxDistance)) return hits;
    LiveSet<Collider>::ForEach([&](Collider& c) {
        if (!Takes(c, layerMask, triggers)) return;
        RaycastHit hit;
        if (c.Raycast(ray, hit, maxDistance)) hits.push_back(hit);
    });
    // The stable sort leaves hits at equal distances in the order the walk found them, so the
    // first entry agrees with what Raycast picks.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    if (!ValidRay(ray, maxDistance)) return false;
    bool found = false;
    LiveSet<Collider>::ForEach([&](Collider& c) {
        if (!Takes(c, layerMask, triggers)) return;
        RaycastHit candidate;
        if (!c.Raycast(ray, candidate, maxDistance)) return;
        // The strict comparison keeps the earlier collider on a tie: distances 5, 3, 3 leave the
        // second. Until something is found the distance in the caller's `hit` is not looked at,
        // and with no hit at all `hit` stays as it was.
        if (!found || candidate.distance < hit.distance) hit = candidate;
        found = true;
    });
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Written as a negation so that a radius that is not a number is refused along with a negative
    // one.
    if (!(radius >= 0) || !math::IsFinite(center)) return out;
    LiveSet<Collider>::ForEach([&](Collider& c) {
        if (Takes(c, layerMask, triggers) && c.OverlapsSphere(center, radius)) out.push_back(&c);
    });
    return out;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                           int32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (!math::IsFinite(center) || !math::IsFinite(halfExtents)) return out;
    LiveSet<Collider>::ForEach([&](Collider& c) {
        if (Takes(c, layerMask, triggers) && c.OverlapsBox(center, halfExtents, orientation)) out.push_back(&c);
    });
    return out;
}

}  // namespace gatehold::platform
