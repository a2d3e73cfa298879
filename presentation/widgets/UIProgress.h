#pragma once
// A progress-over-required counter ("3 / 10") with an optional bar.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/UIProgressBar.h"

namespace gatehold {

class UIProgress : public platform::Component {
    GATEHOLD_TYPE(UIProgress)
public:
    platform::ObjectRef<platform::Text> progressText;
    platform::ObjectRef<UIProgressBar> progressBar;

    template <class V>
    void Visit(V& v) {
        v("progressText", progressText);
        v("progressBar", progressBar);
    }

    // The text "progress / require"; the bar tweens to progress / require over `duration`. With
    // nothing required the bar is full once there is any progress and empty before.
    void SetProgress(int32_t progress, int32_t require, float duration);

    // The share the bar is tweened to.
    static float Ratio(int32_t progress, int32_t require);
};

}  // namespace gatehold
