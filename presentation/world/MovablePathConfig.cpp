/*
 * Gathers the points below the object and serves them as a walkable path, a length or a sorted
 * list. The path and the sorted list are cached separately, and enabling the component drops only
 * the path, while the length is measured anew on each call.
 */
#include "presentation/world/MovablePathConfig.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace gatehold {

MovablePath::Points MovablePathConfig::PointsInTree() const {
    MovablePath::Points out;
    for (Point* p : gameObject().GetComponentsInChildren<Point>()) out.emplace_back(p);
    return out;
}

// This destroys the cached path, so a reference from `ToMovablePath` must not be kept across an
// enable.
void MovablePathConfig::OnEnable() { path_.reset(); }

MovablePath& MovablePathConfig::ToMovablePath() {
    if (!path_) {
        MovablePath path(PointsInTree());
        path.Loop = true;
        path.Inverse = !round;
        path.SwapRandom = swapRandom;
        path_ = std::move(path);
    }
    return *path_;
}

float MovablePathConfig::GetLength() const {
    const MovablePath::Points points = PointsInTree();
    if (points.size() < 2) return 0;
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += points[i - 1]->Distance(*points[i]);
    // Points at (0,0,0), (3,0,0) and (3,4,0) give 3 + 4 = 7, and 12 with the way back.
    if (round) length += points.back()->Distance(*points.front());
    return length;
}

const MovablePath::Points& MovablePathConfig::GetPoints() {
    if (!points_) {
        MovablePath::Points points = PointsInTree();
        // Points under different parents can share a sibling index; the stable sort keeps those in
        // tree order.
        std::stable_sort(points.begin(), points.end(), [](const platform::Ref<Point>& a, const platform::Ref<Point>& b) {
            return a->gameObject().SiblingIndex() < b->gameObject().SiblingIndex();
        });
        points_ = std::move(points);
    }
    return *points_;
}

}  // namespace gatehold
