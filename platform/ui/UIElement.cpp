/*
 * Drives a panel's alpha and its object's active state through four states. Show and Hide first
 * stop the running tween, then either settle at once or start a fade whose completion settles and
 * calls `onDone`.
 */
#include "platform/ui/UIElement.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace gatehold::platform {

void UIElement::OnDestroy() { Stop(); }

void UIElement::Stop() {
    if (tween_) {
        // The member is emptied before Kill, so code that Kill may run finds no tween here.
        auto t = std::move(tween_);
        tween_.reset();
        t->Kill(false);
    }
}

void UIElement::Show(bool instant, std::function<void()> onDone) {
    Stop();
    // An object that was inactive was not on screen, whatever state was last recorded.
    if (!gameObject().ActiveSelf()) {
        state_ = State::Hidden;
        alpha_ = 0;
    }
    gameObject().SetActive(true);
    if (instant || duration <= 0 || (state_ == State::Visible && alpha_ >= 1)) {
        Settle(State::Visible);
        if (onDone) onDone();
        return;
    }
    // Only a hidden panel starts from 0; one caught while hiding fades back in from its current
    // alpha.
    if (state_ == State::Hidden) alpha_ = 0;
    state_ = State::Showing;
    FadeTo(State::Visible, std::move(onDone));
}

void UIElement::Hide(bool instant, std::function<void()> onDone) {
    Stop();
    // Hiding a panel that is already hidden, or under an inactive parent, skips the fade but still
    // calls `onDone`.
    if (instant || duration <= 0 || !gameObject().ActiveInHierarchy() || state_ == State::Hidden) {
        Settle(State::Hidden);
        if (onDone) onDone();
        return;
    }
    state_ = State::Hiding;
    FadeTo(State::Hidden, std::move(onDone));
}

void UIElement::Settle(State end) {
    alpha_ = end == State::Visible ? 1 : 0;
    state_ = end;
    if (end == State::Hidden) gameObject().SetActive(false);
}

// A fade that starts part of the way takes only that part of `duration`.
void UIElement::FadeTo(State end, std::function<void()> onDone) {
    Ref<UIElement> self(this);
    const float from = alpha_;
    const float to = end == State::Visible ? 1 : 0;
    // With a duration of 0.25, going from alpha 0.4 to 1 takes 0.25 * 0.6 = 0.15 seconds.
    tween_ = Tweens::Value(from, to, duration * std::abs(to - from), [self](float a) {
                 if (self) self->alpha_ = a;
             })
                 ->SetEase(Ease::Linear)
                 ->SetUpdate(true)
                 ->SetTarget(this)
                 ->OnComplete([self, end, onDone = std::move(onDone)] {
                     if (!self) return;
                     // Cleared before `onDone`, which may call Show or Hide and store a new tween
                     // here.
                     self->tween_.reset();
                     self->Settle(end);
                     if (onDone) onDone();
                 });
}

}  // namespace gatehold::platform
