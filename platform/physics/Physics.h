#pragma once
// Queries against the colliders that take part: enabled, on active objects, on a layer of the
// query's mask (by default every layer but "Ignore Raycast"). Every query looks at every such
// collider. Triggers are found unless the query, or the global setting, says otherwise.
//
// Results are for use at once: colliders can be destroyed by the next frame.
#include <vector>

#include "platform/Geometry.h"
#include "platform/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

namespace gatehold::platform {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The nearest hit along the ray within `maxDistance` (equal distances: the collider made
    // first). A ray that starts inside a collider does not hit that collider. A zero direction,
    // or a distance below 0 or not a number, hits nothing.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = math::kInfinity,
                        int32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = math::kInfinity,
                        int32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = math::kInfinity, int32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first, one per collider.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = math::kInfinity,
                                              int32_t layerMask = LayerMask::kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders that meet the sphere or the turned box (touching counts), in the order they were
    // made. A negative or non-number size finds nothing; a box's half extents count by their size.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                int32_t layerMask = LayerMask::kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::Identity(),
                                             int32_t layerMask = LayerMask::kAllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void Reset();
};

}  // namespace gatehold::platform
