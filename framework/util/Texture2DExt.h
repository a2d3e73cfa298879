#pragma once
// Capturing render targets into textures and keeping textures as PNG files. File names are
// appended to a base folder ("/shots/a.png" under the persistent data folder); they may come
// from outside, so a name that climbs out of its folder with ".." is refused.
#include <optional>
#include <string>

#include "platform/Texture.h"

namespace gatehold {

class Texture2DExt {
public:
    // A texture of the target's size holding its pixels.
    static platform::Texture2D ToTexture(platform::RenderTexture& rt);
    // Reads all of `rt` into `tex` at (0, 0) and uploads it; the active target is left as it was.
    static platform::Texture2D& Apply(platform::RenderTexture& rt, platform::Texture2D& tex);

    // As PNG under the persistent data folder, folders made as needed. False (logged) when the
    // name is refused or the file cannot be written.
    static bool WriteToFile(const platform::Texture2D& texture, const std::string& filename);
    // The same under the application's data folder.
    static bool SaveToAsset(const platform::Texture2D& texture, const std::string& filename);
    // What WriteToFile wrote; none (logged) when the name is refused or the file is missing or
    // not such an image.
    static std::optional<platform::Texture2D> ReadFromFile(const std::string& filename);
};

}  // namespace gatehold
