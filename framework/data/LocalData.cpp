#include "framework/data/LocalData.h"

#include <algorithm>

#include "framework/data/SaveStore.h"
#include "framework/data/SecuritySettings.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "platform/engine/EngineScopedState.h"

namespace gatehold {

void LocalData::Init() { LastSaveDataTime = platform::WallClock::Current()->UtcNow(); }

namespace {
struct ProblemsState {
    LocalData::SaveProblems problems;
};
LocalData::SaveProblems& MutableProblems() { return platform::EngineScopedState<ProblemsState>().problems; }
}  // namespace

const LocalData::SaveProblems& LocalData::Problems() { return MutableProblems(); }

std::string LocalData::EncodeString(const std::string& id) { return SaveStore::FileName(id); }

std::string LocalData::Folder() const { return platform::Application::PersistentDataPath(); }

BaseUserData* LocalData::Find(const std::string& id) const {
    for (auto& [name, block] : userDatas)
        if (name == id) return block.get();
    return nullptr;
}

void LocalData::Recover() {
    if (recovered) return;
    const std::string folder = Folder();
    if (folder.empty()) return;
    recovered = true;
    SaveStore::Recover(folder, useEncodeFileName);
}

LocalData::ReadOutcome LocalData::ReadInto(const std::string& id, BaseUserData& block) {
    Recover();
    // Without the settings no file can be read or written: the block lives in memory only, and
    // the player's files are left exactly as they are.
    if (!SecuritySettings::Get()) return {false, "no security settings to read or write its save file with"};
    auto read = SaveStore::Read(Folder(), id, useEncodeFileName);
    std::string error = read.error;
    const std::string path = PathOf(id);
    switch (read.status) {
        case SaveStore::ReadStatus::Missing: return {};
        case SaveStore::ReadStatus::Unreadable:
            // Nothing is known about what it holds: it is not corruption, and not ours to move.
            return {false, "its save file " + path + " " + error + "; it is left in place"};
        case SaveStore::ReadStatus::Damaged: break;
        case SaveStore::ReadStatus::Ok: {
            auto parsed = platform::SaveJson::Parse(read.json);
            if (!parsed.value) {
                error = "its JSON does not parse: " + parsed.error.message;
                break;
            }
            try {
                block.FromSaveValue(*parsed.value);
                return {true, ""};
            } catch (const std::exception& e) {
                error = std::string("its content does not fit the block: ") + e.what();
            }
            break;
        }
    }
    // Keep the player's file, whatever is wrong with it, and let the game go on.
    auto moved = SaveStore::MoveAside(path);
    if (!moved) return {false, "its save file " + path + " cannot be read (" + error + ") and could not be moved aside"};
    const std::string what = "save file " + path + " cannot be read (" + error + "); moved to " + *moved;
    platform::Log::Error("Save file of " + id + ": " + what + "; the block starts new");
    MutableProblems().movedAside.push_back(id + ": " + what);
    return {};
}

void LocalData::FinishLoad(const std::string& id, BaseUserData& block, const ReadOutcome& read) {
    if (!read.keepFile.empty()) RefuseWrites(id, read.keepFile);
    if (const auto missing = block.MissingAssets(); !missing.empty()) {
        std::string names;
        for (const auto& name : missing) names += (names.empty() ? "" : ", ") + name;
        RefuseWrites(id, "the settings asset" + std::string(missing.size() > 1 ? "s " : " ") + names +
                             " did not load, so its saved objects cannot be told from orphans; its save file is "
                             "kept as it is");
    }
    block.OnLoad();
    // The write together that is open takes it with the rest of its change.
    if (!block.dirty || togetherDepth > 0) return;
    // What one change touched together goes out together, the blocks it changed on the way
    // first: a new player's starting cards reach the inventory's file before the decks that
    // name them reach theirs, so a run killed in between never leaves decks of unowned cards.
    // A dirty block whose file already holds what it would write stays as it is: dirty stays
    // set until a block saves itself, and rewriting every such block at each load made a new
    // player's boot write its blocks again and again.
    std::vector<SaveStore::BlockText> texts;
    for (auto& [name, other] : userDatas) {
        if (other.get() == &block || !other->dirty || !Serialize(*other, texts)) continue;
        if (auto last = lastWritten.find(texts.back().typeName); last != lastWritten.end() && last->second == texts.back().json)
            texts.pop_back();
    }
    Serialize(block, texts);
    WriteTexts(texts);
}

void LocalData::RefuseWrites(const std::string& id, const std::string& why) {
    if (!refused.emplace(id, why).second) return;
    platform::Log::Error(id + " is not saved in this run: " + why);
    MutableProblems().notWritten.push_back(id + ": " + why);
    for (const auto& [tied, with] : writtenOnlyWith)
        if (with == id) RefuseWrites(tied, "it is written only with " + id + ", which is not saved in this run");
}

void LocalData::WriteOnlyWith(const std::string& id, const std::string& with) {
    LocalData* store = Ins();
    if (!store) return;
    for (auto [it, end] = store->writtenOnlyWith.equal_range(id); it != end; ++it)
        if (it->second == with) return;
    store->writtenOnlyWith.emplace(id, with);
    if (store->refused.count(with)) store->RefuseWrites(id, "it is written only with " + with + ", which is not saved in this run");
}

bool LocalData::Refused(const std::string& id) {
    const LocalData* store = Ins();
    return store && store->refused.count(id) > 0;
}

LocalData::WriteTogether::WriteTogether() {
    if (LocalData* store = Ins()) ++store->togetherDepth;
}

LocalData::WriteTogether::~WriteTogether() {
    LocalData* store = LocalData::Exists() ? Ins() : nullptr;
    if (store && store->togetherDepth > 0 && --store->togetherDepth == 0) store->CloseTogether();
}

void LocalData::CloseTogether() {
    std::vector<BaseUserData*> saved = std::move(savedTogether);
    savedTogether.clear();
    std::vector<SaveStore::BlockText> texts;
    for (auto& [name, block] : userDatas) {
        const bool wasSaved = std::find(saved.begin(), saved.end(), block.get()) != saved.end();
        if (!wasSaved && !block->dirty) continue;
        if (!Serialize(*block, texts)) continue;
        // A block only dirty need not go out again when its file holds it already.
        if (auto last = lastWritten.find(texts.back().typeName);
            !wasSaved && last != lastWritten.end() && last->second == texts.back().json)
            texts.pop_back();
    }
    const size_t count = texts.size();
    if (count == 0 || WriteTexts(texts) != count) return;
    for (BaseUserData* block : saved) block->dirty = false;
}

std::string LocalData::PathOf(const std::string& id) const {
    return SaveStore::FilePath(Folder(), id, useEncodeFileName);
}

void LocalData::Save(BaseUserData* block) {
    if (!block) return;
    if (LocalData* store = Ins()) store->_Save(*block);
}

bool LocalData::_Save(BaseUserData& block) {
    if (togetherDepth == 0) return SaveBlocks({&block}) == 1;
    // Dirty until the change it belongs to is written.
    block.dirty = true;
    if (std::find(savedTogether.begin(), savedTogether.end(), &block) == savedTogether.end()) savedTogether.push_back(&block);
    return !refused.count(block.BlockTypeName());
}

bool LocalData::Serialize(BaseUserData& block, std::vector<SaveStore::BlockText>& out) {
    std::string id = block.BlockTypeName();
    if (refused.count(id)) return false;
    if (Folder().empty()) {
        platform::Log::Error("Save of " + id + " skipped: no data folder");
        ++MutableProblems().failedWrites;
        return false;
    }
    out.push_back({std::move(id), platform::SaveJson::Write(block.ToSaveValue())});
    return true;
}

size_t LocalData::SaveBlocks(const std::vector<BaseUserData*>& blocks) {
    std::vector<SaveStore::BlockText> texts;
    for (BaseUserData* block : blocks) Serialize(*block, texts);
    return WriteTexts(texts);
}

size_t LocalData::WriteTexts(std::vector<SaveStore::BlockText>& texts) {
    if (texts.empty()) return 0;
    Recover();
    SaveProblems& problems = MutableProblems();
    size_t written = 0;
    const std::vector<bool> ok = SaveStore::WriteAll(Folder(), texts, useEncodeFileName);
    for (size_t i = 0; i < texts.size(); ++i) {
        if (ok[i]) {
            ++written;
            lastWritten[texts[i].typeName] = std::move(texts[i].json);
        } else {
            ++problems.failedWrites;
            // What is on disk is no longer known for sure.
            lastWritten.erase(texts[i].typeName);
        }
    }
    problems.writes += static_cast<int>(written);
    return written;
}

void LocalData::SaveAll(bool forced) {
    std::vector<BaseUserData*> blocks;
    for (auto& [name, block] : userDatas)
        if (forced || block->dirty) blocks.push_back(block.get());
    SaveBlocks(blocks);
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
