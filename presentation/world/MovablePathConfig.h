#pragma once
// A path laid out in the scene: the Points on this object and its active descendants. The path
// built from them walks on for ever: round (the last point leads back to the first) or, when not
// `round`, back and forth.
#include <optional>

#include "platform/JsonTypes.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "presentation/world/MovablePath.h"

namespace gatehold {

class MovablePathConfig : public platform::Component {
    GATEHOLD_TYPE(MovablePathConfig)
public:
    bool round = true;
    bool swapRandom = false;
    // Editor drawing only.
    platform::Color lineColor{1, 1, 0, 1};

    template <class V>
    void Visit(V& v) {
        v("round", round);
        v("swapRandom", swapRandom);
        v("lineColor", lineColor);
    }

    // The path over the points in tree order, made once and kept until the component is next
    // enabled; movers walk copies of it.
    MovablePath& ToMovablePath();
    // The length walked once round: between consecutive points in tree order, and back from the
    // last to the first when `round`; 0 with fewer than two points.
    float GetLength() const;
    // The points ordered by their place among their siblings, found once and kept.
    const MovablePath::Points& GetPoints();

protected:
    void OnEnable() override;

private:
    MovablePath::Points PointsInTree() const;

    std::optional<MovablePath::Points> points_;
    std::optional<MovablePath> path_;
};

}  // namespace gatehold
