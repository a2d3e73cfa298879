/*
 * Passes clicks on a label's button to onClick and paints the looks of the selected and normal
 * states. The button is hooked on creation and enable and released on disable and destroy, while
 * onClick stays set throughout.
 */
#include "presentation/views/UITabLabel.h"

#include "platform/engine/GameObject.h"

namespace gatehold {

platform::Text* UITabLabel::LabelText() {
    if (!text_) text_ = platform::Ref<platform::Text>(gameObject().GetComponentInChildren<platform::Text>(true));
    return text_.Get();
}

platform::Button* UITabLabel::LabelButton() {
    if (!button_) button_ = platform::Ref<platform::Button>(GetComponent<platform::Button>());
    return button_.Get();
}

platform::Image* UITabLabel::LabelImage() {
    if (!image_) image_ = platform::Ref<platform::Image>(GetComponent<platform::Image>());
    return image_.Get();
}

void UITabLabel::SetText(const std::string& text) {
    if (platform::Text* label = LabelText()) label->SetText(text);
}

void UITabLabel::SetSelected(bool selected) {
    selected_ = selected;
    platform::Vector2 scale = selected ? selectScale : normalScale;
    platform::Transform& node = gameObject().transform;
    // Only x and y depend on the state; z keeps the node's own value.
    node.SetLocalScale({scale.x, scale.y, node.LocalScale().z});
    if (platform::Image* image = LabelImage()) image->color = selected ? selectedColor : normalColor;
    if (platform::Text* label = LabelText()) label->color = selected ? selectedTextColor : normalTextColor;
    // Comes last, so an override finds the flag and looks applied. It runs on each call, even when
    // the flag stays the same.
    OnSelectionChanged(selected);
}

void UITabLabel::OnCreated() { HookButton(); }

void UITabLabel::OnEnable() {
    HookButton();
    // Visit can store the flag without applying its looks, so they are painted here.
    SetSelected(selected_);
}

void UITabLabel::OnDisable() { click_.Unhook(); }

void UITabLabel::OnDestroy() { click_.Unhook(); }

void UITabLabel::HookButton() {
    platform::Button* button = LabelButton();
    // OnCreated and OnEnable both come here; this test keeps one button from being hooked twice.
    if (!button || click_.HookedSource() == button) return;
    // The button lives on this label's node, but a Ref keeps a late click from reaching a
    // label that is gone.
    platform::Ref<UITabLabel> self(this);
    click_.Hook(*button, [self] {
        if (!self || !self->onClick) return;
        auto onClick = self->onClick;  // the handler may replace it
        onClick(*self.Get());
    });
}

}  // namespace gatehold
