/*
 * Goes through the MusicController singleton for the sound effects flag; without a controller,
 * reading gives on and writing is dropped.
 */
#include "presentation/UISoundToggle.h"

#include "presentation/MusicController.h"

namespace gatehold {

bool UISoundToggle::ReadFlag() const {
    const MusicController* controller = MusicController::Ins();
    return controller ? controller->IsSfxOn() : true;
}

void UISoundToggle::WriteFlag(bool on) {
    if (MusicController* controller = MusicController::Ins()) controller->SetSfxOn(on);
}

}  // namespace gatehold
