#pragma once
// The settings switch of the music flag (kept in the player's data by MusicController).
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "presentation/UISettingToggle.h"

namespace gatehold {

class UIMusicToggle : public UISettingToggle {
    GATEHOLD_TYPE(UIMusicToggle)
public:
    // Shows the state as a picture and a colour.
    platform::ObjectRef<platform::Image> image;

    template <class V>
    void Visit(V& v) {
        UISettingToggle::Visit(v);
        v("image", image);
    }

    bool ReadFlag() const override;
    void WriteFlag(bool on) override;

protected:
    platform::Image* PictureImage() override { return image.Get(); }
    platform::Image* ColorImage() override { return image.Get(); }
};

}  // namespace gatehold
