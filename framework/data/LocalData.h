#pragma once
// The user-data store: one cached block per type, loaded from its save file on first use or made
// new, and written back every FrequencySaveDataTime minutes (the dirty ones), on pause (the dirty
// ones), on quit (all of them) and whenever a block saves itself.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/BaseUserData.h"
#include "framework/boot/SingletonMono.h"
#include "platform/DateTime.h"

namespace gatehold {

class LocalData : public SingletonMono<LocalData> {
    GATEHOLD_TYPE(LocalData)
public:
    float FrequencySaveDataTime = 5;
    platform::DateTime LastSaveDataTime;
    bool useEncodeFileName = true;

    // The cached block of type T; none once the store is gone (after quit).
    template <class T>
    static T* Get() {
        LocalData* store = Ins();
        return store ? store->Load<T>() : nullptr;
    }
    // Writes the block's file now; its dirty flag is the caller's business.
    static void Save(BaseUserData* block);
    void ForceSave();

    template <class T>
    T* Load() {
        const std::string id = T::kTypeName;
        if (BaseUserData* cached = Find(id)) return static_cast<T*>(cached);
        auto block = std::make_unique<T>();
        const bool loaded = ReadInto(id, *block);
        if (!loaded) {
            block = std::make_unique<T>();
            block->OnInit();
        }
        T* raw = block.get();
        userDatas.emplace_back(id, std::move(block));
        raw->OnLoad();
        if (raw->dirty) _Save(*raw);
        return raw;
    }

    BaseUserData* Find(const std::string& id) const;
    const std::vector<std::pair<std::string, std::unique_ptr<BaseUserData>>>& Blocks() const { return userDatas; }

    void _Save(BaseUserData& block);
    void SaveAll(bool forced);
    static std::string EncodeString(const std::string& id);
    std::string Folder() const;

protected:
    void Init() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Fills `block` from its save file; false when there is none or it could not be read (an
    // unreadable file is moved aside and the block starts new).
    bool ReadInto(const std::string& id, BaseUserData& block);

    std::vector<std::pair<std::string, std::unique_ptr<BaseUserData>>> userDatas;
};

// The base of a concrete block: `Ins` is the store's block of this type.
template <class T>
class UserDataBlock : public BaseUserData {
public:
    static T* Ins() { return LocalData::Get<T>(); }
    const char* BlockTypeName() const override { return T::kTypeName; }
    platform::SaveJson::Value ToSaveValue() const override;
    void FromSaveValue(const platform::SaveJson::Value& value) override;
};

}  // namespace gatehold

#include "framework/data/SaveSerializer.h"

namespace gatehold {

template <class T>
platform::SaveJson::Value UserDataBlock<T>::ToSaveValue() const {
    return ToSaveTop(static_cast<const T&>(*this), T::kTypeName);
}

template <class T>
void UserDataBlock<T>::FromSaveValue(const platform::SaveJson::Value& value) {
    FromSaveTop(value, static_cast<T&>(*this), T::kTypeName);
}

}  // namespace gatehold
