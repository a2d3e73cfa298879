#pragma once
// Sweeps a shine stripe across a button or panel: every `frequency` seconds the stripe crosses
// the node from just outside its left edge to just outside its right edge in half a second.
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

class GlimmerUI : public platform::Component {
    GATEHOLD_TYPE(GlimmerUI)
public:
    static constexpr float kSweepSeconds = 0.5f;

    // The stripe that moves; without it nothing happens.
    platform::ObjectRef<platform::RectTransform> glimmer;
    // Seconds between the end of one sweep and the start of the next.
    float frequency = 1.5f;

    template <class V>
    void Visit(V& v) {
        v("glimmer", glimmer);
        v("frequency", frequency);
    }

    platform::RectTransform* Background() const { return background_.Get(); }
    bool IsSweeping() const { return sweep_ && sweep_->IsActive(); }
    bool IsWaiting() const { return wait_ && wait_->IsActive(); }

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The stripe's place just outside the left (-1) or right (+1) edge, for the current widths.
    platform::Vector2 EdgePosition(float side) const;
    void Wait();
    void Sweep();

    platform::Ref<platform::RectTransform> background_;
    platform::Tween::Ptr wait_;
    platform::Tween::Ptr sweep_;
};

}  // namespace gatehold
