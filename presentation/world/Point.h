#pragma once
// A marker of a position on a path, read with optional random noise per axis.
#include "platform/JsonRange.h"
#include "platform/JsonTypes.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"

namespace gatehold {

class Point : public platform::Component {
    GATEHOLD_TYPE(Point)
public:
    bool useNoise = false;
    float noiseRadius = 0;
    bool noiseX = false;
    bool noiseY = false;
    bool noiseZ = false;
    // Editor drawing only.
    bool GizmoShowNodes = true;
    platform::Color color = platform::Color::White();
    platform::Color radiusColor{0, 1, 1, 1};

    template <class V>
    void Visit(V& v) {
        v("useNoise", useNoise);
        platform::VisitInRange(v, "noiseRadius", noiseRadius, 0, 1e6f);
        v("noiseX", noiseX);
        v("noiseY", noiseY);
        v("noiseZ", noiseZ);
        v("GizmoShowNodes", GizmoShowNodes);
        v("color", color);
        v("radiusColor", radiusColor);
    }

    // The world position; with `useNoise`, each noisy axis moved by a fresh draw in
    // [-noiseRadius, noiseRadius] (drawn x, then y, then z).
    platform::Vector3 GetPosition() const;
    // Between the two world positions, without noise.
    float Distance(const Point& other) const;
};

}  // namespace gatehold
