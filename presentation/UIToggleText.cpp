#include "presentation/UIToggleText.h"

namespace gatehold {

void UIToggleText::OnCreated() { toggle_ = platform::Ref<platform::Toggle>(GetComponent<platform::Toggle>()); }

// Written again on every enable, so a state changed while the text was not listening shows.
void UIToggleText::OnEnable() {
    Unhook();
    platform::Toggle* toggle = toggle_.Get();
    if (!toggle) return;
    hooked_ = toggle_;
    hook_ = toggle->onValueChanged.Add([this](bool on) { Show(on); });
    Show(toggle->IsOn());
}

void UIToggleText::OnDisable() { Unhook(); }

void UIToggleText::OnDestroy() { Unhook(); }

void UIToggleText::Unhook() {
    if (hooked_ && hook_) hooked_->onValueChanged.Remove(hook_);
    hooked_.Reset();
    hook_ = 0;
}

void UIToggleText::Show(bool on) {
    if (target) target->SetText(on ? textOn : textOff);
}

}  // namespace gatehold
