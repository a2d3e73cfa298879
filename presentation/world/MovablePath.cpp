/*
 * Steps an index along a list of points, with flags deciding what happens at either end. The index
 * names the point already reached, so a step moves it first and then reads the list. Whatever
 * replaces the list or restarts the walk sets the index to -1, which the next step turns into the
 * first point of the current direction.
 */
#include "presentation/world/MovablePath.h"

#include <algorithm>

#include "platform/Random.h"

namespace gatehold {

MovablePath::MovablePath(const std::vector<Point*>& list) {
    points.reserve(list.size());
    for (Point* p : list) points.emplace_back(p);
}

MovablePath::MovablePath(Points list) : points(std::move(list)) {}

Point* MovablePath::NextPoint() {
    // Must come first: an empty list has index -1 equal to its end, and the lookup below would
    // read outside it.
    if (Empty()) return nullptr;
    if (EndPath()) {
        if (!Loop) return points[static_cast<size_t>(index)].Get();
        // Turning back does not repeat the end: with three points at index 2, the direction flips
        // and the step gives 1. Starting over goes through -1 to 0.
        if (Inverse)
            Inversing = !Inversing;
        else
            index = -1;
    }
    index += Inversing ? -1 : 1;
    // A walk set back (Reset, an absent start point) while walking backwards, or a one-point
    // path turning back, steps off the list: it begins again at its start in this direction.
    if (index < 0 || index >= Count()) index = Inversing ? Count() - 1 : 0;
    return points[static_cast<size_t>(index)].Get();
}

void MovablePath::SetPoints(const Points& list) {
    points = list;
    index = -1;
}

void MovablePath::SwapIfEnable() {
    // The random number is drawn only when both flags are set.
    if (!SwapRandom || !Inverse || !(platform::Random::Default().Value() < 0.5f)) return;
    const bool wasBackwards = Inversing;
    Inversing = !Inversing;
    index = wasBackwards ? 0 : Count() - 1;
}

MovablePath MovablePath::Clone() const {
    MovablePath copy(points);
    copy.Loop = Loop;
    copy.Inverse = Inverse;
    copy.index = index;
    return copy;
}

MovablePath MovablePath::Reverse() const {
    Points reversed(points.rbegin(), points.rend());
    return MovablePath(std::move(reversed));
}

void MovablePath::Append(Point* point) { points.emplace_back(point); }

void MovablePath::Append(const Points& more) { points.insert(points.end(), more.begin(), more.end()); }

void MovablePath::SetStartPoint(const Point* point) {
    index = -1;
    // With duplicates the first match wins; the next step then returns the point after it.
    for (int i = 0; i < Count(); ++i)
        if (point && points[static_cast<size_t>(i)] == point) {
            index = i;
            return;
        }
}

Point* MovablePath::GetStartPoint() const {
    if (Empty()) return nullptr;
    return (Inversing ? points.back() : points.front()).Get();
}

}  // namespace gatehold
