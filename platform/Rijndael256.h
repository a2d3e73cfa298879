#pragma once
// Rijndael with a 256-bit block and a 256-bit key (14 rounds, 32-byte blocks). This is not AES,
// whose block is 128 bits, so OpenSSL does not offer it.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/Crypto.h"

namespace gatehold::platform::crypto {

class Rijndael256 {
public:
    static constexpr size_t kBlockSize = 32;
    static constexpr size_t kKeySize = 32;
    static constexpr int kRounds = 14;

    // Throws std::invalid_argument unless the key is 32 bytes.
    explicit Rijndael256(const Bytes& key32);
    // Wipes the round keys, which give the key back.
    ~Rijndael256();
    Rijndael256(const Rijndael256&) = default;
    Rijndael256& operator=(const Rijndael256&) = default;

    // `in` and `out` may be the same block.
    void EncryptBlock(const uint8_t* in, uint8_t* out) const;
    void DecryptBlock(const uint8_t* in, uint8_t* out) const;

    // CBC mode with a 32-byte IV and PKCS#7 padding to a multiple of 32 bytes. A key or IV of
    // another size throws std::invalid_argument.
    static Bytes CbcEncrypt(const Bytes& key32, const Bytes& iv32, const Bytes& plaintext);
    // None when the ciphertext is empty, not a whole number of blocks, or badly padded.
    static std::optional<Bytes> CbcDecrypt(const Bytes& key32, const Bytes& iv32, const Bytes& ciphertext);

private:
    std::array<uint32_t, 8 * (kRounds + 1)> roundKeys_{};
};

}  // namespace gatehold::platform::crypto
