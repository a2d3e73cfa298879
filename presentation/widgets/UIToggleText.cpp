#include "presentation/widgets/UIToggleText.h"

namespace gatehold {

void UIToggleText::OnCreated() { toggle_ = platform::Ref<platform::Toggle>(GetComponent<platform::Toggle>()); }

// Written again on every enable, so a state changed while the text was not listening shows.
void UIToggleText::OnEnable() {
    changed_.Unhook();
    platform::Toggle* toggle = toggle_.Get();
    if (!toggle) return;
    changed_.Hook(*toggle, [this](bool on) { Show(on); });
    Show(toggle->IsOn());
}

void UIToggleText::OnDisable() { changed_.Unhook(); }

void UIToggleText::OnDestroy() { changed_.Unhook(); }

void UIToggleText::Show(bool on) {
    if (target) target->SetText(on ? textOn : textOff);
}

}  // namespace gatehold
