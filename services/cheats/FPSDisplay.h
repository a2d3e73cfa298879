#pragma once
// The frame-time display: the smoothed duration of a frame, in milliseconds and frames a
// second, on its label. It follows the frames only while the engine's log is enabled; a debug
// build's cheat panel places it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"

namespace gatehold {

class FPSDisplay : public platform::Component {
    GATEHOLD_TYPE(FPSDisplay)
public:
    // Each frame moves it a tenth of the way to the frame's unscaled duration.
    static constexpr float kSmoothing = 0.1f;

    // The smoothed frame time in seconds.
    float deltaTime = 0;
    platform::ObjectRef<platform::Text> fpsText;

    template <class V>
    void Visit(V& v) {
        v("fpsText", fpsText);
    }

    // "16.7 ms (60 fps)"; "0.0 ms (0 fps)" before any frame counted.
    static std::string Format(float deltaTime);

protected:
    void Update() override;
};

}  // namespace gatehold
