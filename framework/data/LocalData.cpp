#include "framework/data/LocalData.h"

#include "framework/data/SaveStore.h"
#include "framework/data/SecuritySettings.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

namespace gatehold {

void LocalData::Init() { LastSaveDataTime = platform::WallClock::Current()->UtcNow(); }

std::string LocalData::EncodeString(const std::string& id) { return SaveStore::FileName(id); }

std::string LocalData::Folder() const { return platform::Application::PersistentDataPath(); }

BaseUserData* LocalData::Find(const std::string& id) const {
    for (auto& [name, block] : userDatas)
        if (name == id) return block.get();
    return nullptr;
}

bool LocalData::ReadInto(const std::string& id, BaseUserData& block) {
    // Without the settings no file can be read or written: the block lives in memory only, and
    // the player's files are left exactly as they are.
    if (!SecuritySettings::Get()) {
        platform::Log::Error("Save file of " + id + " not read: no security settings; the block is not kept");
        return false;
    }
    auto read = SaveStore::Read(Folder(), id);
    std::string error = read.error;
    if (read.status == SaveStore::ReadStatus::Missing) return false;
    if (read.status == SaveStore::ReadStatus::Ok) {
        auto parsed = platform::SaveJson::Parse(read.json);
        if (!parsed.value) {
            error = "its JSON does not parse: " + parsed.error.message;
        } else {
            try {
                block.FromSaveValue(*parsed.value);
                return true;
            } catch (const std::exception& e) {
                error = std::string("its content does not fit the block: ") + e.what();
            }
        }
    }
    // Keep the player's file, whatever is wrong with it, and let the game go on.
    const std::string path = SaveStore::FilePath(Folder(), id);
    auto moved = SaveStore::MoveAside(path);
    platform::Log::Error("Save file " + path + " of " + id + " cannot be read (" + error + "); " +
                         (moved ? "moved to " + *moved : std::string("it could not be moved aside")) +
                         "; the block starts new");
    return false;
}

void LocalData::Save(BaseUserData* block) {
    if (!block) return;
    if (LocalData* store = Ins()) store->_Save(*block);
}

void LocalData::_Save(BaseUserData& block) {
    if (Folder().empty()) {
        platform::Log::Error(std::string("Save of ") + block.BlockTypeName() + " skipped: no data folder");
        return;
    }
    SaveStore::Write(Folder(), block.BlockTypeName(), platform::SaveJson::Write(block.ToSaveValue()));
}

void LocalData::SaveAll(bool forced) {
    for (auto& [name, block] : userDatas)
        if (forced || block->dirty) _Save(*block);
}

void LocalData::ForceSave() {
    SaveAll(true);
    LastSaveDataTime = platform::WallClock::Current()->UtcNow();
}

void LocalData::LateUpdate() {
    const platform::DateTime now = platform::WallClock::Current()->UtcNow();
    if ((now - LastSaveDataTime).TotalMinutes() > FrequencySaveDataTime) {
        SaveAll(false);
        LastSaveDataTime = now;
    }
}

void LocalData::OnApplicationPause(bool paused) {
    if (!paused) return;
    for (auto& [name, block] : userDatas) block->OnPause();
    SaveAll(false);
    LastSaveDataTime = platform::WallClock::Current()->UtcNow();
}

void LocalData::OnApplicationQuit() {
    for (auto& [name, block] : userDatas) block->OnQuit();
    SaveAll(true);
}

}  // namespace gatehold
