/*
 * Maps one settings switch to the controller's music or sound-effects flag, chosen by flag_ at
 * construction; with no controller a write is dropped.
 */
#include "presentation/widgets/UIMusicFlagToggle.h"

#include "presentation/audio/MusicController.h"

namespace gatehold {

bool UIMusicFlagToggle::ReadFlag() const {
    const MusicController* controller = MusicController::Ins();
    if (!controller) return true;
    return flag_ == Flag::Music ? controller->IsMusicOn() : controller->IsSfxOn();
}

void UIMusicFlagToggle::WriteFlag(bool on) {
    MusicController* controller = MusicController::Ins();
    if (!controller) return;
    if (flag_ == Flag::Music)
        controller->SetMusicOn(on);
    else
        controller->SetSfxOn(on);
}

}  // namespace gatehold
