#pragma once
// A main-menu-like screen for the pager tests: a full-screen vertical scroll view whose content
// holds a UIPages widget with three labels along its top and, under "Contents", a pager of three
// pages side by side. Built hidden and shown at once, as a layout is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Math.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISoundLibrary.h"
#include "presentation/views/UIPageSwiper.h"
#include "presentation/views/UIPages.h"

namespace gatehold::test {

// Records the drag events that reach its object.
struct DragRecorder : platform::Component,
                      platform::IInitializePotentialDragHandler,
                      platform::IBeginDragHandler,
                      platform::IDragHandler,
                      platform::IEndDragHandler {
    GATEHOLD_TYPE(DragRecorder)
public:
    std::vector<std::string> events;
    void OnInitializePotentialDrag(platform::PointerEventData&) override { events.push_back("init"); }
    void OnBeginDrag(platform::PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(platform::PointerEventData&) override {
        if (events.empty() || events.back() != "drag") events.push_back("drag");
    }
    void OnEndDrag(platform::PointerEventData&) override { events.push_back("end"); }
};

inline platform::RectTransform& Place(platform::GameObject& object, platform::Vector2 anchorMin, platform::Vector2 anchorMax,
                                      platform::Vector2 pivot, platform::Vector2 position, platform::Vector2 sizeDelta) {
    platform::RectTransform& r = platform::RectTransform::Of(object);
    r.SetAnchorMin(anchorMin);
    r.SetAnchorMax(anchorMax);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(sizeDelta);
    return r;
}

class PagerScene : public ::testing::Test {
protected:
    static constexpr float kPage = 1080;  // canvas units
    static constexpr int kPages = 3;
    static constexpr double kFrame = 1.0 / 60;

    // `scale`: screen pixels per canvas unit (the screen is kPage * scale wide). Without
    // `withPages` the labels are plain nodes and the test hears the pager's scroll ends itself.
    void Build(float scale = 1, bool withPages = false, bool autoFocus = false) {
        scale_ = scale;
        platform::Application::SetScreenSize(static_cast<int>(kPage * scale), static_cast<int>(1920 * scale));
        using platform::GameObject;
        using platform::Vector2;
        canvas_ = GameObject::Create("Canvas");
        canvas_->SetActive(false);
        platform::RectTransform::Of(*canvas_);
        canvas_->AddComponent<platform::Canvas>([](platform::Canvas& c) { c.master = true; });
        // Matching the height: a wider screen gives wider pages.
        canvas_->AddComponent<platform::CanvasScaler>([](platform::CanvasScaler& c) { c.matchWidthOrHeight = 1; });

        GameObject* scroll = GameObject::Create("Scroll", canvas_);
        platform::RectTransform::Of(*scroll).Stretch();
        scroll->AddComponent<platform::Image>();
        GameObject* content = GameObject::Create("Content", scroll);
        content_ = &Place(*content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3000});
        scrollRect_ = scroll->AddComponent<platform::ScrollRect>([&](platform::ScrollRect& s) {
            s.content = content_;
            s.horizontal = false;
        });
        recorder_ = scroll->AddComponent<DragRecorder>();

        pagesNode_ = GameObject::Create("Pages", content);
        Place(*pagesNode_, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1920});
        GameObject* contents = GameObject::Create("Contents", pagesNode_);
        platform::RectTransform::Of(*contents).Stretch();
        panel_ = GameObject::Create("Panel", contents);
        Place(*panel_, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {kPage * kPages, 1600});
        panel_->AddComponent<platform::Image>();
        for (int i = 0; i < kPages; ++i) {
            GameObject* page = GameObject::Create("Page" + std::to_string(i), panel_);
            Place(*page, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kPage * static_cast<float>(i), 0}, {kPage, 1600});
        }
        pager_ = panel_->AddComponent<UIPageSwiper>([](UIPageSwiper& p) {
            p.totalPages = kPages;
            p.scrollEndSfx = "PageEnd";
        });
        pager_->onScrollEnded = [this](int page) { ended_.push_back(page); };

        GameObject* labels = GameObject::Create("Labels", pagesNode_);
        Place(*labels, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
        for (int i = 0; i < kPages; ++i) {
            GameObject* node = GameObject::Create("Label" + std::to_string(i), labels);
            Place(*node, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {360.0f * static_cast<float>(i), 0}, {360, 200});
            node->AddComponent<platform::Image>();
            node->AddComponent<platform::Button>();
            GameObject::Create("Text", node)->AddComponent<platform::Text>();
            labels_.push_back(node->AddComponent<UITabLabel>([i](UITabLabel& l) {
                l.name = std::vector<std::string>{"SHOP", "MAIN", "DECK"}[static_cast<size_t>(i)];
            }));
        }
        if (withPages) {
            pages_ = pagesNode_->AddComponent<UIPages>([&](UIPages& p) {
                p.pageSwiper = pager_;
                p.autoFocus = autoFocus;
            });
            pages_->onPageClicked = [this](UITabLabel& l) { clicked_.push_back(l.name); };
            pages_->onPageChanged = [this](UITabLabel& l) { changed_.push_back(l.name); };
        }
        canvas_->SetActive(true);
        Frame();  // the first UI update takes note of every size
    }

    static void Frame() { platform::Engine::Step(kFrame); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Long enough for any page move of the default half second to end.
    static void Settle() { Frames(40); }

    float PanelX() const { return platform::RectTransform::Of(*panel_).AnchoredPosition().x; }
    float PanelWidth() const { return platform::RectTransform::Of(*panel_).Width(); }
    // A point on the pager, in screen pixels, `x` canvas units from the screen's left edge.
    platform::Vector2 OnPager(float x) const { return {x * scale_, 960 * scale_}; }
    // A horizontal swipe over `share` of a page width, leftwards when positive, over the pager.
    void Swipe(float share, int steps = 4) {
        const platform::Vector2 from = OnPager(share > 0 ? 800 : 200);
        const platform::Vector2 to{from.x - share * kPage * scale_, from.y};
        platform::EventSystem::Drag(from, to, steps, [] { Frame(); });
    }

    float scale_ = 1;
    platform::GameObject* canvas_ = nullptr;
    platform::GameObject* pagesNode_ = nullptr;
    platform::GameObject* panel_ = nullptr;
    platform::RectTransform* content_ = nullptr;
    platform::ScrollRect* scrollRect_ = nullptr;
    DragRecorder* recorder_ = nullptr;
    UIPageSwiper* pager_ = nullptr;
    UIPages* pages_ = nullptr;
    std::vector<UITabLabel*> labels_;
    std::vector<int> ended_;
    std::vector<std::string> clicked_, changed_;
};

}  // namespace gatehold::test
