/*
 * Turns an int32_t or a double into AES-CBC ciphertext and back. Encrypting lays the number's bits
 * out as 4 or 8 bytes; both decrypting methods go through one private step that checks the length
 * before the bits are rebuilt. The key and IV are set at construction and wiped at destruction.
 */
#include "framework/data/DataProtector.h"

#include <openssl/crypto.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <utility>

namespace gatehold {
namespace {

using platform::crypto::Bytes;

// Byte order spelled out so that the ciphertexts do not depend on the host's.
Bytes LittleEndian(uint64_t bits, size_t count) {
    Bytes out(count);
    // Lowest byte first: 258 with a count of 4 gives 02 01 00 00.
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
    return out;
}

uint64_t FromLittleEndian(const Bytes& bytes, size_t count) {
    uint64_t bits = 0;
    // Widened before the shift, since a byte promotes only to int and the shift reaches 56. The
    // caller must ensure `count` bytes exist.
    for (size_t i = 0; i < count; ++i) bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return bits;
}

// Plain numbers and the key are not left in freed memory, which is what safe values are for.
void Wipe(Bytes& bytes) {
    // A plain memset just before the memory is freed could be optimized away.
    if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

}  // namespace

DataProtector::DataProtector(const Bytes& key, const Bytes& iv) {
    if (key.size() != 32) throw std::invalid_argument("the safe-value key must be 32 bytes");
    if (iv.size() != 16) throw std::invalid_argument("the safe-value IV must be 16 bytes");
    key_ = key;
    iv_ = iv;
}

DataProtector::~DataProtector() {
    Wipe(key_);
    Wipe(iv_);
}

Bytes DataProtector::Encrypt(int32_t value) const {
    Bytes plain = LittleEndian(static_cast<uint32_t>(value), 4);
    Bytes out = platform::crypto::AesCbcEncrypt(key_, iv_, plain);
    Wipe(plain);
    return out;
}

Bytes DataProtector::Encrypt(double value) const {
    // The exact bit pattern is kept, so -0.0 survives the round trip.
    Bytes plain = LittleEndian(std::bit_cast<uint64_t>(value), 8);
    Bytes out = platform::crypto::AesCbcEncrypt(key_, iv_, plain);
    Wipe(plain);
    return out;
}

Bytes DataProtector::Decrypt(const Bytes& bytes, size_t needed) const {
    auto plain = platform::crypto::AesCbcDecrypt(key_, iv_, bytes);
    if (!plain)
        throw SafeValueError("a safe value's " + std::to_string(bytes.size()) + " stored bytes do not decrypt");
    // Only a shortfall is refused: 4 bytes read as a double throw, while extra bytes are ignored.
    if (plain->size() < needed) {
        Wipe(*plain);
        throw SafeValueError("a safe value's stored bytes hold " + std::to_string(plain->size()) +
                             " bytes, not the " + std::to_string(needed) + " of its number");
    }
    // Without the move, returning `*plain` would copy it and leave an unwiped buffer behind.
    return std::move(*plain);
}

int32_t DataProtector::DecryptToInt(const Bytes& bytes) const {
    Bytes plain = Decrypt(bytes, 4);
    const auto value = static_cast<int32_t>(static_cast<uint32_t>(FromLittleEndian(plain, 4)));
    Wipe(plain);
    return value;
}

double DataProtector::DecryptToDouble(const Bytes& bytes) const {
    Bytes plain = Decrypt(bytes, 8);
    const double value = std::bit_cast<double>(FromLittleEndian(plain, 8));
    Wipe(plain);
    return value;
}

}  // namespace gatehold
