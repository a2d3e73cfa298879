/*
 * Finds the label and page containers and serves the label list that tab strips and pagers index
 * into. One walk on first use fills the list, which then holds refs; Labels() drops those whose
 * label is gone and hands out plain pointers. A node activated after that walk is not picked up by
 * Labels().
 */
#include "presentation/views/UITabBase.h"

#include <functional>

namespace gatehold {

platform::GameObject* UITabBase::LabelContainer() {
    // The search is repeated on each call until a node is found, and again once the found node is
    // gone.
    if (!labelContainer_) labelContainer_ = platform::Ref<platform::GameObject>(gameObject().Find(kLabels));
    return labelContainer_.Get();
}

platform::GameObject* UITabBase::ContentContainer() {
    if (!contentContainer_) contentContainer_ = platform::Ref<platform::GameObject>(gameObject().Find(kContents));
    return contentContainer_.Get();
}

void UITabBase::CollectLabels() {
    labels_.clear();
    platform::GameObject* container = LabelContainer();
    if (!container) return;
    // Active below "Labels" even while the strip itself is hidden, so that code may select a
    // tab before the strip is first shown.
    std::function<void(platform::GameObject&)> walk = [&](platform::GameObject& node) {
        for (platform::GameObject* child : node.Children()) {
            // An inactive child takes its whole subtree out of the list.
            if (!child->ActiveSelf()) continue;
            // A node's own labels come before those of its descendants; this depth-first order is
            // the one IndexOfLabel answers in.
            for (UITabLabel* label : child->GetComponents<UITabLabel>()) labels_.emplace_back(label);
            walk(*child);
        }
    };
    walk(*container);
}

std::vector<UITabLabel*> UITabBase::Labels() {
    if (!collected_) {
        // Never cleared again, so an empty result stands for Labels(); only TabLabels walks a
        // second time.
        collected_ = true;
        CollectLabels();
    }
    // Dropping an entry moves the later ones down: when the first of three labels is destroyed,
    // the second answers to index 0.
    std::erase_if(labels_, [](const platform::Ref<UITabLabel>& l) { return !l; });
    std::vector<UITabLabel*> out;
    out.reserve(labels_.size());
    for (auto& l : labels_) out.push_back(l.Get());
    return out;
}

std::vector<UITabLabel*> UITabBase::TabLabels() {
    std::vector<UITabLabel*> out = Labels();
    if (out.empty()) {
        CollectLabels();
        out = Labels();
    }
    return out;
}

UITabLabel* UITabBase::GetTabLabel(const std::string& labelName) {
    for (UITabLabel* label : Labels())
        if (label->name == labelName) return label;
    return nullptr;
}

UITabLabel* UITabBase::GetTabLabel(int index) {
    platform::GameObject* container = LabelContainer();
    // A negative index must be turned away before the cast, where -1 would become the largest
    // size_t.
    if (!container || index < 0) return nullptr;
    platform::GameObject* child = container->GetChild(static_cast<size_t>(index));
    return child ? child->GetComponent<UITabLabel>() : nullptr;
}

UITabContent* UITabBase::GetTabContent(int index) {
    platform::GameObject* container = ContentContainer();
    if (!container || index < 0) return nullptr;
    platform::GameObject* child = container->GetChild(static_cast<size_t>(index));
    return child ? child->GetComponent<UITabContent>() : nullptr;
}

int UITabBase::IndexOfLabel(const UITabLabel& label) {
    std::vector<UITabLabel*> labels = Labels();
    // Compared by identity, since two labels may share a name.
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == &label) return static_cast<int>(i);
    return -1;
}

}  // namespace gatehold
