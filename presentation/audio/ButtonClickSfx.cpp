/*
 * Ties a UI sound to the button on the same object, adding a click listener on creation and
 * removing it by its id on destruction.
 */
#include "presentation/audio/ButtonClickSfx.h"

#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UISoundLibrary.h"

namespace gatehold {

void ButtonClickSfx::PlaySound(const std::string& soundName) { platform::UISoundLibrary::Play(soundName); }

void ButtonClickSfx::OnCreated() {
    platform::Button* button = GetComponent<platform::Button>();
    if (!button) {
        platform::Log::Warning("ButtonClickSfx on '" + gameObject().Name() + "': no button to listen to");
        return;
    }
    button_ = platform::Ref<platform::Button>(button);
    platform::Ref<ButtonClickSfx> self(this);
    // The name is read at each click, so a later change to soundClick is heard.
    listener_ = button->onClick.Add([self] {
        if (self) self->PlaySound(self->soundClick);
    });
}

void ButtonClickSfx::OnDestroy() {
    if (platform::Button* button = button_.Get()) button->onClick.Remove(listener_);
    button_.Reset();
}

}  // namespace gatehold
