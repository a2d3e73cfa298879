#pragma once
// The objects a user-data block owns, in order of creation, with their index by detail id: the
// part that the listed and the grouped blocks share.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"

namespace gatehold {

template <class Block, class Data>
class DataObjectStore {
public:
    // Every object, in order of creation.
    const std::vector<std::unique_ptr<Data>>& Datas() const { return datas; }

    // The object of that detail id (the later one when a save held two); none when there is none.
    Data* Find(int32_t detailId) const {
        auto it = detailIdMap.find(detailId);
        return it == detailIdMap.end() ? nullptr : it->second;
    }
    bool Contains(int32_t detailId) const { return detailIdMap.count(detailId) > 0; }

protected:
    // A hand-edited save may hold null entries; they carry nothing to keep.
    void DropEmptyEntries() {
        const auto empty = std::erase_if(datas, [](const std::unique_ptr<Data>& data) { return !data; });
        if (empty > 0)
            platform::Log::Warning(std::string(Block::kTypeName) + ": " + std::to_string(empty) +
                                   " empty entries in the save were dropped");
    }
    void MapDetailId(Data& data) { detailIdMap[data.DetailId()] = &data; }
    // Only the object's own entry goes: a later object of the same detail keeps its place.
    void UnmapDetailId(const Data& data) {
        auto it = detailIdMap.find(data.DetailId());
        if (it != detailIdMap.end() && it->second == &data) detailIdMap.erase(it);
    }
    Data* Append(std::unique_ptr<Data> data) {
        Data* raw = data.get();
        datas.push_back(std::move(data));
        MapDetailId(*raw);
        return raw;
    }
    std::unique_ptr<Data> TakeOwned(const Data& data) {
        auto it = std::find_if(datas.begin(), datas.end(), [&](const std::unique_ptr<Data>& d) { return d.get() == &data; });
        if (it == datas.end()) return nullptr;
        std::unique_ptr<Data> taken = std::move(*it);
        datas.erase(it);
        return taken;
    }

    std::vector<std::unique_ptr<Data>> datas;
    // Not saved: rebuilt at every load.
    std::unordered_map<int32_t, Data*> detailIdMap;
};

}  // namespace gatehold
