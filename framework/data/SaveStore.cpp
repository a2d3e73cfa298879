#include "framework/data/SaveStore.h"

#include <filesystem>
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

std::string SaveStore::FileName(const std::string& typeName) { return SaveFileCodec::EncodeFileName(typeName); }

std::string SaveStore::FilePath(const std::string& folder, const std::string& typeName) {
    return folder + "/" + FileName(typeName);
}

SaveStore::ReadResult SaveStore::Read(const std::string& folder, const std::string& typeName) {
    ReadResult result;
    const std::string path = FilePath(folder, typeName);
    if (!std::filesystem::exists(path)) return result;
    auto content = platform::FileSystem::ReadFile(path);
    if (!content) {
        result.status = ReadStatus::Unreadable;
        result.error = "cannot be read from disk";
        return result;
    }
    const SecuritySettings* security = SecuritySettings::Get();
    if (!security) {
        result.status = ReadStatus::Unreadable;
        result.error = "no security settings to decrypt it with";
        return result;
    }
    std::string error;
    auto json = SaveFileCodec::Decode(*content, security->savePassword, error);
    if (!json) {
        result.status = ReadStatus::Unreadable;
        result.error = error;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.json = std::move(*json);
    return result;
}

bool SaveStore::Write(const std::string& folder, const std::string& typeName, const std::string& json) {
    const SecuritySettings* security = SecuritySettings::Get();
    if (!security) {
        platform::Log::Error("Save of " + typeName + " skipped: no security settings");
        return false;
    }
    const std::string path = FilePath(folder, typeName);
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
    std::string target = path + ".corrupt-" + stamp;
    for (int n = 1; std::filesystem::exists(target); ++n) target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) return std::nullopt;
    return target;
}

}  // namespace gatehold
