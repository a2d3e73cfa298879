#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"

namespace gatehold::platform {

void Image::SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

void Image::SetNativeSize() {
    if (sprite.empty()) return;
    RectTransform& rect = rectTransform();
    Vector2 size = Sprites::Size(sprite);
    // Keeps the anchors: the size delta makes up the difference from their span.
    rect.SetSizeWithCurrentAnchors(0, size.x);
    rect.SetSizeWithCurrentAnchors(1, size.y);
}

float Image::PreferredWidth() const { return sprite.empty() ? 0 : Sprites::Size(sprite).x; }
float Image::PreferredHeight() const { return sprite.empty() ? 0 : Sprites::Size(sprite).y; }

}  // namespace gatehold::platform
