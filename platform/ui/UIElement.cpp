#include "platform/ui/UIElement.h"

#include "platform/engine/GameObject.h"

namespace gatehold::platform {

void UIElement::OnDestroy() { Stop(); }

void UIElement::Stop() {
    if (tween_) {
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
        alpha_ = 1;
        state_ = State::Visible;
        if (onDone) onDone();
        return;
    }
    if (state_ == State::Hidden) alpha_ = 0;
    state_ = State::Showing;
    Ref<UIElement> self(this);
    const float from = alpha_;
    tween_ = Tweens::Value(from, 1, duration * (1 - from), [self](float a) {
                 if (self) self->alpha_ = a;
             })
                 ->SetEase(Ease::Linear)
                 ->SetUpdate(true)
                 ->SetTarget(this)
                 ->OnComplete([self, onDone = std::move(onDone)] {
                     if (!self) return;
                     self->tween_.reset();
                     self->alpha_ = 1;
                     self->state_ = State::Visible;
                     if (onDone) onDone();
                 });
}

void UIElement::Hide(bool instant, std::function<void()> onDone) {
    Stop();
    if (instant || duration <= 0 || !gameObject().ActiveInHierarchy() || state_ == State::Hidden) {
        alpha_ = 0;
        state_ = State::Hidden;
        gameObject().SetActive(false);
        if (onDone) onDone();
        return;
    }
    state_ = State::Hiding;
    Ref<UIElement> self(this);
    const float from = alpha_;
    tween_ = Tweens::Value(from, 0, duration * from, [self](float a) {
                 if (self) self->alpha_ = a;
             })
                 ->SetEase(Ease::Linear)
                 ->SetUpdate(true)
                 ->SetTarget(this)
                 ->OnComplete([self, onDone = std::move(onDone)] {
                     if (!self) return;
                     self->tween_.reset();
                     self->alpha_ = 0;
                     self->state_ = State::Hidden;
                     self->gameObject().SetActive(false);
                     if (onDone) onDone();
                 });
}

}  // namespace gatehold::platform
