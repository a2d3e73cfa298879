#pragma once
// A label of a tab strip or a pager, on the label's button node: its key, the page it shows in a
// tab strip, and the looks of its two states (button colour, node scale, text colour).
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/EventHook.h"
#include "presentation/views/UITabContent.h"

namespace gatehold {

class UITabLabel : public platform::Component {
    GATEHOLD_TYPE(UITabLabel)
public:
    // The label's key for lookups by name.
    std::string name;
    platform::ObjectRef<UITabContent> tabContent;
    platform::Color normalColor = platform::Color::White();
    platform::Color selectedColor{0, 0, 1, 1};
    platform::Color normalTextColor{0, 0, 1, 1};
    platform::Color selectedTextColor{0, 0, 1, 1};
    platform::Vector2 normalScale{1, 1};
    platform::Vector2 selectScale{1, 1};
    // Set by the owning tab widget; raised when the label's button is clicked.
    std::function<void(UITabLabel&)> onClick;

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("tabContent", tabContent);
        v("normalColor", normalColor);
        v("selectedColor", selectedColor);
        v("normalTextColor", normalTextColor);
        v("selectedTextColor", selectedTextColor);
        v("normalScale", normalScale);
        v("selectScale", selectScale);
        v("selected", selected_);
    }

    void SetText(const std::string& text);
    bool Selected() const { return selected_; }
    // Stores the flag and applies the looks of that state.
    void SetSelected(bool selected);

    // The first text on the label's node or below it, its button and its image (looked up until
    // found, then remembered); none when absent.
    platform::Text* LabelText();
    platform::Button* LabelButton();
    platform::Image* LabelImage();

protected:
    // After every change of the selected state.
    virtual void OnSelectionChanged(bool /*selected*/) {}
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HookButton();

    bool selected_ = false;
    platform::Ref<platform::Text> text_;
    platform::Ref<platform::Button> button_;
    platform::Ref<platform::Image> image_;
    EventHook<&platform::Button::onClick> click_;
};

}  // namespace gatehold
