/*
 * Keeps a row of labels and a pager in step. A tap only asks the pager to move; the selected label
 * changes later, in OnScrollEnded, once the pager reports the page it rests on, and SelectPage
 * takes the same path. Page numbers are positions in the list from Labels(). The pager has a
 * single scroll-end slot, which the widget takes on creation and enable and gives up on disable
 * and destroy.
 */
#include "presentation/views/UIPages.h"

#include "platform/Log.h"

namespace gatehold {

void UIPages::OnCreated() { HookPager(); }

void UIPages::OnEnable() {
    // Hooked again because OnDisable let go of the pager.
    HookPager();
    // Until the pager has reported a page there is no selected label, so each enable repeats the
    // set-up below.
    if (selectedLabel_) return;
    platform::GameObject* labels = LabelContainer();
    platform::GameObject* contents = ContentContainer();
    if (!labels || !contents || labels->ChildCount() == 0 || contents->ChildCount() == 0) return;
    platform::Ref<UIPages> self(this);
    for (UITabLabel* label : Labels()) {
        label->SetSelected(false);
        // A gone or disabled widget takes no taps.
        label->onClick = [self](UITabLabel& tapped) {
            if (self && self->IsActiveAndEnabled()) self->OnLabelTapped(tapped);
        };
    }
    // Goes the way of a tap, so onPageClicked is raised as well.
    if (autoFocus)
        if (UITabLabel* first = labels->GetChild(0)->GetComponent<UITabLabel>()) OnLabelTapped(*first);
}

void UIPages::OnDisable() { UnhookPager(); }

void UIPages::OnDestroy() { UnhookPager(); }

void UIPages::HookPager() {
    if (UIPageSwiper* pager = pageSwiper.Get()) pager->onScrollEnded = ScrollEndHook{platform::Ref<UIPages>(this)};
}

void UIPages::UnhookPager() {
    UIPageSwiper* pager = pageSwiper.Get();
    if (!pager) return;
    // Someone else may have taken the pager's scroll end since; theirs stays.
    const ScrollEndHook* hook = pager->onScrollEnded.target<ScrollEndHook>();
    // The target is null for an empty slot or a foreign callable; the owner test tells this
    // widget's hook from that of another UIPages on the same pager.
    if (hook && hook->owner.Raw() == this) pager->onScrollEnded = nullptr;
}

void UIPages::OnRectTransformDimensionsChange() {
    if (UIPageSwiper* pager = pageSwiper.Get()) pager->UpdateSize();
}

void UIPages::OnLabelTapped(UITabLabel& label) {
    if (onPageClicked) {
        // A copy runs, so the handler may replace or clear onPageClicked meanwhile.
        auto handler = onPageClicked;
        handler(label);
    }
    const int index = IndexOfLabel(label);
    UIPageSwiper* pager = pageSwiper.Get();
    if (index < 0 || !pager) return;
    pager->SetPage(index, true);
}

void UIPages::OnScrollEnded(int page) {
    std::vector<UITabLabel*> labels = Labels();
    // The page comes from the pager and the labels from this widget, so the counts can differ:
    // with three labels, page 3 is logged and the old selection stays.
    if (page < 0 || page >= static_cast<int>(labels.size())) {
        platform::Log::Error("UIPages: '" + gameObject().Name() + "' has no label for page " + std::to_string(page));
        return;
    }
    // Deselect before select: when the same page is reported twice, its label still ends up
    // selected.
    if (UITabLabel* previous = selectedLabel_.Get()) previous->SetSelected(false);
    UITabLabel* label = labels[static_cast<size_t>(page)];
    selectedLabel_ = platform::Ref<UITabLabel>(label);
    label->SetSelected(true);
    if (onPageChanged) {
        auto handler = onPageChanged;
        handler(*label);
    }
}

void UIPages::SelectPage(const std::string& labelName, bool scrollAnim) {
    UITabLabel* label = GetTabLabel(labelName);
    UIPageSwiper* pager = pageSwiper.Get();
    if (!label || !pager) return;
    const int index = IndexOfLabel(*label);
    if (index >= 0) pager->SetPage(index, scrollAnim);
}

}  // namespace gatehold
