/*
 * Reads and writes the save blocks of a folder, one file for each block type, through
 * SaveFileCodec and the password in SecuritySettings. WriteAll encodes every block before it
 * touches the disk, then hands the files to the platform as one group with a commit file. Recover
 * passes the same commit path and the names of the known types to the platform's recovery.
 * Reading, writing and recovery must agree on encodeName, since it decides the file names.
 */
#include "framework/data/SaveStore.h"

#include <cstdio>
#include <vector>

#include "framework/data/SaveFileCodec.h"
#include "framework/data/SecuritySettings.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

namespace gatehold {

// Recover names only the files of these types, so a new block type must be added here to be
// covered.
const std::vector<std::string>& SaveStore::BlockTypes() {
    static const std::vector<std::string> types = {"BasicUserData", "UserData",  "UserCurrency",    "UserTimer",
                                                   "UserInventory", "UserQuest", "UserShop",        "UserStore",
                                                   "UserAchievement", "UserSaveData"};
    return types;
}

namespace {
std::string CommitPath(const std::string& folder) { return folder + "/" + SaveStore::kCommitFileName; }
}  // namespace

std::string SaveStore::FileName(const std::string& typeName, bool encodeName) {
    return encodeName ? SaveFileCodec::EncodeFileName(typeName) : typeName;
}

std::string SaveStore::FilePath(const std::string& folder, const std::string& typeName, bool encodeName) {
    return folder + "/" + FileName(typeName, encodeName);
}

SaveStore::ReadResult SaveStore::Read(const std::string& folder, const std::string& typeName, bool encodeName) {
    ReadResult result;
    const std::string path = FilePath(folder, typeName, encodeName);
    std::string error;
    auto content = platform::FileSystem::ReadFile(path, error);
    if (!content) {
        // No content and no error text leaves the default result; only a reported error makes the
        // file Unreadable.
        if (error.empty()) return result;
        result.status = ReadStatus::Unreadable;
        result.error = "cannot be read from disk: " + error;
        return result;
    }
    // Missing settings count as Unreadable, not Damaged: the file has not been decoded yet, so
    // nothing is known about its content.
    const SecuritySettings* security = SecuritySettings::Get();
    if (!security) {
        result.status = ReadStatus::Unreadable;
        result.error = "no security settings to decrypt it with";
        return result;
    }
    auto json = SaveFileCodec::Decode(*content, security->savePassword, error);
    if (!json) {
        result.status = ReadStatus::Damaged;
        result.error = error;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.json = std::move(*json);
    return result;
}

bool SaveStore::Write(const std::string& folder, const std::string& typeName, const std::string& json,
                      bool encodeName) {
    // WriteAll returns one entry for each block on both of its paths, so index 0 exists.
    return WriteAll(folder, {{typeName, json}}, encodeName)[0];
}

std::vector<bool> SaveStore::WriteAll(const std::string& folder, const std::vector<BlockText>& blocks,
                                      bool encodeName) {
    const SecuritySettings* security = SecuritySettings::Get();
    if (!security) {
        for (const BlockText& block : blocks)
            platform::Log::Error("Save of " + block.typeName + " skipped: no security settings");
        return std::vector<bool>(blocks.size(), false);
    }
    std::vector<std::string> contents;
    std::vector<platform::FileSystem::FileWrite> files;
    // With room reserved for each block, no push_back moves a string from which an earlier entry
    // of files was built.
    contents.reserve(blocks.size());
    files.reserve(blocks.size());
    for (const BlockText& block : blocks) {
        contents.push_back(SaveFileCodec::Encode(block.json, security->savePassword));
        files.push_back({FilePath(folder, block.typeName, encodeName), contents.back()});
    }
    // The group has one outcome, copied to each block: if three blocks are written and the call
    // fails, all three are false and each is logged.
    const std::vector<bool> written(blocks.size(),
                                    platform::FileSystem::WriteFilesTogether(files, CommitPath(folder)));
    for (size_t i = 0; i < blocks.size(); ++i)
        if (!written[i])
            platform::Log::Error("Save of " + blocks[i].typeName + " to " + files[i].path.string() + " failed");
    return written;
}

void SaveStore::Recover(const std::string& folder, bool encodeName) {
    std::vector<std::string> names;
    for (const std::string& type : BlockTypes()) names.push_back(FileName(type, encodeName));
    platform::FileSystem::RecoverFiles(CommitPath(folder), names);
}

std::optional<std::string> SaveStore::MoveAside(const std::string& path) {
    const platform::DateTime now = platform::WallClock::Current()->UtcNow();
    char stamp[32];
    // Fields are zero-padded, so hour 9, minute 5 and second 7 end the stamp with T090507Z.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    auto moved = platform::FileSystem::MoveAside(path, stamp);
    if (!moved) return std::nullopt;
    return moved->string();
}

}  // namespace gatehold
