#pragma once
// What a tab strip and a pager share: the child node "Labels" with the labels and the child node
// "Contents" with the pages, each found at first use, and the label list.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "presentation/views/UITabContent.h"
#include "presentation/views/UITabLabel.h"

namespace gatehold {

class UITabBase : public platform::Component {
    GATEHOLD_TYPE(UITabBase)
public:
    static constexpr const char* kLabels = "Labels";
    static constexpr const char* kContents = "Contents";

    platform::GameObject* LabelContainer();
    platform::GameObject* ContentContainer();

    // The first label with that name, or none.
    UITabLabel* GetTabLabel(const std::string& labelName);
    // The label on the index-th child of "Labels", or none.
    UITabLabel* GetTabLabel(int index);
    // The page on the index-th child of "Contents", or none.
    UITabContent* GetTabContent(int index);
    // A copy of the label list (collected again when it is empty).
    std::vector<UITabLabel*> TabLabels();

protected:
    // The label list: the labels on the active nodes under "Labels", collected at first use.
    std::vector<UITabLabel*> Labels();
    void AddLabel(UITabLabel& label) { labels_.emplace_back(&label); }
    // The label's place in the label list, or -1.
    int IndexOfLabel(const UITabLabel& label);

private:
    void CollectLabels();

    platform::Ref<platform::GameObject> labelContainer_;
    platform::Ref<platform::GameObject> contentContainer_;
    std::vector<platform::Ref<UITabLabel>> labels_;
    bool collected_ = false;
};

}  // namespace gatehold
