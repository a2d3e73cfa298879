#include "platform/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

namespace gatehold::platform::crypto {
namespace {

constexpr size_t kAesBlock = 16;
// OpenSSL counts lengths in ints; longer inputs go through in pieces of this size.
constexpr size_t kOpenSslChunk = size_t{1} << 30;

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// OpenSSL's queue is per thread and outlives the call, so it is read and emptied here: a stale
// entry would otherwise be blamed on the next, unrelated failure.
std::runtime_error OpenSslFailure(const std::string& what) {
    char text[256] = "no detail";
    if (const unsigned long code = ERR_get_error(); code != 0) ERR_error_string_n(code, text, sizeof(text));
    ERR_clear_error();
    return std::runtime_error(what + ": " + text);
}

const EVP_CIPHER* AesCbcFor(size_t keySize) {
    switch (keySize) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default:
            throw std::invalid_argument("AES needs a 16-, 24- or 32-byte key, not " + std::to_string(keySize) +
                                        " bytes");
    }
}

CipherCtx StartAes(const Bytes& key, const Bytes& iv16, bool encrypt) {
    const EVP_CIPHER* cipher = AesCbcFor(key.size());
    if (iv16.size() != kAesBlock) {
        throw std::invalid_argument("AES-CBC needs a 16-byte IV, not " + std::to_string(iv16.size()) + " bytes");
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw OpenSslFailure("EVP_CIPHER_CTX_new");
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv16.data(), encrypt ? 1 : 0) != 1) {
        throw OpenSslFailure("EVP_CipherInit_ex");
    }
    return ctx;
}

// Runs `in` through the context into `out` (sized for it plus one block); returns bytes written.
size_t UpdateAll(EVP_CIPHER_CTX* ctx, const Bytes& in, Bytes& out) {
    size_t done = 0;
    size_t written = 0;
    while (done < in.size()) {
        const int n = static_cast<int>(std::min(kOpenSslChunk, in.size() - done));
        int outLength = 0;
        if (EVP_CipherUpdate(ctx, out.data() + written, &outLength, in.data() + done, n) != 1) {
            OPENSSL_cleanse(out.data(), out.size());
            throw OpenSslFailure("EVP_CipherUpdate");
        }
        done += static_cast<size_t>(n);
        written += static_cast<size_t>(outLength);
    }
    return written;
}

// Multiples of 3 bytes and of 4 characters, so that the pieces join without padding between them.
constexpr size_t kEncodeChunk = 3 * (size_t{1} << 16);
constexpr size_t kDecodeChunk = 4 * (size_t{1} << 16);

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Bytes SecureRandomBytes(size_t count) {
    Bytes out(count);
    for (size_t done = 0; done < count;) {
        const int n = static_cast<int>(std::min(kOpenSslChunk, count - done));
        if (RAND_bytes(out.data() + done, n) != 1) {
            OPENSSL_cleanse(out.data(), out.size());
            throw OpenSslFailure("RAND_bytes");
        }
        done += static_cast<size_t>(n);
    }
    return out;
}

Bytes Sha256(std::string_view data) {
    Bytes digest(32);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size()) {
        throw OpenSslFailure("EVP_Digest");
    }
    return digest;
}

Bytes AesCbcEncrypt(const Bytes& key, const Bytes& iv16, const Bytes& plaintext) {
    CipherCtx ctx = StartAes(key, iv16, true);
    Bytes out(plaintext.size() + kAesBlock);
    const size_t written = UpdateAll(ctx.get(), plaintext, out);
    int finalLength = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalLength) != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        throw OpenSslFailure("EVP_CipherFinal_ex");
    }
    out.resize(written + static_cast<size_t>(finalLength));
    return out;
}

std::optional<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv16, const Bytes& ciphertext) {
    CipherCtx ctx = StartAes(key, iv16, false);
    if (ciphertext.empty() || ciphertext.size() % kAesBlock != 0) return std::nullopt;
    Bytes out(ciphertext.size() + kAesBlock);
    const size_t written = UpdateAll(ctx.get(), ciphertext, out);
    int finalLength = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalLength) != 1) {
        // Bad padding is a property of the input, not a fault of the library: no error survives.
        ERR_clear_error();
        OPENSSL_cleanse(out.data(), out.size());
        return std::nullopt;
    }
    out.resize(written + static_cast<size_t>(finalLength));
    return out;
}

std::string Base64Encode(const Bytes& bytes) {
    const size_t length = (bytes.size() + 2) / 3 * 4;
    // EVP_EncodeBlock ends what it writes with a NUL, hence the extra byte.
    std::string text(length + 1, '\0');
    size_t written = 0;
    for (size_t done = 0; done < bytes.size(); done += kEncodeChunk) {
        const int n = static_cast<int>(std::min(kEncodeChunk, bytes.size() - done));
        written += static_cast<size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written), bytes.data() + done, n));
    }
    text.resize(written);
    return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    // EVP_DecodeBlock forgives too much (white space around the text, "=" inside it) and counts
    // padding as decoded bytes, so the shape is checked here and the padding taken off after.
    const size_t n = text.size();
    if (n % 4 != 0) return std::nullopt;
    // Only the last one or two characters may be "="; one anywhere else fails the alphabet test.
    size_t padding = 0;
    if (n != 0 && text[n - 1] == '=') padding = text[n - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < n - padding; ++i) {
        if (!IsBase64Char(text[i])) return std::nullopt;
    }
    Bytes out(n / 4 * 3);
    size_t written = 0;
    for (size_t done = 0; done < n; done += kDecodeChunk) {
        const int chunk = static_cast<int>(std::min(kDecodeChunk, n - done));
        const int decoded =
            EVP_DecodeBlock(out.data() + written, reinterpret_cast<const unsigned char*>(text.data() + done), chunk);
        if (decoded < 0) return std::nullopt;
        written += static_cast<size_t>(decoded);
    }
    out.resize(written - padding);
    return out;
}

std::optional<Bytes> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    Bytes out(hex.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        const int high = HexDigitValue(hex[2 * i]);
        const int low = HexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return out;
}

std::string ToHex(const Bytes& bytes, HexCase letters) {
    const char* kDigits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const uint8_t b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0x0f];
    }
    return hex;
}

}  // namespace gatehold::platform::crypto
