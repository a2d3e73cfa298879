#pragma once
// The player-preferences store: small typed values under string keys, kept in
// <data folder>/preferences.json as {"ints":{...},"floats":{...},"strings":{...}}.
//
// A key holds one value of one type; setting it with another type replaces it, and reading it
// as a type it does not hold gives the default, as the engine's store does. Changes live in
// memory until Save(), which writes the file atomically and only when something changed.
// Before Open() the store is in memory only. Keys and strings are UTF-8 text.
#include <cstdint>
#include <filesystem>
#include <string>

namespace gatehold::platform {

class Preferences {
public:
    Preferences() = delete;

    static constexpr const char* kFileName = "preferences.json";

    // Saves and forgets the store that was open, then loads <dataFolder>/preferences.json and
    // makes it the store's file. A missing file gives an empty store. A file that cannot be
    // read is moved aside as preferences.json.corrupt-N, logged as an error, and the store
    // starts empty; if it cannot even be moved, the store stays in memory only so that the
    // unreadable file is not overwritten.
    static void Open(const std::filesystem::path& dataFolder);
    // Saves, then forgets every value and the folder.
    static void Close();

    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the file when something changed since the last save. False when the write
    // failed (logged); the changes stay pending and the next Save() tries again. True in
    // memory-only mode, where there is nothing to write to.
    static bool Save();
};

}  // namespace gatehold::platform
