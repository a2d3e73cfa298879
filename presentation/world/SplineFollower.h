#pragma once
// Moves its object along a SplinePath at `speed` world units a second of game time. The position
// is the fraction of the path's length covered (0 at the start, 1 at the end); reaching the end
// stops the follower there and raises `onEndReached` once.
#include <cstddef>

#include "platform/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "presentation/world/SplinePath.h"

namespace gatehold {

class SplineFollower : public platform::Component {
    GATEHOLD_TYPE(SplineFollower)
public:
    // World units a second.
    float speed = 1;
    platform::Event<> onEndReached;

    template <class V>
    void Visit(V& v) {
        v("speed", speed);
    }

    // A new path, from its start, not moving yet.
    void SetSpline(SplinePath* spline);
    SplinePath* Spline() const { return spline_.Get(); }
    float Position() const { return position_; }
    // Puts the object at that fraction of the path at once.
    void SetPosition(float position);
    bool IsPlaying() const { return playing_; }
    void Play() { playing_ = true; }
    // Holds the object where it is; Play goes on from there.
    void Pause() { playing_ = false; }
    // Holds the object and forgets the path.
    void Stop();

protected:
    void Update() override;

private:
    void Place(SplinePath& spline);

    platform::Ref<SplinePath> spline_;
    float position_ = 0;
    // The path's length, taken when it is set: a path does not change under a walker.
    float length_ = 0;
    bool playing_ = false;
    // Where the path's length table was last read (see SplinePath::PointInto).
    size_t hint_ = 0;
};

}  // namespace gatehold
