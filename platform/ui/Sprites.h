#pragma once
// The pixel sizes of the sprites the UI names. Nothing is drawn, so a sprite is its name; its size
// matters only for Image::SetNativeSize and layouts. A name never given a size measures 100×100.
#include <string>

#include "platform/Math.h"

namespace gatehold::platform {

class Sprites {
public:
    static constexpr Vector2 kUnknownSize{100, 100};
    static void SetSize(const std::string& name, Vector2 size);
    static Vector2 Size(const std::string& name);
    static void Reset();
};

}  // namespace gatehold::platform
