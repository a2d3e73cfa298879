#include "presentation/MusicController.h"

#include "framework/BasicUserData.h"

namespace gatehold {
namespace {

// Writes one switch of the block; marks the block dirty only when the value changes.
void Store(bool BasicUserData::*field, bool on) {
    BasicUserData* data = BasicUserData::Ins();
    if (!data || data->*field == on) return;
    data->*field = on;
    data->dirty = true;
}

}  // namespace

bool MusicController::IsMusicOn() const {
    const BasicUserData* data = BasicUserData::Ins();
    return data ? data->musicOn : true;
}

bool MusicController::IsSfxOn() const {
    const BasicUserData* data = BasicUserData::Ins();
    return data ? data->soundOn : true;
}

void MusicController::SetMusicOn(bool on) { Store(&BasicUserData::musicOn, on); }

void MusicController::SetSfxOn(bool on) { Store(&BasicUserData::soundOn, on); }

}  // namespace gatehold
