#pragma once
// The user-data store: one cached block per type, loaded from its save file on first use or made
// new, and written back every FrequencySaveDataTime minutes (the dirty ones), on pause (the dirty
// ones), on quit (all of them) and whenever a block saves itself.
//
// A block is never written over what it could not judge: when its file could not be read (no
// permission, an I/O error, a damaged file that cannot be moved aside) or a settings asset it
// prunes against did not load, the file is left as it is and the block is not written for the
// rest of the run (logged once). What went wrong is kept for the run to report.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/BaseUserData.h"
#include "framework/data/SaveStore.h"
#include "framework/boot/SingletonMono.h"
#include "platform/DateTime.h"

namespace gatehold {

class LocalData : public SingletonMono<LocalData> {
    GATEHOLD_TYPE(LocalData)
public:
    float FrequencySaveDataTime = 5;
    platform::DateTime LastSaveDataTime;
    // File names are the Base64 text of the block's type name; off, the type name itself.
    bool useEncodeFileName = true;

    // What this run's save files went through; kept after quit, until the engine resets.
    struct SaveProblems {
        // "<block>: <why>" for each block whose writes were refused.
        std::vector<std::string> notWritten;
        // "<block>: <what happened>" for each damaged file moved aside.
        std::vector<std::string> movedAside;
        int writes = 0;
        int failedWrites = 0;
    };
    static const SaveProblems& Problems();

    // The cached block of type T; none once the store is gone (after quit).
    template <class T>
    static T* Get() {
        LocalData* store = Ins();
        return store ? store->Load<T>() : nullptr;
    }
    // Writes the block's file now (at the close of the write together that is open); its
    // dirty flag is the caller's business.
    static void Save(BaseUserData* block);
    void ForceSave();

    // One change that touches several blocks (a claim and what it pays, a match's end, the
    // day's login) goes out in one write: while one of these is open, the blocks saved or loaded
    // are not written at once; when the outermost one closes, they go out together with every
    // other dirty block whose file lags behind it, so that a kill at any moment leaves the next
    // start all of the change or none of it.
    class WriteTogether {
    public:
        WriteTogether();
        ~WriteTogether();
        WriteTogether(const WriteTogether&) = delete;
        WriteTogether& operator=(const WriteTogether&) = delete;
    };

    // From now on `id` is not written in any run of which `with` is not: what `id` holds is only
    // right with what `with` holds (the day stamp of the stats with the day's login counted in
    // the quests). Applies at once when `with` is refused already.
    static void WriteOnlyWith(const std::string& id, const std::string& with);
    // Whether the block's writes are refused in this run.
    static bool Refused(const std::string& id);

    template <class T>
    T* Load() {
        const std::string id = T::kTypeName;
        if (BaseUserData* cached = Find(id)) return static_cast<T*>(cached);
        auto block = std::make_unique<T>();
        const ReadOutcome read = ReadInto(id, *block);
        if (!read.loaded) {
            block = std::make_unique<T>();
            block->OnInit();
        }
        T* raw = block.get();
        userDatas.emplace_back(id, std::move(block));
        FinishLoad(id, *raw, read);
        return raw;
    }

    BaseUserData* Find(const std::string& id) const;
    const std::vector<std::pair<std::string, std::unique_ptr<BaseUserData>>>& Blocks() const { return userDatas; }

    // False when the block was not written (refused this run, or the write failed).
    bool _Save(BaseUserData& block);
    void SaveAll(bool forced);
    static std::string EncodeString(const std::string& id);
    std::string Folder() const;

protected:
    void Init() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    struct ReadOutcome {
        bool loaded = false;
        // Why the block must not be written over its file; empty when it may be.
        std::string keepFile;
    };
    // Fills `block` from its save file. Not loaded when there is none or it could not be read:
    // a damaged file is moved aside and the block starts new; a file that cannot be read, or
    // cannot be moved, is kept and so must not be written over.
    ReadOutcome ReadInto(const std::string& id, BaseUserData& block);
    // Finishes what a kill left of the folder's writes (see SaveStore::Recover); once a run,
    // before the first block is read or written.
    void Recover();
    // Refuses the block's writes where its file or its assets say so, runs its OnLoad, and
    // writes it when the load changed it.
    void FinishLoad(const std::string& id, BaseUserData& block, const ReadOutcome& read);
    void RefuseWrites(const std::string& id, const std::string& why);
    // Writes the blocks' files together, in this order (the refused ones are left out); how
    // many were written.
    size_t SaveBlocks(const std::vector<BaseUserData*>& blocks);
    // Adds the block's file content as it would be written now; false (nothing added) for a
    // block that is not written.
    bool Serialize(BaseUserData& block, std::vector<SaveStore::BlockText>& out);
    size_t WriteTexts(std::vector<SaveStore::BlockText>& texts);
    std::string PathOf(const std::string& id) const;

    std::vector<std::pair<std::string, std::unique_ptr<BaseUserData>>> userDatas;
    // Blocks not written this run, with the reason.
    std::map<std::string, std::string> refused;
    // What each block's file was last written with, this run: a block whose file already holds
    // its content need not go out again with another block's load.
    std::map<std::string, std::string> lastWritten;
    bool recovered = false;
    // Open writes together, and the blocks saved meanwhile, in the order saved.
    int togetherDepth = 0;
    std::vector<BaseUserData*> savedTogether;
    // Block -> the blocks it is written only with.
    std::multimap<std::string, std::string> writtenOnlyWith;
    void CloseTogether();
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
