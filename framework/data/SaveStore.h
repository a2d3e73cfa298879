#pragma once
// The save files of a data folder: one per block type, named by the Base64 text of the type
// name (or by the type name itself, where the store is told not to encode names). Writes go to
// a temporary file that is flushed and renamed over the old one, so a crash leaves the old file
// or the new one, never a torn one.
#include <optional>
#include <string>
#include <vector>

namespace gatehold {

class SaveStore {
public:
    enum class ReadStatus {
        Missing,
        Ok,
        // The file is there but cannot be read (no permission, a symlink loop, a name too long,
        // an I/O error): nothing is known about its content, so it stays where it is.
        Unreadable,
        // The file was read but does not decode: its content is damaged or not ours.
        Damaged,
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string json;   // when Ok
        std::string error;  // when Unreadable or Damaged: which step failed
    };

    // The ten block types of the game, in the order they are listed.
    static const std::vector<std::string>& BlockTypes();

    static std::string FileName(const std::string& typeName, bool encodeName = true);
    static std::string FilePath(const std::string& folder, const std::string& typeName, bool encodeName = true);

    // Reads and decrypts a block's file. Needs the security settings (Unreadable without them).
    static ReadResult Read(const std::string& folder, const std::string& typeName, bool encodeName = true);
    // Encrypts and writes a block's JSON text; false (logged) when it could not be written.
    static bool Write(const std::string& folder, const std::string& typeName, const std::string& json,
                      bool encodeName = true);
    struct BlockText {
        std::string typeName;
        std::string json;
    };
    // Writes several blocks' files as one change (see FileSystem::WriteFilesTogether): after a
    // kill at any moment, the next start finds all of them new or all of them old. All true,
    // or all false (each logged as Write logs it) when one could not be written.
    static std::vector<bool> WriteAll(const std::string& folder, const std::vector<BlockText>& blocks,
                                      bool encodeName = true);
    // The commit record of a write of several blocks, in the data folder while it goes in.
    static constexpr const char* kCommitFileName = "saves.commit";
    // Finishes a write of several blocks that a kill interrupted and removes the temporary
    // files the blocks' writes left; run before the folder's blocks are read. What it meets is
    // logged.
    static void Recover(const std::string& folder, bool encodeName = true);
    // Renames a damaged file to <name>.corrupt-<UTC time>[-N] (a shorter name where that does
    // not fit); the new path, or none.
    static std::optional<std::string> MoveAside(const std::string& path);
};

}  // namespace gatehold
