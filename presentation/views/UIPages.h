#pragma once
// Tab labels bound to a pager: a tapped label moves the pager to its page, and the label of the
// page the pager comes to rest on is the selected one. Label i names page i.
#include <functional>
#include <string>

#include "platform/engine/ObjectRef.h"
#include "platform/ui/RectTransform.h"
#include "presentation/views/UIPageSwiper.h"
#include "presentation/views/UITabBase.h"

namespace gatehold {

class UIPages : public UITabBase, public platform::IRectDimensionsListener {
    GATEHOLD_TYPE(UIPages)
public:
    platform::ObjectRef<UIPageSwiper> pageSwiper;
    // Select the first page when the widget is first shown.
    bool autoFocus = false;
    std::function<void(UITabLabel&)> onPageClicked;
    std::function<void(UITabLabel&)> onPageChanged;

    template <class V>
    void Visit(V& v) {
        v("pageSwiper", pageSwiper);
        v("autoFocus", autoFocus);
    }

    UITabLabel* SelectedLabel() const { return selectedLabel_.Get(); }
    // Never set: the pages are the pager's, not content nodes of this widget.
    UITabContent* SelectedContent() const { return nullptr; }

    // Moves the pager to the page of the first label with that name; nothing when there is none.
    void SelectPage(const std::string& labelName, bool scrollAnim);

    void OnRectTransformDimensionsChange() override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // What this widget hangs on the pager's scroll end; a type of its own, so that it can tell
    // its own hook from someone else's when it lets go.
    struct ScrollEndHook {
        platform::Ref<UIPages> owner;
        void operator()(int page) const {
            if (owner) owner->OnScrollEnded(page);
        }
    };

    void HookPager();
    void UnhookPager();
    void OnLabelTapped(UITabLabel& label);
    void OnScrollEnded(int page);

    platform::Ref<UITabLabel> selectedLabel_;
};

}  // namespace gatehold
