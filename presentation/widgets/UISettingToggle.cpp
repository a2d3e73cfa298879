/*
 * Binds a toggle to a flag that derived classes read and write. A switch of the toggle goes
 * through OnValueChanged to WriteFlag, and Refresh then draws what ReadFlag returns, so the widget
 * shows the stored flag and not the toggle's own state.
 */
#include "presentation/widgets/UISettingToggle.h"

#include "platform/engine/GameObject.h"

namespace gatehold {

platform::Toggle* UISettingToggle::GetToggle() {
    if (!toggle_) toggle_ = platform::Ref<platform::Toggle>(GetComponent<platform::Toggle>());
    return toggle_.Get();
}

void UISettingToggle::OnEnable() {
    changed_.Unhook();
    if (platform::Toggle* toggle = GetToggle()) changed_.Hook(*toggle, [this](bool on) { OnValueChanged(on); });
    Refresh();
}

void UISettingToggle::OnDisable() { changed_.Unhook(); }

void UISettingToggle::OnDestroy() { changed_.Unhook(); }

void UISettingToggle::OnValueChanged(bool on) {
    WriteFlag(on);
    Refresh();
}

void UISettingToggle::Refresh() {
    const bool on = ReadFlag();
    if (platform::Toggle* toggle = GetToggle()) toggle->SetIsOn(on);
    if (useText) {
        if (text) text->SetText(on ? kOnText : kOffText);
        // In text mode the picture and colour are left alone, even when no text is set.
        return;
    }
    if (platform::Image* picture = PictureImage()) picture->sprite = on ? onImage : offImage;
    if (platform::Image* tinted = ColorImage()) tinted->color = on ? onColor : offColor;
}

}  // namespace gatehold
