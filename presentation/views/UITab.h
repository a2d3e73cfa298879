#pragma once
// A tab strip: labels under "Labels" and pages under "Contents", of which the selected label's
// page is the one shown. The first label is selected when the strip is first shown.
#include <any>
#include <functional>
#include <string>

#include "framework/util/TemplateRef.h"
#include "presentation/views/UITabBase.h"

namespace gatehold {

class UITab : public UITabBase {
    GATEHOLD_TYPE(UITab)
public:
    // The prefabs a label and a page are cloned from by AddTab.
    TemplateRef tabLabelPrefab;
    TemplateRef tabContentPrefab;
    // Stored with the layout; nothing reads it.
    bool dynamic = false;
    std::function<void(UITabLabel&)> onTabSelected;

    template <class V>
    void Visit(V& v) {
        v("tabLabelPrefab", tabLabelPrefab.path);
        v("tabContentPrefab", tabContentPrefab.path);
        v("dynamic", dynamic);
    }

    UITabLabel* SelectedLabel() const { return selectedLabel_.Get(); }
    UITabContent* SelectedContent() const { return selectedContent_.Get(); }

    // Out of range: nothing.
    void SelectTab(int index);
    // The first label with that name; nothing when there is none.
    void SelectTab(const std::string& labelName);
    // Adds a label and its page; answers the new number of label nodes minus 1 (-1 when the
    // strip has no "Labels" node or a prefab cannot be built).
    int AddTab(const std::string& label, const std::any& content, bool selected);

protected:
    void OnEnable() override;

private:
    void OnTabClicked(UITabLabel& label);
    std::function<void(UITabLabel&)> ClickStep();

    platform::Ref<UITabLabel> selectedLabel_;
    platform::Ref<UITabContent> selectedContent_;
};

}  // namespace gatehold
