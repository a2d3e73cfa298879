#pragma once
// Moves a camera rig after a target: the target's position, held inside optional bounds per
// axis, plus the local position of an offset child, approached by damped or linear smoothing in
// the loop `updateType` names. The first camera below the rig turns to face `lookAt`.
#include "platform/JsonTypes.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"
#include "platform/rendering/Camera.h"

namespace gatehold {

class CameraController : public platform::Component {
    GATEHOLD_TYPE(CameraController)
public:
    enum class UpdateType { Normal = 0, Late = 1, Fixed = 2, Manual = 3 };
    enum class SmoothType { SmoothDamp = 0, SmoothLerp = 1 };

    platform::ObjectRef<platform::GameObject> target;
    platform::ObjectRef<platform::GameObject> lookAt;
    // Its local position is the offset added to the followed point.
    platform::ObjectRef<platform::GameObject> offsetControl;
    float dampTime = 0.2f;
    float smooth = 0;
    bool useBoundX = true;
    bool useBoundY = true;
    bool useBoundZ = true;
    platform::Vector3 minBound{};
    platform::Vector3 maxBound{};
    UpdateType updateType = UpdateType::Normal;
    SmoothType smoothType = SmoothType::SmoothDamp;
    // Carried between steps by the damped smoothing.
    platform::Vector3 currentVelocity{};

    template <class V>
    void Visit(V& v) {
        v("target", target);
        v("lookAt", lookAt);
        v("offsetControl", offsetControl);
        v("dampTime", dampTime);
        v("smooth", smooth);
        v("useBoundX", useBoundX);
        v("useBoundY", useBoundY);
        v("useBoundZ", useBoundZ);
        v("minBound", minBound);
        v("maxBound", maxBound);
        v("updateType", updateType);
        v("smoothType", smoothType);
    }

    // The local position of `offsetControl` (zero without one).
    platform::Vector3 CurrentOffset() const;
    // Moves the offset to `offset` over `duration` seconds after `delay`, or at once (the delay
    // ignored) when `duration` is not above 0. A new call replaces a move still under way.
    void LerpOffset(const platform::Vector3& offset, float duration, float delay);
    // One step of following; the loop `updateType` names calls it, and code does for Manual.
    void UpdateFollow();

    platform::Camera* RigCamera() const { return camera_.Get(); }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    platform::Ref<platform::Camera> camera_;
    platform::Tween::Ptr offsetTween_;
};

}  // namespace gatehold

namespace gatehold::platform {

template <>
struct EnumNames<gatehold::CameraController::UpdateType> {
    using E = gatehold::CameraController::UpdateType;
    static constexpr bool kNamed = true;
    static constexpr std::pair<E, const char*> kValues[] = {
        {E::Normal, "Normal"}, {E::Late, "Late"}, {E::Fixed, "Fixed"}, {E::Manual, "Manual"}};
};

template <>
struct EnumNames<gatehold::CameraController::SmoothType> {
    using E = gatehold::CameraController::SmoothType;
    static constexpr bool kNamed = true;
    static constexpr std::pair<E, const char*> kValues[] = {{E::SmoothDamp, "SmoothDamp"}, {E::SmoothLerp, "SmoothLerp"}};
};

}  // namespace gatehold::platform
