/*
 * Reads and writes the haptics switch for the settings toggle; without a manager it reads as on
 * and writes are dropped.
 */
#include "presentation/widgets/UIHapticToggle.h"

#include "platform/engine/GameObject.h"
#include "presentation/effects/HapticManager.h"

namespace gatehold {

bool UIHapticToggle::ReadFlag() const {
    const HapticManager* haptics = HapticManager::Ins();
    return haptics ? haptics->IsHapticAvailable : true;
}

void UIHapticToggle::WriteFlag(bool on) {
    if (HapticManager* haptics = HapticManager::Ins()) haptics->IsHapticAvailable = on;
}

platform::Image* UIHapticToggle::PictureImage() {
    platform::Toggle* toggle = GetToggle();
    // A target graphic that is not an Image gives none.
    return toggle ? dynamic_cast<platform::Image*>(toggle->TargetGraphic()) : nullptr;
}

platform::Image* UIHapticToggle::ColorImage() {
    // Kept after the first find; while none is found, each call looks again.
    if (!ownImage_) ownImage_ = platform::Ref<platform::Image>(GetComponent<platform::Image>());
    return ownImage_.Get();
}

}  // namespace gatehold
