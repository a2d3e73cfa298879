#pragma once
// The show/hide element of the UI element package, on the root of a panel (a view, a dialog, a
// background). Show activates the object and fades it in; Hide fades it out and deactivates the
// object at the end. Animated steps take `duration` seconds of real time (0.25 by default), so a
// paused game (time scale 0) still opens and closes its panels; instant steps finish at once.
// A step started while another runs replaces it (the earlier step's callback does not run).
// Nothing is drawn: `Alpha()` is what the panel's contents would be drawn with.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace gatehold::platform {

class UIElement : public Component {
    GATEHOLD_TYPE(UIElement)
public:
    static constexpr float kDefaultDuration = 0.25f;
    enum class State { Hidden, Showing, Visible, Hiding };

    float duration = kDefaultDuration;

    template <class V>
    void Visit(V& v) {
        v("duration", duration);
    }

    void Show(bool instant, std::function<void()> onDone = {});
    void Hide(bool instant, std::function<void()> onDone = {});

    State GetState() const { return state_; }
    bool IsVisible() const { return state_ == State::Visible; }
    bool IsHidden() const { return state_ == State::Hidden; }
    bool IsAnimating() const { return state_ == State::Showing || state_ == State::Hiding; }
    // Shown or on its way to being shown.
    bool IsShownOrShowing() const { return state_ == State::Visible || state_ == State::Showing; }
    float Alpha() const { return alpha_; }

protected:
    void OnDestroy() override;

private:
    void Stop();
    // Ends a step in `end` (Visible or Hidden): the alpha of that state, and a hidden object
    // deactivated.
    void Settle(State end);
    // Tweens the alpha towards `end`'s, then settles there and calls `onDone`.
    void FadeTo(State end, std::function<void()> onDone);
    State state_ = State::Visible;
    float alpha_ = 1;
    Tween::Ptr tween_;
};

}  // namespace gatehold::platform
