/*
 * Loads the save password and the safe-value key and IV from the config resource and checks their
 * shape before a caller can have them. Get reads the file on its first call, passes the text to
 * Parse and keeps the outcome in a cache, a failure included. Parse gives back all three values or
 * none, with the first fault it met in the error text.
 */
#include "framework/data/SecuritySettings.h"

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/engine/EngineScopedState.h"
#include "platform/engine/Resources.h"

namespace gatehold {
namespace {
struct Cache {
    bool loaded = false;
    std::optional<SecuritySettings> settings;
};
Cache& TheCache() { return platform::EngineScopedState<Cache>(); }

bool IsLowerWord(const std::string& s, size_t length) {
    if (s.size() != length) return false;
    for (char c : s)
        if (c < 'a' || c > 'z') return false;
    return true;
}
}  // namespace

std::optional<SecuritySettings> SecuritySettings::Parse(const std::string& text, std::string& error) {
    // The false turns exceptions off: broken syntax comes back as a discarded value, which the
    // next test catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Fills in the error itself, so a caller that gets nothing back only has to return.
    auto text_of = [&](const char* member) -> std::optional<std::string> {
        auto it = j.find(member);
        if (it == j.end() || !it->is_string()) {
            error = std::string(member) + ": missing or not text";
            return std::nullopt;
        }
        return it->get<std::string>();
    };
    SecuritySettings s;
    auto password = text_of("savePassword");
    if (!password) return std::nullopt;
    if (!IsLowerWord(*password, 10)) {
        error = "savePassword: must be 10 lower-case letters";
        return std::nullopt;
    }
    s.savePassword = *password;
    auto bytes_of = [&](const char* member, size_t size) -> std::optional<platform::crypto::Bytes> {
        auto hex = text_of(member);
        if (!hex) return std::nullopt;
        auto bytes = platform::crypto::FromHex(*hex);
        if (!bytes || bytes->size() != size) {
            // Two hex digits make a byte, so the 32-byte key asks for 64 digits and the 16-byte IV
            // for 32.
            error = std::string(member) + ": must be " + std::to_string(size * 2) + " hex digits";
            return std::nullopt;
        }
        return bytes;
    };
    auto key = bytes_of("safeValueKey", 32);
    if (!key) return std::nullopt;
    s.safeValueKey = std::move(*key);
    auto iv = bytes_of("safeValueIv", 16);
    if (!iv) return std::nullopt;
    s.safeValueIv = std::move(*iv);
    return s;
}

const SecuritySettings* SecuritySettings::Get() {
    auto& cache = TheCache();
    if (!cache.loaded) {
        // Set before the read, so a missing or invalid file is logged once and later calls return
        // null without trying again.
        cache.loaded = true;
        const std::string path = platform::Resources::FilePath(kResource);
        auto text = platform::FileSystem::ReadFile(path);
        if (!text) {
            platform::Log::Error("Security settings not found: " + path);
        } else {
            std::string error;
            cache.settings = Parse(*text, error);
            if (!cache.settings) platform::Log::Error("Security settings " + path + " are invalid: " + error);
        }
    }
    return cache.settings ? &*cache.settings : nullptr;
}

}  // namespace gatehold
