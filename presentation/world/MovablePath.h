#pragma once
// The walking state over a list of path points: which point was reached last, the direction, and
// what happens at an end (stop there, start over, or turn back).
#include <vector>

#include "platform/engine/Object.h"
#include "presentation/world/Point.h"

namespace gatehold {

class MovablePath {
public:
    using Points = std::vector<platform::Ref<Point>>;

    MovablePath() = default;
    explicit MovablePath(const std::vector<Point*>& points);
    explicit MovablePath(Points points);

    Points points;
    // At an end, walk on (turning back when `Inverse`, else starting over) instead of staying.
    bool Loop = false;
    bool Inverse = false;
    bool SwapRandom = false;
    // Walking from the last point towards the first.
    bool Inversing = false;
    // The point reached last; -1 before the first.
    int index = -1;

    bool Empty() const { return points.empty(); }
    int Count() const { return static_cast<int>(points.size()); }
    // The point reached last is the end in the current direction.
    bool EndPath() const { return index == (Inversing ? 0 : Count() - 1); }

    // Advances and returns the point reached next; none for an empty path or a point that is gone.
    Point* NextPoint();
    void Reset() { index = -1; }
    void SetPoints(const Points& list);
    // On a random half of the calls, when both `SwapRandom` and `Inverse` are set, turns the walk
    // round and puts it at the end it now leaves from.
    void SwapIfEnable();
    // The same points with `Loop`, `Inverse` and `index`; walking forwards, no random swaps.
    MovablePath Clone() const;
    // The points in reverse order, from the start, with every flag clear.
    MovablePath Reverse() const;
    void Append(Point* point);
    void Append(const Points& more);
    // `index` = the point's place in the list, -1 when it is not there.
    void SetStartPoint(const Point* point);
    // The first point, or the last when walking backwards; none for an empty path.
    Point* GetStartPoint() const;
};

}  // namespace gatehold
