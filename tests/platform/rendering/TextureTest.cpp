#include "platform/Texture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "tests/platform/rendering/PngTopDown.h"

namespace gatehold::platform {
namespace {

std::string Big32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    return Big32(static_cast<uint32_t>(data.size())) + body +
           Big32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

TEST(TextureTest, PngRoundTripKeepsEveryByteAndStoresTheTopRowFirst) {
    // Every byte value in every channel, colour under zero alpha included (a premultiplying
    // codec would lose it), on a non-square image so that a swapped axis shows.
    Texture2D tex(37, 7);
    for (int y = 0; y < tex.Height(); ++y)
        for (int x = 0; x < tex.Width(); ++x) {
            const int i = y * tex.Width() + x;
            tex.SetPixel(x, y, {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7 + 3), static_cast<uint8_t>(255 - i),
                                static_cast<uint8_t>(i % 3 == 0 ? 0 : i * 13)});
        }
    const std::string png = tex.EncodeToPng();
    ASSERT_EQ(png.substr(0, 8), kSignature);
    EXPECT_EQ(tex.EncodeToPng(), png) << "the same pixels give the same bytes";

    Texture2D back(1, 1);
    std::string error;
    ASSERT_TRUE(back.LoadImage(png, &error)) << error;
    EXPECT_EQ(back.Width(), 37);
    EXPECT_EQ(back.Height(), 7);
    EXPECT_EQ(back.Pixels(), tex.Pixels());

    int width = 0, height = 0;
    const auto topDown = test::DecodePngTopDown(png, width, height);
    ASSERT_EQ(width, 37);
    ASSERT_EQ(height, 7);
    EXPECT_EQ(topDown.front(), tex.GetPixel(0, 6));
    EXPECT_EQ(topDown.back(), tex.GetPixel(36, 0));

    EXPECT_EQ(Texture2D(0, 4).EncodeToPng(), "");
}

TEST(TextureTest, ReadsPngsOfOtherColourTypesAsRgba) {
    struct Case {
        const char* name;
        png_uint_32 format;
        std::vector<uint8_t> pixels;  // 2 x 1, as the format lays them out
        Color32 left, right;
    };
    const std::vector<Case> cases = {
        {"grey", PNG_FORMAT_GRAY, {0, 200}, {0, 0, 0, 255}, {200, 200, 200, 255}},
        {"grey and alpha", PNG_FORMAT_GA, {10, 0, 90, 128}, {10, 10, 10, 0}, {90, 90, 90, 128}},
        {"rgb", PNG_FORMAT_RGB, {1, 2, 3, 250, 251, 252}, {1, 2, 3, 255}, {250, 251, 252, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 2;
        image.height = 1;
        image.format = c.format;
        png_alloc_size_t size = 0;
        ASSERT_TRUE(png_image_write_get_memory_size(image, size, 0, c.pixels.data(), 0, nullptr));
        std::string png(size, '\0');
        ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, c.pixels.data(), 0, nullptr));
        png.resize(size);

        Texture2D tex(0, 0);
        std::string error;
        ASSERT_TRUE(tex.LoadImage(png, &error)) << error;
        ASSERT_EQ(tex.Width(), 2);
        ASSERT_EQ(tex.Height(), 1);
        // Grey with alpha keeps its values as they are; only the ones in a zero-alpha pixel may
        // be dropped by a reader, so that one is compared by alpha alone.
        if (c.left.a == 0)
            EXPECT_EQ(tex.GetPixel(0, 0).a, 0);
        else
            EXPECT_EQ(tex.GetPixel(0, 0), c.left);
        EXPECT_EQ(tex.GetPixel(1, 0), c.right);
    }
}

TEST(TextureTest, BadBytesAreRefusedAndLeaveTheTextureAsItWas) {
    Texture2D good(3, 2);
    good.SetPixel(1, 1, {9, 8, 7, 6});
    const std::string png = good.EncodeToPng();
    std::string flipped = png;
    // The last bytes of the image data, just before the 12-byte end chunk.
    const size_t inData = png.size() - 12 - 6;
    flipped[inData] = static_cast<char>(flipped[inData] ^ 0x5A);
    // A header that asks for 8192 x 8192 pixels and nothing after it.
    const std::string huge = kSignature + Chunk("IHDR", Big32(8192) + Big32(8192) + std::string("\x08\x06\x00\x00\x00", 5)) +
                             Chunk("IEND", "");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not a png", "GIF89a and then some more bytes"},
        {"signature only", kSignature},
        {"cut short", png.substr(0, png.size() - 20)},
        {"a byte changed", flipped},
        {"too large", huge},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Texture2D tex(2, 2);
        tex.SetPixel(0, 0, {1, 2, 3, 4});
        std::string error;
        EXPECT_FALSE(tex.LoadImage(bytes, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(tex.Width(), 2);
        EXPECT_EQ(tex.Height(), 2);
        EXPECT_EQ(tex.GetPixel(0, 0), (Color32{1, 2, 3, 4}));
    }
}

}  // namespace
}  // namespace gatehold::platform
