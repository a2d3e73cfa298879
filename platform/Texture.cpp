/*
 * Keeps two kinds of in-memory RGBA images, bottom row first, and moves pixels between them and
 * PNG data. One process-wide pointer names the active render target, which ReadPixels copies from
 * into a texture; EncodeToPng and LoadImage convert a texture to and from PNG through libpng's
 * simplified API. The pointer does not own its target, so the target's destructor clears it.
 */
#include "platform/Texture.h"

#include <png.h>

#include "platform/Log.h"
#include "platform/engine/Engine.h"

namespace gatehold::platform {
namespace {

RenderTexture*& ActiveTarget() {
    static RenderTexture* active = nullptr;
    return active;
}

// The initialiser runs for its side effect: it registers a callback that drops the active target.
const bool kActiveTargetReset = [] {
    Engine::RegisterReset([] { ActiveTarget() = nullptr; });
    return true;
}();

int NonNegative(int v) { return v < 0 ? 0 : v; }

bool Inside(int x, int y, int width, int height) { return x >= 0 && y >= 0 && x < width && y < height; }

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// libpng rejects an image struct whose version is not set, and expects the rest zeroed.
png_image EmptyImage() {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    return image;
}

// The pixels are kept bottom row first; a negative stride tells libpng so.
png_int_32 BottomUpStride(int width) { return -static_cast<png_int_32>(4 * width); }

}  // namespace

// Sizes are clamped first, since a negative one cast to size_t would ask for a huge buffer.
// pixels_ reads width_ and height_, so they must stay declared before it.
RenderTexture::RenderTexture(int width, int height)
    : width_(NonNegative(width)), height_(NonNegative(height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

RenderTexture::~RenderTexture() {
    if (ActiveTarget() == this) ActiveTarget() = nullptr;
}

Color32 RenderTexture::GetPixel(int x, int y) const {
    return Inside(x, y, width_, height_) ? pixels_[static_cast<size_t>(y) * width_ + x] : Color32{};
}
void RenderTexture::SetPixel(int x, int y, Color32 color) {
    if (Inside(x, y, width_, height_)) pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

RenderTexture* RenderTexture::Active() { return ActiveTarget(); }
void RenderTexture::SetActive(RenderTexture* target) { ActiveTarget() = target; }

Texture2D::Texture2D(int width, int height)
    : width_(NonNegative(width)), height_(NonNegative(height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

Color32 Texture2D::GetPixel(int x, int y) const {
    return Inside(x, y, width_, height_) ? pixels_[static_cast<size_t>(y) * width_ + x] : Color32{};
}
void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (Inside(x, y, width_, height_)) pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

bool Texture2D::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
    const RenderTexture* source = RenderTexture::Active();
    if (!source) {
        Log::Error("ReadPixels: no render target is active");
        return false;
    }
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const int sx = x + col, sy = y + row;
            // Only the source is checked here; SetPixel drops what misses this texture. With x =
            // -1 and width 3, column 0 is skipped and columns 1 and 2 read source columns 0 and 1.
            if (!Inside(sx, sy, source->Width(), source->Height())) continue;
            SetPixel(destX + col, destY + row, source->GetPixel(sx, sy));
        }
    return true;
}

std::string Texture2D::EncodeToPng() const {
    if (width_ == 0 || height_ == 0) return {};
    png_image image = EmptyImage();
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    const png_int_32 stride = BottomUpStride(width_);
    png_alloc_size_t size = 0;
    // A libpng macro that takes the addresses of image and size itself. This pass only measures;
    // the next one writes into a buffer of that size.
    if (!png_image_write_get_memory_size(image, size, 0, pixels_.data(), stride, nullptr)) {
        Log::Error(std::string("EncodeToPng: ") + image.message);
        return {};
    }
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels_.data(), stride, nullptr)) {
        Log::Error(std::string("EncodeToPng: ") + image.message);
        return {};
    }
    png.resize(size);
    return png;
}

bool Texture2D::LoadImage(std::string_view bytes, std::string* error) {
    png_image image = EmptyImage();
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return Fail(error, image.message[0] ? image.message : "not a PNG file");
    // Checked before the pixel buffer is allocated; 4096 x 4096 is exactly the limit and passes.
    // The reader state must be freed here, because png_image_finish_read, which otherwise frees
    // it, is not reached.
    if (image.width == 0 || image.height == 0 ||
        static_cast<int64_t>(image.width) * static_cast<int64_t>(image.height) > kMaxPixels) {
        png_image_free(&image);
        return Fail(error, "image size out of range");
    }
    image.format = PNG_FORMAT_RGBA;
    // Decoding goes into a separate texture, so a failure halfway leaves this one's size and
    // pixels untouched.
    Texture2D loaded(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, loaded.pixels_.data(), BottomUpStride(loaded.width_), nullptr))
        return Fail(error, image.message);
    width_ = loaded.width_;
    height_ = loaded.height_;
    pixels_ = std::move(loaded.pixels_);
    return true;
}

}  // namespace gatehold::platform
