#pragma once
// The save files of a data folder: one per block type, named by the Base64 text of the type
// name. Writes go to a temporary file that is flushed and renamed over the old one, so a crash
// leaves the old file or the new one, never a torn one.
#include <optional>
#include <string>
#include <vector>

namespace gatehold {

class SaveStore {
public:
    enum class ReadStatus { Missing, Ok, Unreadable };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string json;   // when Ok
        std::string error;  // when Unreadable: which step failed
    };

    // The ten block types of the game, in the order they are listed.
    static const std::vector<std::string>& BlockTypes();

    static std::string FileName(const std::string& typeName);
    static std::string FilePath(const std::string& folder, const std::string& typeName);

    // Reads and decrypts a block's file. Needs the security settings (Unreadable without them).
    static ReadResult Read(const std::string& folder, const std::string& typeName);
    // Encrypts and writes a block's JSON text; false (logged) when it could not be written.
    static bool Write(const std::string& folder, const std::string& typeName, const std::string& json);
    // Renames an unreadable file to <name>.corrupt-<UTC time>[-N]; the new path, or none.
    static std::optional<std::string> MoveAside(const std::string& path);
};

}  // namespace gatehold
