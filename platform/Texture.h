#pragma once
// Images in memory: textures the game reads and writes pixel by pixel, and render targets that
// drawing fills. Pixels are RGBA8, row by row from the bottom row up, as the engine stores them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gatehold::platform {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};
static_assert(sizeof(Color32) == 4);

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Transparent black outside the image.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    const std::vector<Color32>& Pixels() const { return pixels_; }

    // The target that reads come from; none until one is set. A target going away stops being it.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* target);

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
};

class Texture2D {
public:
    // Transparent black.
    Texture2D(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    const std::vector<Color32>& Pixels() const { return pixels_; }

    // Copies the block of the active render target at (x, y) of the given size to (destX, destY);
    // what falls outside either image is skipped. False (logged) when no target is active.
    bool ReadPixels(int x, int y, int width, int height, int destX, int destY);
    // Hands the pixels to the renderer; counted, so that callers can be checked for it.
    void Apply() { ++uploads_; }
    int UploadCount() const { return uploads_; }

    // The image as PNG (8-bit RGBA, top row first), through libpng; empty for an empty image.
    std::string EncodeToPng() const;
    // Replaces size and pixels from PNG bytes of any colour type and depth, converted to 8-bit
    // RGBA. Bytes that are not a sound PNG leave the texture as it was and answer false with the
    // reason in `error`.
    bool LoadImage(std::string_view bytes, std::string* error = nullptr);

    // Decoding refuses images larger than this, so a hostile header cannot demand the memory.
    static constexpr int64_t kMaxPixels = int64_t{1} << 24;

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    int uploads_ = 0;
};

}  // namespace gatehold::platform
