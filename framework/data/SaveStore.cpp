#include "framework/data/SaveStore.h"

#include <cstdio>
#include <vector>

#include "framework/data/SaveFileCodec.h"
#include "framework/data/SecuritySettings.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

namespace gatehold {

const std::vector<std::string>& SaveStore::BlockTypes() {
    static const std::vector<std::string> types = {"BasicUserData", "UserData",  "UserCurrency",    "UserTimer",
                                                   "UserInventory", "UserQuest", "UserShop",        "UserStore",
                                                   "UserAchievement", "UserSaveData"};
    return types;
}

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
        if (error.empty()) return result;
        result.status = ReadStatus::Unreadable;
        result.error = "cannot be read from disk: " + error;
        return result;
    }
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
    const SecuritySettings* security = SecuritySettings::Get();
    if (!security) {
        platform::Log::Error("Save of " + typeName + " skipped: no security settings");
        return false;
    }
    const std::string path = FilePath(folder, typeName, encodeName);
    if (!platform::FileSystem::WriteFileAtomic(path, SaveFileCodec::Encode(json, security->savePassword))) {
        platform::Log::Error("Save of " + typeName + " to " + path + " failed");
        return false;
    }
    return true;
}

std::optional<std::string> SaveStore::MoveAside(const std::string& path) {
    const platform::DateTime now = platform::WallClock::Current()->UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    auto moved = platform::FileSystem::MoveAside(path, stamp);
    if (!moved) return std::nullopt;
    return moved->string();
}

}  // namespace gatehold
