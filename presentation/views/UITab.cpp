/*
 * Runs a tab strip: one label is selected and its page is shown. Clicks, both SelectTab forms and
 * the first enable go through OnTabClicked, which swaps the pair in selectedLabel_ and
 * selectedContent_ and then raises onTabSelected. AddTab clones a label and a page from prefabs,
 * joins them to the strip and hooks the label up.
 */
#include "presentation/views/UITab.h"

#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold {

std::function<void(UITabLabel&)> UITab::ClickStep() {
    // Labels may outlive their strip for the rest of a frame: a gone strip, like a disabled one,
    // takes no clicks.
    platform::Ref<UITab> self(this);
    return [self](UITabLabel& label) {
        if (self && self->IsActiveAndEnabled()) self->OnTabClicked(label);
    };
}

void UITab::OnEnable() {
    // A choice made earlier is kept; the loops below would wipe it.
    if (selectedLabel_ || selectedContent_) return;
    platform::GameObject* labels = LabelContainer();
    platform::GameObject* contents = ContentContainer();
    if (!labels || !contents || labels->ChildCount() == 0 || contents->ChildCount() == 0) return;
    // OnTabClicked hides only the page recorded as selected, and none is recorded yet, so every
    // page is switched off here.
    for (platform::GameObject* page : contents->Children()) page->SetActive(false);
    // Looks at direct children only and does not ask whether they are active, unlike the walk
    // behind Labels().
    for (platform::GameObject* node : labels->Children()) {
        UITabLabel* label = node->GetComponent<UITabLabel>();
        if (!label) continue;
        label->SetSelected(false);
        label->onClick = ClickStep();
    }
    // Takes the first child node, not the first label found: when that node carries no UITabLabel,
    // no tab is selected.
    if (UITabLabel* first = labels->GetChild(0)->GetComponent<UITabLabel>()) OnTabClicked(*first);
}

void UITab::OnTabClicked(UITabLabel& label) {
    // The old pair goes off before the new one comes on, so a click on the tab already selected
    // leaves it selected and shown; the reverse order would end with it hidden.
    if (UITabLabel* previous = selectedLabel_.Get()) previous->SetSelected(false);
    if (UITabContent* previous = selectedContent_.Get()) previous->Show(false);
    UITabContent* content = label.tabContent.Get();
    if (!content)
        platform::Log::Error("UITab: label '" + label.name + "' on '" + gameObject().Name() + "' has no tab content");
    selectedLabel_ = platform::Ref<UITabLabel>(&label);
    selectedContent_ = platform::Ref<UITabContent>(content);
    label.SetSelected(true);
    if (content) content->Show(true);
    if (onTabSelected) {
        // A copy runs, so the handler may replace onTabSelected meanwhile.
        auto handler = onTabSelected;
        handler(label);
    }
}

void UITab::SelectTab(int index) {
    std::vector<UITabLabel*> labels = Labels();
    // The index counts the label list, while GetTabLabel(int) counts child nodes. With three
    // one-label nodes, the first inactive at collection, 0 here is the label on the second node.
    if (index < 0 || index >= static_cast<int>(labels.size())) return;
    OnTabClicked(*labels[static_cast<size_t>(index)]);
}

void UITab::SelectTab(const std::string& labelName) {
    if (UITabLabel* label = GetTabLabel(labelName)) OnTabClicked(*label);
}

int UITab::AddTab(const std::string& label, const std::any& content, bool selected) {
    platform::GameObject* labels = LabelContainer();
    platform::GameObject* contents = ContentContainer();
    if (!labels || !contents) {
        platform::Log::Error("UITab: '" + gameObject().Name() + "' has no \"" + kLabels + "\" or \"" + kContents +
                             "\" node to add a tab to");
        return -1;
    }
    Labels();  // the list is collected before the new label joins it
    platform::GameObject* labelNode = platform::Resources::Instantiate(tabLabelPrefab.path, labels);
    UITabLabel* tabLabel = labelNode ? labelNode->GetComponent<UITabLabel>() : nullptr;
    // The page is cloned only once the label has proved usable.
    platform::GameObject* pageNode = tabLabel ? platform::Resources::Instantiate(tabContentPrefab.path, contents) : nullptr;
    UITabContent* page = pageNode ? pageNode->GetComponent<UITabContent>() : nullptr;
    if (!tabLabel || !page) {
        platform::Log::Error("UITab: cannot add tab '" + label + "' to '" + gameObject().Name() +
                             "': its label or page prefab does not build one");
        // Whatever was cloned goes again, so a failed add leaves no half tab in the strip.
        if (labelNode) platform::Engine::Destroy(labelNode);
        if (pageNode) platform::Engine::Destroy(pageNode);
        return -1;
    }
    tabLabel->SetText(label);
    tabLabel->SetSelected(selected);
    // The list was collected before the clone existed and Labels() does not walk the nodes again,
    // so the label is appended by hand.
    AddLabel(*tabLabel);
    page->SetContent(content);
    page->Show(selected);
    tabLabel->tabContent = page;
    if (selected) {
        selectedLabel_ = platform::Ref<UITabLabel>(tabLabel);
        selectedContent_ = platform::Ref<UITabContent>(page);
    }
    tabLabel->onClick = ClickStep();
    // With two label nodes before the call, the answer is 2.
    return static_cast<int>(labels->ChildCount()) - 1;
}

}  // namespace gatehold
