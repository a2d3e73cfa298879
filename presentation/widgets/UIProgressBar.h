#pragma once
// A fill bar with a whole-percent text.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gatehold {

class UIProgressBar : public platform::Component {
    GATEHOLD_TYPE(UIProgressBar)
public:
    // Drawn as a fill; its fill amount is the bar.
    platform::ObjectRef<platform::Image> image;
    platform::ObjectRef<platform::Text> progressText;
    // The last value set, clamped to 0..1.
    float percent = 0.5f;
    // The fill shows what is left (1 - percent); a percent of 0 still shows an empty bar.
    bool inverse = false;

    template <class V>
    void Visit(V& v) {
        v("image", image);
        v("progressText", progressText);
        v("percent", percent);
        v("inverse", inverse);
    }

    // At once. The text shows `p` itself, so 1.5 reads "150%" over a full bar; a `p` that is not
    // a number counts as 0, an infinite one as the end it points to.
    void SetPercent(float p);
    // Tweened from the current percent to `p` over `animDuration` seconds after `delay`, with the
    // default ease; the fill follows the tweened value as it is, without the inverse rule.
    // `callback`, when set, runs when the tween completes. A tween already running goes on.
    void SetPercent(float p, float animDuration, float delay = 0, std::function<void()> callback = {});
    void SetText(const std::string& text);

    // `p` as a whole percentage: p x 100 rounded half away from zero, then "%" ("25%", "-20%").
    static std::string PercentText(float p);

private:
    void ShowTweened(float value);
};

}  // namespace gatehold
