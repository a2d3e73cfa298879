#pragma once
// Moves its object along a path of Points at a constant speed, point after point, turning it
// towards each point (RotateController) or rolling it like a wheel (RollingController). With a
// physics body on the object the body is given the velocity instead.
//
// Callbacks may start another move or stop this one; the handler then leaves the new state be.
// A move over an empty path does not start.
#include <functional>

#include "platform/JsonRange.h"
#include "platform/JsonTypes.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/world/MovablePath.h"

namespace gatehold {

class MovablePathHandler : public platform::Component {
    GATEHOLD_TYPE(MovablePathHandler)
public:
    // World units a second.
    float speed = 6;
    bool rollable = false;
    bool rotable = false;
    // Copied into the path when a move starts.
    bool loop = false;
    bool startAtFirstPoint = true;
    // A height added to the point the object turns towards.
    float OffsetY = 0;

    template <class V>
    void Visit(V& v) {
        platform::VisitInRange(v, "speed", speed, 0, 1e6f);
        v("rollable", rollable);
        v("rotable", rotable);
        v("loop", loop);
        v("startAtFirstPoint", startAtFirstPoint);
        v("OffsetY", OffsetY);
    }

    std::function<void()> OnEndPath;
    std::function<void()> OnEndNode;
    bool Moving = false;
    // The handler's own copy of the path it walks.
    MovablePath Path;
    // The point it heads for, or none.
    platform::Ref<Point> target;

    // Starts walking a copy of `path` (looping as `loop` says); the callbacks replace the earlier
    // ones, and either may be empty.
    void MoveWithPath(const MovablePath& path, std::function<void()> onEndPath = {}, std::function<void()> onEndNode = {});
    // Tweens the object to `position` at `speed` (at once when the speed is 0), then calls `done`.
    void MoveTo(const platform::Vector3& position, std::function<void()> done = {});
    void Stop();
    // True: something else drives the handler, its own frame step is off; false: back on.
    void SetManualUpdate(bool manual) { SetEnabled(!manual); }

protected:
    void Update() override;

private:
    void ChooseNextTarget();

    platform::Ref<platform::Rigidbody> body_;
    // Changes with every start and stop, so that a step can tell that a callback took over.
    int moveId_ = 0;
};

}  // namespace gatehold
