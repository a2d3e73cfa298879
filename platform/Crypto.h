#pragma once
// The platform's cryptography, through OpenSSL: a secure random source, SHA-256, PBKDF2-HMAC-SHA1,
// AES-256-CBC with PKCS#7 padding, Base64 (standard alphabet, "=" padding, no line breaks), and
// the hex text of bytes.
// Rijndael with 256-bit blocks lives in Rijndael256.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gatehold::platform::crypto {

using Bytes = std::vector<uint8_t>;

// Bytes from the operating system's cryptographically secure source; throws std::runtime_error
// when the source fails.
Bytes SecureRandomBytes(size_t count);

// The 32-byte SHA-256 digest of `data`; throws std::runtime_error when OpenSSL fails.
Bytes Sha256(std::string_view data);

// RFC 2898 PBKDF2 with HMAC-SHA1. Fewer than one iteration throws std::invalid_argument.
Bytes Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations, size_t keyLength);

// AES in CBC mode with PKCS#7 padding; the key's length (16, 24 or 32 bytes) picks the variant.
// A key or IV of another size throws std::invalid_argument.
Bytes AesCbcEncrypt(const Bytes& key, const Bytes& iv16, const Bytes& plaintext);
// None when the ciphertext is not a whole number of blocks or its padding is wrong.
std::optional<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv16, const Bytes& ciphertext);

std::string Base64Encode(const Bytes& bytes);
// None for text that is not Base64 (wrong characters or length, misplaced padding).
std::optional<Bytes> Base64Decode(std::string_view text);

// Hex text ("0a1b...", digits in either case) to bytes; none for odd lengths or non-hex characters.
std::optional<Bytes> FromHex(std::string_view hex);
enum class HexCase { Lower, Upper };
// Two digits a byte, letters in the case asked for.
std::string ToHex(const Bytes& bytes, HexCase letters = HexCase::Lower);
// The value of one hex digit in either case, or -1 for any other character.
int HexDigitValue(char c);

}  // namespace gatehold::platform::crypto
