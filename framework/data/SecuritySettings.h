#pragma once
// The save password and the safe-value key and IV: settings read from config/Security.json at
// start, never logged or printed. Files written under one set of values can be read only under
// the same, so they must never change for a shipped game.
#include <optional>
#include <string>

#include "platform/Crypto.h"

namespace gatehold {

struct SecuritySettings {
    std::string savePassword;           // 10 lower-case letters
    platform::crypto::Bytes safeValueKey;  // 32 bytes
    platform::crypto::Bytes safeValueIv;   // 16 bytes

    static constexpr const char* kResource = "Security";

    // The settings of the current config folder, read once; none (with an error in the log that
    // names the file and the member, never a value) when the file is missing or invalid.
    static const SecuritySettings* Get();
    // Parses settings text; the error names the member at fault.
    static std::optional<SecuritySettings> Parse(const std::string& jsonText, std::string& error);
};

}  // namespace gatehold
