#pragma once
// The settings switch of haptics (HapticManager's switch, which is not stored). The picture goes
// on the toggle's target graphic, the colour on the image of the component's own node.
#include "presentation/widgets/UISettingToggle.h"

namespace gatehold {

class UIHapticToggle : public UISettingToggle {
    GATEHOLD_TYPE(UIHapticToggle)
public:
    bool ReadFlag() const override;
    void WriteFlag(bool on) override;

protected:
    platform::Image* PictureImage() override;
    platform::Image* ColorImage() override;

private:
    platform::Ref<platform::Image> ownImage_;
};

}  // namespace gatehold
