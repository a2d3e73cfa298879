#include "platform/Texture.h"

#include <algorithm>
#include <array>

#include "platform/Log.h"
#include "platform/engine/Engine.h"

namespace gatehold::platform {
namespace {

RenderTexture*& ActiveTarget() {
    static RenderTexture* active = nullptr;
    return active;
}

const bool kActiveTargetReset = [] {
    Engine::RegisterReset([] { ActiveTarget() = nullptr; });
    return true;
}();

int NonNegative(int v) { return v < 0 ? 0 : v; }

bool Inside(int x, int y, int width, int height) { return x >= 0 && y >= 0 && x < width && y < height; }

constexpr std::array<uint32_t, 256> kCrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

uint32_t Crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(std::string_view bytes) {
    uint32_t a = 1, b = 0;
    for (unsigned char c : bytes) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBig32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}
uint32_t GetBig32(std::string_view in, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

void PutChunk(std::string& out, const char* type, std::string_view data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    std::string body(type, 4);
    body.append(data);
    out.append(body);
    PutBig32(out, Crc32(body));
}

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr size_t kStoredBlockMax = 65535;

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// The zlib stream of stored blocks that EncodeToPng writes, back to its bytes.
bool InflateStored(std::string_view z, std::string& out, std::string* error) {
    if (z.size() < 6) return Fail(error, "image data too short");
    const auto cmf = static_cast<unsigned char>(z[0]);
    const auto flg = static_cast<unsigned char>(z[1]);
    if ((cmf & 0x0F) != 8 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20)) return Fail(error, "bad zlib header");
    size_t at = 2;
    for (bool last = false; !last;) {
        if (at >= z.size()) return Fail(error, "image data ends early");
        const auto header = static_cast<unsigned char>(z[at++]);
        last = header & 1;
        if (((header >> 1) & 3) != 0) return Fail(error, "compressed image data is not supported");
        if (z.size() - at < 4) return Fail(error, "image data ends early");
        const size_t len = static_cast<unsigned char>(z[at]) | (static_cast<unsigned char>(z[at + 1]) << 8);
        const size_t nlen = static_cast<unsigned char>(z[at + 2]) | (static_cast<unsigned char>(z[at + 3]) << 8);
        at += 4;
        if ((len ^ 0xFFFF) != nlen) return Fail(error, "bad stored block length");
        if (z.size() - at < len) return Fail(error, "image data ends early");
        out.append(z.substr(at, len));
        at += len;
    }
    if (z.size() - at != 4) return Fail(error, "bad image data end");
    if (GetBig32(z, at) != Adler32(out)) return Fail(error, "image data checksum mismatch");
    return true;
}

}  // namespace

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
            if (!Inside(sx, sy, source->Width(), source->Height())) continue;
            SetPixel(destX + col, destY + row, source->GetPixel(sx, sy));
        }
    return true;
}

std::string Texture2D::EncodeToPng() const {
    if (width_ == 0 || height_ == 0) return {};
    std::string raw;
    raw.reserve(static_cast<size_t>(height_) * (1 + 4 * static_cast<size_t>(width_)));
    for (int y = height_ - 1; y >= 0; --y) {
        raw.push_back(0);  // row filter: none
        for (int x = 0; x < width_; ++x) {
            const Color32 c = GetPixel(x, y);
            raw.append({static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)});
        }
    }
    std::string z = {0x78, 0x01};
    for (size_t at = 0;; at += kStoredBlockMax) {
        const size_t len = std::min(kStoredBlockMax, raw.size() - at);
        const bool last = at + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(len & 0xFF));
        z.push_back(static_cast<char>(len >> 8));
        z.push_back(static_cast<char>(~len & 0xFF));
        z.push_back(static_cast<char>((~len >> 8) & 0xFF));
        z.append(raw, at, len);
        if (last) break;
    }
    PutBig32(z, Adler32(raw));

    std::string header;
    PutBig32(header, static_cast<uint32_t>(width_));
    PutBig32(header, static_cast<uint32_t>(height_));
    header.append({8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, standard filters, no interlace

    std::string png(kSignature);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

bool Texture2D::LoadImage(std::string_view bytes, std::string* error) {
    if (bytes.substr(0, kSignature.size()) != kSignature) return Fail(error, "not a PNG file");
    size_t at = kSignature.size();
    uint32_t width = 0, height = 0;
    bool haveHeader = false, ended = false;
    std::string z;
    while (!ended) {
        if (bytes.size() - at < 12) return Fail(error, "file ends inside a chunk");
        const uint32_t length = GetBig32(bytes, at);
        if (length > bytes.size() - at - 12) return Fail(error, "chunk longer than the file");
        const std::string_view body = bytes.substr(at + 4, 4 + length);
        if (GetBig32(bytes, at + 8 + length) != Crc32(body)) return Fail(error, "chunk checksum mismatch");
        const std::string_view type = body.substr(0, 4);
        const std::string_view data = body.substr(4);
        at += 12 + length;
        if (!haveHeader && type != "IHDR") return Fail(error, "first chunk is not the header");
        if (type == "IHDR") {
            if (haveHeader || data.size() != 13) return Fail(error, "bad header");
            width = GetBig32(data, 0);
            height = GetBig32(data, 4);
            if (data.substr(8) != std::string_view("\x08\x06\x00\x00\x00", 5))
                return Fail(error, "only 8-bit RGBA images without interlacing are supported");
            if (width == 0 || height == 0 || static_cast<int64_t>(width) * height > kMaxPixels)
                return Fail(error, "image size out of range");
            haveHeader = true;
        } else if (type == "IDAT") {
            z.append(data);
        } else if (type == "IEND") {
            ended = true;
        }
        // Other chunks carry nothing a texture keeps.
    }
    std::string raw;
    if (!InflateStored(z, raw, error)) return false;
    const size_t stride = 1 + 4 * static_cast<size_t>(width);
    if (raw.size() != stride * height) return Fail(error, "image data does not match the image size");
    Texture2D loaded(static_cast<int>(width), static_cast<int>(height));
    for (uint32_t row = 0; row < height; ++row) {
        const char* line = raw.data() + row * stride;
        if (line[0] != 0) return Fail(error, "filtered rows are not supported");
        const int y = static_cast<int>(height - 1 - row);
        for (uint32_t x = 0; x < width; ++x) {
            const char* p = line + 1 + 4 * x;
            loaded.SetPixel(static_cast<int>(x), y,
                            {static_cast<uint8_t>(p[0]), static_cast<uint8_t>(p[1]), static_cast<uint8_t>(p[2]),
                             static_cast<uint8_t>(p[3])});
        }
    }
    width_ = loaded.width_;
    height_ = loaded.height_;
    pixels_ = std::move(loaded.pixels_);
    return true;
}

}  // namespace gatehold::platform
