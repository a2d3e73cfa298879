/*
 * Turns pages by moving one wide panel sideways, following the finger during a horizontal drag and
 * gliding to a page when it ends. The gesture's direction is settled when the drag begins and
 * decides whether later events stay here or go to the parents. Swipes glide by tween, SetPage by
 * routine, and StopMove ends either before a new move begins. Both store the destination in
 * panelLocation before moving, so drags measure from it and a hidden pager can jump to it.
 */
#include "presentation/views/UIPageSwiper.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISoundLibrary.h"

namespace gatehold {

using platform::Vector2;

namespace {
// Returns the target itself at the end, so the panel rests exactly on its page without rounding
// error.
Vector2 Blend(Vector2 from, Vector2 to, float e) { return e >= 1 ? to : from + (to - from) * e; }
}  // namespace

platform::RectTransform& UIPageSwiper::Panel() { return platform::RectTransform::Of(gameObject()); }

namespace {
// The canvas a page fills: the master canvas, else the pager's own root canvas.
platform::Canvas* PageCanvas(const platform::GameObject& pager) {
    if (platform::Canvas* master = platform::Canvas::Master()) return master;
    platform::Canvas* own = platform::Canvas::Of(pager);
    return own ? own->RootCanvas() : nullptr;
}
}  // namespace

float UIPageSwiper::PageWidth() const {
    platform::Canvas* canvas = PageCanvas(gameObject());
    return canvas ? canvas->Rect().Width() : 0;
}

float UIPageSwiper::ScaleFactor() const {
    platform::Canvas* canvas = PageCanvas(gameObject());
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    // Callers divide by this or multiply with it, so a scale of 0 or less must not get through.
    return scale > 0 ? scale : 1;
}

bool UIPageSwiper::IsMoving() const { return moveRoutine_ != 0 || (swipeTween_ && swipeTween_->IsActive()); }

void UIPageSwiper::TakePanelLocation() {
    // Reads the panel only the first time; afterwards SetPage and OnEndDrag keep the value, since
    // the panel itself may be in mid-move.
    if (PanelLocationTaken()) return;
    Vector2 p = Panel().AnchoredPosition();
    panelLocation = {p.x, p.y, 0};
}

void UIPageSwiper::StopMove() {
    if (moveRoutine_) {
        StopRoutine(moveRoutine_);
        moveRoutine_ = 0;
    }
    if (swipeTween_) {
        swipeTween_->Kill();
        swipeTween_.reset();
    }
}

void UIPageSwiper::MoveEnded() {
    if (onScrollEnded) {
        auto handler = onScrollEnded;  // the handler may replace it
        handler(currentPage);
    }
    PlayScrollEndSfx();
}

void UIPageSwiper::PlayScrollEndSfx() const {
    if (!scrollEndSfx.empty()) platform::UISoundLibrary::Play(scrollEndSfx);
}

void UIPageSwiper::OnDisable() {
    if (!IsMoving()) return;
    // Stopping comes first, so no later step can pull the panel off its resting place. The move
    // still counts as ended, and listeners hear of the page.
    StopMove();
    Panel().SetAnchoredPosition({panelLocation.x, panelLocation.y});
    MoveEnded();
}

void UIPageSwiper::OnInitializePotentialDrag(platform::PointerEventData& eventData) {
    // The direction is not known yet at this point, so the parents always get this event.
    ToParents<platform::IInitializePotentialDragHandler>(
        [&eventData](platform::IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(eventData); });
}

void UIPageSwiper::OnBeginDrag(platform::PointerEventData& eventData) {
    // Equal movement on both axes counts as horizontal: a delta of (3, -8) goes to the parents,
    // (5, 5) stays here.
    routeToParent = std::fabs(eventData.delta.x) < std::fabs(eventData.delta.y);
    if (routeToParent) {
        ToParents<platform::IBeginDragHandler>([&eventData](platform::IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
        return;
    }
    // The finger holds the panel now: a move still running would fight it.
    StopMove();
}

void UIPageSwiper::OnDrag(platform::PointerEventData& eventData) {
    if (routeToParent) {
        ToParents<platform::IDragHandler>([&eventData](platform::IDragHandler& h) { h.OnDrag(eventData); });
        return;
    }
    TakePanelLocation();
    // Screen pixels become canvas units, positive when the finger moved left. A press at 500 now
    // at 300 with scale 2 gives 100, so a panel resting at -800 stands at -900.
    const float d = (eventData.pressPosition.x - eventData.position.x) / ScaleFactor();
    // Past the first or last page the panel stays where the previous event left it.
    if (d < 0 && currentPage <= 0) return;
    if (d > 0 && currentPage + 1 >= totalPages) return;
    platform::RectTransform& panel = Panel();
    panel.SetAnchoredPosition({panelLocation.x - d, panel.AnchoredPosition().y});
}

void UIPageSwiper::OnEndDrag(platform::PointerEventData& eventData) {
    if (routeToParent) {
        routeToParent = false;
        ToParents<platform::IEndDragHandler>([&eventData](platform::IEndDragHandler& h) { h.OnEndDrag(eventData); });
        return;
    }
    routeToParent = false;
    TakePanelLocation();
    const float width = PageWidth();
    const float widthOnScreen = width * ScaleFactor();
    // No width (no canvas yet): nothing to measure a swipe by, so it springs back.
    const float f = widthOnScreen > 0 ? (eventData.pressPosition.x - eventData.position.x) / widthOnScreen : 0;
    Vector2 target{panelLocation.x, panelLocation.y};
    // With a page 800 wide and scale 2, a page is 1600 pixels, so a 400 pixel swipe gives 0.25 and
    // passes a threshold of 0.2. From page 1 of 3 a leftward swipe then moves the target from -800
    // to -1600. At either end the target stays, and the panel springs back.
    if (std::fabs(f) >= percentThreshold) {
        if (f > 0 && currentPage + 1 < totalPages) {
            ++currentPage;
            target.x -= width;
        } else if (f < 0 && currentPage > 0) {
            --currentPage;
            target.x += width;
        }
    }
    panelLocation = {target.x, target.y, 0};
    StopMove();
    auto start = std::make_shared<Vector2>();
    platform::Ref<UIPageSwiper> self(this);
    swipeTween_ = platform::Tweens::Value(0, 1, easing, [self, start, target](float e) {
                      if (self) self->Panel().SetAnchoredPosition(Blend(*start, target, e));
                  })
                      ->SetTarget(this)
                      ->OnStart([self, start] {
                          if (self) *start = self->Panel().AnchoredPosition();
                      })
                      ->OnComplete([self] {
                          if (!self) return;
                          // Cleared before the handler runs, so IsMoving is already false there
                          // and a move the handler starts is not wiped out.
                          self->swipeTween_.reset();
                          self->MoveEnded();
                      });
}

void UIPageSwiper::SetPage(int page, bool scrollAnim) {
    // Needed before the target is built, which keeps the panel's y.
    TakePanelLocation();
    // Every caller names a label's page; one past the pages there are would leave the panel
    // off its pages and a scroll end that names no label.
    currentPage = std::clamp(page, 0, std::max(totalPages - 1, 0));
    const Vector2 target{-(PageWidth() * static_cast<float>(currentPage)), panelLocation.y};
    panelLocation = {target.x, target.y, 0};
    StopMove();
    if (scrollAnim && gameObject().ActiveInHierarchy()) {
        moveRoutine_ = StartRoutine(SmoothMove(Panel().AnchoredPosition(), target));
        return;
    }
    // At once, also when asked to glide while hidden: there are no frames to glide in then.
    Panel().SetAnchoredPosition(target);
    MoveEnded();
}

platform::Routine UIPageSwiper::SmoothMove(Vector2 from, Vector2 to) {
    float t = 0;
    while (t <= 1) {
        // Time is counted as a share of the duration: with easing 0.5 and frames of 0.2 seconds, t
        // goes 0.4, 0.8, 1.2 and the loop ends. An easing of 0 or less jumps to the end in a
        // single step.
        t = easing > 0 ? t + platform::Time::deltaTime() / easing : 2.0f;
        Panel().SetAnchoredPosition(Blend(from, to, platform::Evaluate(platform::Ease::SmoothStep, t)));
        // Also waits after the last step, so the end is reported one frame after the panel
        // arrives, and never before SetPage has stored the routine's handle.
        co_await platform::NextFrame();
    }
    // Zeroed before MoveEnded, so a handler that calls SetPage does not stop this very routine or
    // lose the new handle.
    moveRoutine_ = 0;
    MoveEnded();
}

void UIPageSwiper::UpdateSize() {
    // Setting the panel's width reports a size change back here.
    if (updatingSize_) return;
    updatingSize_ = true;
    const float width = PageWidth();
    Panel().SetSizeWithCurrentAnchors(0, width * static_cast<float>(totalPages));
    for (platform::GameObject* child : gameObject().Children())
        if (auto* rect = child->GetComponent<platform::RectTransform>()) rect->SetSizeWithCurrentAnchors(0, width);
    // Runs even when the page is unchanged, because its x depends on the width: page 2 moves from
    // -1600 to -2000 when pages grow from 800 to 1000. The scroll end is reported for this move as
    // well.
    SetPage(currentPage, true);
    updatingSize_ = false;
}

}  // namespace gatehold
