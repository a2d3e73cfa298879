// PBKDF2-HMAC-SHA1 over OpenSSL's SHA-1 block function. Every save write derives a key (1000
// rounds, a fresh salt each time), and the library's own PBKDF2 spends most of each round copying
// and clearing HMAC contexts; here each round is the two block computations HMAC needs, on the
// pad states worked out once per key.
//
// The block-level SHA-1 calls are marked deprecated in OpenSSL 3 (in favour of the EVP layer,
// whose per-call cost is what is avoided here); they remain part of its API.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <stdexcept>

#include "platform/Crypto.h"

namespace gatehold::platform::crypto {
namespace {

constexpr size_t kBlock = SHA_CBLOCK;        // 64
constexpr size_t kDigest = SHA_DIGEST_LENGTH;  // 20

void PutBigEndian(uint32_t v, uint8_t* out) {
    out[0] = static_cast<uint8_t>(v >> 24);
    out[1] = static_cast<uint8_t>(v >> 16);
    out[2] = static_cast<uint8_t>(v >> 8);
    out[3] = static_cast<uint8_t>(v);
}

// The state after one key-pad block: what every HMAC under this key starts from.
SHA_CTX PadState(const std::array<uint8_t, kBlock>& key, uint8_t pad) {
    std::array<uint8_t, kBlock> block;
    for (size_t i = 0; i < kBlock; ++i) block[i] = key[i] ^ pad;
    SHA_CTX ctx;
    SHA1_Init(&ctx);
    SHA1_Update(&ctx, block.data(), block.size());
    OPENSSL_cleanse(block.data(), block.size());
    return ctx;
}

// Runs one block from `start` and writes the digest words into the first 20 bytes of `out`.
void OneBlock(const SHA_CTX& start, const uint8_t* block, uint8_t* out) {
    SHA_CTX ctx = start;
    SHA1_Transform(&ctx, block);
    const uint32_t h[5] = {ctx.h0, ctx.h1, ctx.h2, ctx.h3, ctx.h4};
    for (int i = 0; i < 5; ++i) PutBigEndian(h[i], out + 4 * i);
    OPENSSL_cleanse(&ctx, sizeof ctx);
}

}  // namespace

Bytes Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations, size_t keyLength) {
    if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
    if (password.size() > INT_MAX || salt.size() > INT_MAX || keyLength > INT_MAX) {
        throw std::invalid_argument("PBKDF2 input too long");
    }
    if (keyLength == 0) return {};

    // The HMAC key: the password, or its digest when longer than a block, zero-padded.
    std::array<uint8_t, kBlock> key{};
    if (password.size() > kBlock) {
        SHA1(reinterpret_cast<const uint8_t*>(password.data()), password.size(), key.data());
    } else if (!password.empty()) {
        std::memcpy(key.data(), password.data(), password.size());
    }
    const SHA_CTX inner = PadState(key, 0x36);
    const SHA_CTX outer = PadState(key, 0x5c);
    OPENSSL_cleanse(key.data(), key.size());

    // A 20-byte message after the pad block, laid out as SHA-1's last block: the message, the 0x80
    // marker, zeros and the bit length of pad block and message (84 bytes).
    std::array<uint8_t, kBlock> a{}, b{};
    for (auto* block : {&a, &b}) {
        (*block)[kDigest] = 0x80;
        PutBigEndian(static_cast<uint32_t>((kBlock + kDigest) * 8), block->data() + kBlock - 4);
    }

    Bytes out(keyLength);
    std::array<uint8_t, kDigest> t;
    for (uint32_t index = 1, done = 0; done < keyLength; ++index) {
        // U1 = HMAC(salt || INT(index)), of any length: through the ordinary update and final.
        uint8_t count[4];
        PutBigEndian(index, count);
        SHA_CTX ctx = inner;
        if (!salt.empty()) SHA1_Update(&ctx, salt.data(), salt.size());
        SHA1_Update(&ctx, count, sizeof count);
        SHA1_Final(b.data(), &ctx);
        ctx = outer;
        SHA1_Update(&ctx, b.data(), kDigest);
        SHA1_Final(a.data(), &ctx);
        std::memcpy(t.data(), a.data(), kDigest);
        // U(j) = HMAC(U(j-1)): two blocks each, from the pad states.
        for (int j = 1; j < iterations; ++j) {
            OneBlock(inner, a.data(), b.data());
            OneBlock(outer, b.data(), a.data());
            for (size_t k = 0; k < kDigest; ++k) t[k] ^= a[k];
        }
        const size_t take = std::min(kDigest, keyLength - done);
        std::memcpy(out.data() + done, t.data(), take);
        done += static_cast<uint32_t>(take);
    }
    OPENSSL_cleanse(a.data(), a.size());
    OPENSSL_cleanse(b.data(), b.size());
    OPENSSL_cleanse(t.data(), t.size());
    return out;
}

}  // namespace gatehold::platform::crypto
