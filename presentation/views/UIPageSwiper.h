#pragma once
// A horizontal pager: the panel that holds its pages side by side, one screen width each. A
// horizontal swipe of at least `percentThreshold` of a page turns the page; a shorter one springs
// back; a mostly vertical drag is handed to whatever holds the pager (a vertical scroll view).
//
// The panel is placed by its anchored position: page p rests at x = -(page width * p), so the
// layout anchors it, and pivots it, at its left edge.
#include <functional>
#include <limits>
#include <string>

#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

class UIPageSwiper : public platform::Component,
                     public platform::IInitializePotentialDragHandler,
                     public platform::IBeginDragHandler,
                     public platform::IDragHandler,
                     public platform::IEndDragHandler,
                     public platform::IRectDimensionsListener {
    GATEHOLD_TYPE(UIPageSwiper)
public:
    static constexpr float kNotTaken = -std::numeric_limits<float>::infinity();

    // The share of a page width a swipe must cover to turn the page.
    float percentThreshold = 0.2f;
    // Seconds of every page move.
    float easing = 0.5f;
    int totalPages = 1;
    int currentPage = 0;
    // Played when a page move ends: a sound of the UI's sound library by name; empty: none.
    std::string scrollEndSfx;
    // The panel's resting place for the current page; every axis kNotTaken until first needed.
    platform::Vector3 panelLocation{kNotTaken, kNotTaken, kNotTaken};
    std::function<void(int)> onScrollEnded;
    // The drag in progress is vertical and belongs to the parents.
    bool routeToParent = false;

    template <class V>
    void Visit(V& v) {
        v("percentThreshold", percentThreshold);
        v("easing", easing);
        v("totalPages", totalPages);
        v("currentPage", currentPage);
        v("scrollEndSfx", scrollEndSfx);
    }

    // One page fills the width of the master canvas.
    float PageWidth() const;
    bool PanelLocationTaken() const { return panelLocation.x != kNotTaken || panelLocation.y != kNotTaken; }
    // Whether a page move (a swipe's or SetPage's) is running.
    bool IsMoving() const;

    // Moves to `page` (kept within the pages there are), animated or at once.
    void SetPage(int page, bool scrollAnim);
    // Lays the pages out at the current page width and glides to the current page.
    void UpdateSize();

    void OnInitializePotentialDrag(platform::PointerEventData& eventData) override;
    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;
    void OnRectTransformDimensionsChange() override { UpdateSize(); }

protected:
    // A move cut short by the pager being hidden ends at once where it was going.
    void OnDisable() override;

private:
    platform::RectTransform& Panel();
    // Canvas units to screen pixels, for pointer positions.
    float ScaleFactor() const;
    void TakePanelLocation();
    void StopMove();
    void MoveEnded();
    void PlayScrollEndSfx() const;
    platform::Routine SmoothMove(platform::Vector2 from, platform::Vector2 to);

    // The event goes to the first ancestor that takes this kind of event.
    template <class Handler, class Call>
    void ToParents(Call&& call) {
        if (platform::GameObject* parent = gameObject().Parent())
            platform::EventSystem::ExecuteHierarchy<Handler>(parent, std::forward<Call>(call));
    }

    platform::RoutineHandle moveRoutine_ = 0;
    platform::Tween::Ptr swipeTween_;
    bool updatingSize_ = false;
};

}  // namespace gatehold
