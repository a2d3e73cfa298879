#pragma once
// The save-file envelope: the block's JSON text, behind a UTF-8 byte-order mark, encrypted with
// Rijndael-256-CBC under a key derived from the save password (PBKDF2-HMAC-SHA1, 1000 rounds)
// with a fresh salt and IV for every write, written as Base64 of salt, IV and ciphertext, behind
// another byte-order mark.
#include <optional>
#include <string>
#include <string_view>

namespace gatehold {

class SaveFileCodec {
public:
    static constexpr int kIterations = 1000;
    static constexpr size_t kSaltSize = 32;
    static constexpr size_t kIvSize = 32;
    static constexpr size_t kKeySize = 32;

    // The file name of a block type: the Base64 text of its name.
    static std::string EncodeFileName(const std::string& typeName);
    // The whole file content for a JSON text.
    static std::string Encode(std::string_view json, std::string_view password);
    // The JSON text of a file's content; none with `error` saying which step failed.
    static std::optional<std::string> Decode(std::string_view file, std::string_view password, std::string& error);
};

}  // namespace gatehold
