/*
 * Goes through the MusicController singleton for the music flag; without a controller, reading
 * gives on and writing is dropped.
 */
#include "presentation/UIMusicToggle.h"

#include "presentation/MusicController.h"

namespace gatehold {

bool UIMusicToggle::ReadFlag() const {
    const MusicController* controller = MusicController::Ins();
    return controller ? controller->IsMusicOn() : true;
}

void UIMusicToggle::WriteFlag(bool on) {
    if (MusicController* controller = MusicController::Ins()) controller->SetMusicOn(on);
}

}  // namespace gatehold
