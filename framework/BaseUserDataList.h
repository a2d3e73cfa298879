#pragma once
// Base of a block that holds one user-side object per detail of the definitions, in a plain
// saved list, grouped at run time by a group detail that is not saved (the inventory: items by
// item kind). Every load keeps the list in step with the shipped definitions: objects whose
// detail or group is gone are dropped, details without an object get one, and the block is then
// marked dirty so that the store writes it at once.
//
// A missing group is no failure here: lookups by an unknown group answer with an empty list.
// None of the operations below marks the block dirty or notifies; the subclass does that where
// it changes objects.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/DataObject.h"
#include "framework/LocalData.h"
#include "platform/Log.h"

namespace gatehold {

template <class Block, class Data, class Detail, class GroupDetail>
class BaseUserDataList : public UserDataBlock<Block> {
    static_assert(std::derived_from<Data, DataObject<Detail>>, "the objects are DataObjects of the detail");

public:
    using DataList = std::vector<Data*>;

    BaseUserDataList() = default;
    // The indexes point at the objects this block owns.
    BaseUserDataList(const BaseUserDataList&) = delete;
    BaseUserDataList& operator=(const BaseUserDataList&) = delete;

    // Every object, in order of creation.
    const std::vector<std::unique_ptr<Data>>& Datas() const { return datas; }

    // The object of that detail id (the later one when a save held two); none when there is none.
    Data* Find(int32_t detailId) const {
        auto it = detailIdMap.find(detailId);
        return it == detailIdMap.end() ? nullptr : it->second;
    }
    bool Contains(int32_t detailId) const { return detailIdMap.count(detailId) > 0; }

    // A new list of the group's objects, in order; empty for no group.
    DataList FindByGroup(const GroupDetail* groupDetail) {
        if (!groupDetail) return {};
        return groupIdMap[groupDetail];
    }
    // The same for the first group detail bearing exactly that name; empty when none does.
    DataList FindByGroup(const std::string& groupName) { return FindByGroup(FindGroupDetailByName(groupName)); }

    // Takes every object of the group out of the block; the group's list is left empty.
    void RemoveByGroup(const GroupDetail* groupDetail) {
        if (!groupDetail) return;
        auto entry = groupIdMap.find(groupDetail);
        if (entry == groupIdMap.end()) return;
        const DataList members = std::move(entry->second);
        entry->second.clear();
        for (Data* data : members) {
            UnmapDetailId(*data);
            EraseOwned(*data);
        }
    }

    // Drops the objects whose detail or group is gone, indexes the rest in order, and gives
    // every detail without an object a new one, marking the block dirty for each.
    void OnLoad() override {
        detailIdMap.clear();
        groupIdMap.clear();
        // A hand-edited save may hold null entries; they carry nothing to keep.
        const auto empty = std::erase_if(datas, [](const std::unique_ptr<Data>& data) { return !data; });
        if (empty > 0)
            platform::Log::Warning(std::string(Block::kTypeName) + ": " + std::to_string(empty) +
                                   " empty entries in the save were dropped");
        std::erase_if(datas, [this](const std::unique_ptr<Data>& data) {
            return !GetDetail(data->DetailId()) || !data->Detail() || !GetGroupOfDetail(*data->Detail());
        });
        for (auto& data : datas) {
            const GroupDetail* group = GetGroupOfDetail(*data->Detail());
            if (!AllowAddDataInGroup(*group)) continue;
            groupIdMap[group].push_back(data.get());
            detailIdMap[data->DetailId()] = data.get();
        }
        for (const Detail* detail : Details()) {
            if (!detail || Contains(detail->id)) continue;
            // A detail without a group would be dropped again at the next load and made again
            // after it, at every start; a group kept out of the index would gain a new object at
            // every start. Neither gets one.
            const GroupDetail* group = GetGroupOfDetail(*detail);
            if (!group || !AllowAddDataInGroup(*group)) continue;
            Add(CreateNewData(*detail));
            this->dirty = true;
        }
    }

    template <class V>
    void Visit(V& v) {
        v("datas", datas);
    }

protected:
    // Whether objects of this group are indexed (and made when missing) at load.
    virtual bool AllowAddDataInGroup(const GroupDetail&) const { return true; }
    virtual std::unique_ptr<Data> CreateNewData(const Detail& detail) = 0;
    // The detail of an id; none when there is none.
    virtual const Detail* GetDetail(int32_t detailId) const = 0;
    // Every detail, in the order missing objects are made.
    virtual std::vector<const Detail*> Details() const = 0;
    virtual std::vector<const GroupDetail*> GroupDetails() const = 0;
    // The group detail of a detail; none when it has none.
    virtual const GroupDetail* GetGroupOfDetail(const Detail& detail) const = 0;

    // Appends the object and indexes it by detail id and by group (an object without a group
    // is indexed by detail id only, and goes at the next load). Returns it.
    virtual Data* Add(std::unique_ptr<Data> data) {
        Data* raw = data.get();
        datas.push_back(std::move(data));
        detailIdMap[raw->DetailId()] = raw;
        const Detail* detail = raw->Detail();
        if (const GroupDetail* group = detail ? GetGroupOfDetail(*detail) : nullptr) groupIdMap[group].push_back(raw);
        return raw;
    }

    // Takes the object out of the block and its indexes and hands it to the caller; none when
    // the block does not hold it.
    std::unique_ptr<Data> Remove(Data& data) {
        for (auto& [group, members] : groupIdMap) std::erase(members, &data);
        UnmapDetailId(data);
        return TakeOwned(data);
    }

    const GroupDetail* FindGroupDetailByName(const std::string& groupName) const {
        for (const GroupDetail* group : GroupDetails())
            if (group && group->name == groupName) return group;
        return nullptr;
    }

    std::vector<std::unique_ptr<Data>> datas;

private:
    // Only the object's own entry goes: a later object of the same detail keeps its place.
    void UnmapDetailId(const Data& data) {
        auto it = detailIdMap.find(data.DetailId());
        if (it != detailIdMap.end() && it->second == &data) detailIdMap.erase(it);
    }
    std::unique_ptr<Data> TakeOwned(const Data& data) {
        auto it = std::find_if(datas.begin(), datas.end(), [&](const std::unique_ptr<Data>& d) { return d.get() == &data; });
        if (it == datas.end()) return nullptr;
        std::unique_ptr<Data> taken = std::move(*it);
        datas.erase(it);
        return taken;
    }
    void EraseOwned(const Data& data) { TakeOwned(data); }

    // Not saved: rebuilt at every load.
    std::unordered_map<int32_t, Data*> detailIdMap;
    std::unordered_map<const GroupDetail*, DataList> groupIdMap;
};

}  // namespace gatehold
