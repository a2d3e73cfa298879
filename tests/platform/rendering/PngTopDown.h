#pragma once
// Decodes PNG bytes with libpng directly, top row first, so that tests can check the row order
// of a written file apart from the texture's own reader.
#include <png.h>

#include <string>
#include <vector>

#include "platform/Texture.h"

namespace gatehold::test {

// Empty when the bytes do not decode.
inline std::vector<platform::Color32> DecodePngTopDown(const std::string& png, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<platform::Color32> pixels(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

}  // namespace gatehold::test
