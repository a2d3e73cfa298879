#pragma once
// An editing aid that lays out path points in a shape; it keeps its settings in the scene and
// does nothing while the game runs.
#include <string>
#include <vector>

#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"

namespace gatehold {

class PointCreator : public platform::Component {
    GATEHOLD_TYPE(PointCreator)
public:
    enum class Shape { Square = 0, Circle = 1, Sphere = 2, Box = 3 };

    int amount = 0;
    Shape shape = Shape::Square;
    platform::Vector3 bound{};
    float radius = 2;
    // x, y, z.
    std::vector<bool> lockAxises{false, false, false};
    float gridSize = 0;
    bool clockwise = false;
    platform::Color pointColor = platform::Color::White();
    platform::Color gizmosColor{0, 0, 1, 1};

    template <class V>
    void Visit(V& v) {
        platform::VisitInRange(v, "amount", amount, 0, 10000);
        v("shape", shape);
        v("bound", bound);
        v("radius", radius);
        v("lockAxises", lockAxises);
        if constexpr (std::is_same_v<V, platform::JsonReader>)
            if (lockAxises.size() != 3) throw platform::JsonReadError("PointCreator.lockAxises: expected three flags (x, y, z)");
        v("gridSize", gridSize);
        v("clockwise", clockwise);
        v("pointColor", pointColor);
        v("gizmosColor", gizmosColor);
    }
};

}  // namespace gatehold

namespace gatehold::platform {

template <>
struct EnumNames<gatehold::PointCreator::Shape> {
    using E = gatehold::PointCreator::Shape;
    static constexpr bool kNamed = true;
    static constexpr std::pair<E, const char*> kValues[] = {
        {E::Square, "Square"}, {E::Circle, "Circle"}, {E::Sphere, "Sphere"}, {E::Box, "Box"}};
};

}  // namespace gatehold::platform
