/*
 * Drives a label's text from a tween between 0 and the end figure. The label is held by a Ref, so
 * once it is gone its text is left alone, while completion still calls `done`.
 */
#include "presentation/widgets/CountUpText.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace gatehold {

platform::Tween::Ptr CountUpText(platform::Text& text, int32_t to, double seconds, std::function<std::string(int64_t)> show,
                                 std::function<void()> done) {
    text.text = show(0);
    platform::Ref<platform::Text> label(&text);
    auto tween = platform::Tweens::Value(0.0f, static_cast<float>(to), seconds, [label, to, show](float value) {
        if (!label) return;
        // A float cannot hold every count: the shown number never passes the end.
        const int64_t shown = static_cast<int64_t>(value);
        // As a float, 2147483647 becomes 2147483648, which the minimum brings back; the maximum
        // does the same below zero.
        label->text = show(to >= 0 ? std::min<int64_t>(shown, to) : std::max<int64_t>(shown, to));
    });
    tween->SetEase(platform::Ease::Linear)->SetTarget(&text.gameObject())->OnComplete([label, to, show, done] {
        // Writes the exact integer, which the float steps can miss: 16777217 is rounded to
        // 16777216.
        if (label) label->text = show(to);
        if (done) done();
    });
    return tween;
}

}  // namespace gatehold
