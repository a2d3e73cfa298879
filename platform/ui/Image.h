#pragma once
// A picture by sprite name, tinted by its colour. A `Filled` image draws the share `fillAmount`
// (0..1) of its sprite, as progress bars do.
#include <string>

#include "platform/JsonTypes.h"
#include "platform/ui/Graphic.h"

namespace gatehold::platform {

class Image : public Graphic {
    GATEHOLD_TYPE(Image)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    std::string sprite;
    Type type = Type::Simple;

    template <class V>
    void Visit(V& v) {
        Graphic::Visit(v);
        v("sprite", sprite);
        // "type" names the component in stored data, so the draw type is stored as "imageType".
        v("imageType", type);
        v("fillAmount", fillAmount_);
    }

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // The element takes its sprite's size (see Sprites).
    void SetNativeSize();

    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    float fillAmount_ = 1;
};

template <>
struct EnumNames<Image::Type> {
    static constexpr bool kNamed = true;
    static constexpr std::pair<Image::Type, const char*> kValues[] = {
        {Image::Type::Simple, "Simple"}, {Image::Type::Sliced, "Sliced"},
        {Image::Type::Tiled, "Tiled"}, {Image::Type::Filled, "Filled"}};
};

}  // namespace gatehold::platform
