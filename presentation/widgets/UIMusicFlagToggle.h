#pragma once
// Base of the settings switches of MusicController's flags (music, sound effects), which keeps
// them in the player's data. The state shows on one image, as a picture and a colour.
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "presentation/widgets/UISettingToggle.h"

namespace gatehold {

class UIMusicFlagToggle : public UISettingToggle {
public:
    platform::ObjectRef<platform::Image> image;

    template <class V>
    void Visit(V& v) {
        UISettingToggle::Visit(v);
        v("image", image);
    }

    // On when there is no controller (after quit).
    bool ReadFlag() const override;
    void WriteFlag(bool on) override;

protected:
    enum class Flag { Music, Sfx };
    explicit UIMusicFlagToggle(Flag flag) : flag_(flag) {}

    platform::Image* PictureImage() override { return image.Get(); }
    platform::Image* ColorImage() override { return image.Get(); }

private:
    Flag flag_;
};

}  // namespace gatehold
