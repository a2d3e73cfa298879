/*
 * Turns JSON text into the content of a save file and back. Encode and Decode mirror each other:
 * the order and sizes in which one joins salt, IV and ciphertext are those by which the other cuts
 * them apart, so the two must change together. Both derive the key from the password and the salt,
 * which therefore travels in the file. Decode reports failure by an empty result and a text in
 * error.
 */
#include "framework/data/SaveFileCodec.h"

#include "platform/Crypto.h"
#include "platform/Rijndael256.h"

// GCC 12 misreads the bounds of the byte-vector inserts inlined into Encode (known false
// positives of its optimiser; the copies are within bounds).
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"

namespace gatehold {
namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Removes one mark at most; text shorter than the mark comes back unchanged because substr clamps
// the length.
std::string_view SkipBom(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}
}  // namespace

using platform::crypto::Bytes;

std::string SaveFileCodec::EncodeFileName(const std::string& typeName) {
    return platform::crypto::Base64Encode(Bytes(typeName.begin(), typeName.end()));
}

std::string SaveFileCodec::Encode(std::string_view json, std::string_view password) {
    Bytes plain{0xEF, 0xBB, 0xBF};
    plain.insert(plain.end(), json.begin(), json.end());
    Bytes salt = platform::crypto::SecureRandomBytes(kSaltSize);
    Bytes iv = platform::crypto::SecureRandomBytes(kIvSize);
    Bytes key = platform::crypto::Pbkdf2HmacSha1(password, salt, kIterations, kKeySize);
    Bytes cipher = platform::crypto::Rijndael256::CbcEncrypt(key, iv, plain);
    // Salt fills bytes 0 to 31, the IV 32 to 63, and the ciphertext starts at 64.
    Bytes payload = salt;
    payload.insert(payload.end(), iv.begin(), iv.end());
    payload.insert(payload.end(), cipher.begin(), cipher.end());
    return std::string(kBom) + platform::crypto::Base64Encode(payload);
}

std::optional<std::string> SaveFileCodec::Decode(std::string_view file, std::string_view password, std::string& error) {
    auto payload = platform::crypto::Base64Decode(SkipBom(file));
    if (!payload) {
        error = "not Base64";
        return std::nullopt;
    }
    // Checked before the slices below, whose iterators would otherwise run past the end of a short
    // payload.
    if (payload->size() < kSaltSize + kIvSize + platform::crypto::Rijndael256::kBlockSize) {
        error = "too short";
        return std::nullopt;
    }
    Bytes salt(payload->begin(), payload->begin() + kSaltSize);
    Bytes iv(payload->begin() + kSaltSize, payload->begin() + kSaltSize + kIvSize);
    Bytes cipher(payload->begin() + kSaltSize + kIvSize, payload->end());
    Bytes key = platform::crypto::Pbkdf2HmacSha1(password, salt, kIterations, kKeySize);
    auto plain = platform::crypto::Rijndael256::CbcDecrypt(key, iv, cipher);
    if (!plain) {
        error = "does not decrypt (wrong password or damaged file)";
        return std::nullopt;
    }
    return std::string(SkipBom(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size())));
}

}  // namespace gatehold
