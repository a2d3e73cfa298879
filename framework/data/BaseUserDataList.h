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

#include "framework/data/DataObject.h"
#include "framework/data/DataObjectStore.h"
#include "framework/data/LocalData.h"
#include "platform/Log.h"

namespace gatehold {

template <class Block, class Data, class Detail, class GroupDetail>
class BaseUserDataList : public UserDataBlock<Block>, public DataObjectStore<Block, Data> {
    using Store = DataObjectStore<Block, Data>;

    static_assert(std::derived_from<Data, DataObject<Detail>>, "the objects are DataObjects of the detail");

public:
    using DataList = std::vector<Data*>;

    BaseUserDataList() = default;
    // The indexes point at the objects this block owns.
    BaseUserDataList(const BaseUserDataList&) = delete;
    BaseUserDataList& operator=(const BaseUserDataList&) = delete;

    using Store::Contains;
    using Store::Datas;
    using Store::Find;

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
            this->UnmapDetailId(*data);
            EraseOwned(*data);
        }
    }

    // Indexes in order the objects whose detail and group exist, keeps the others unindexed
    // (logged), and gives every detail without an object a new one, marking the block dirty for
    // each. With the definitions unavailable nothing is indexed or made.
    void OnLoad() override {
        this->detailIdMap.clear();
        groupIdMap.clear();
        this->DropEmptyEntries();
        // Every object would look orphaned; the store refuses to write the block meanwhile.
        if (!this->MissingAssets().empty()) return;
        for (auto& data : this->datas) {
            const GroupDetail* group =
                GetDetail(data->DetailId()) && data->Detail() ? GetGroupOfDetail(*data->Detail()) : nullptr;
            if (!group) {
                platform::Log::Warning(std::string(Block::kTypeName) + ": the saved object of detail " +
                                       std::to_string(data->DetailId()) +
                                       " has no definition or group; it is kept in the file but left out of the game");
                continue;
            }
            if (!AllowAddDataInGroup(*group)) continue;
            groupIdMap[group].push_back(data.get());
            this->detailIdMap[data->DetailId()] = data.get();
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
        v("datas", this->datas);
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
        Data* raw = this->Append(std::move(data));
        const Detail* detail = raw->Detail();
        if (const GroupDetail* group = detail ? GetGroupOfDetail(*detail) : nullptr) groupIdMap[group].push_back(raw);
        return raw;
    }

    // Takes the object out of the block and its indexes and hands it to the caller; none when
    // the block does not hold it.
    std::unique_ptr<Data> Remove(Data& data) {
        for (auto& [group, members] : groupIdMap) std::erase(members, &data);
        this->UnmapDetailId(data);
        return this->TakeOwned(data);
    }

    const GroupDetail* FindGroupDetailByName(const std::string& groupName) const {
        for (const GroupDetail* group : GroupDetails())
            if (group && group->name == groupName) return group;
        return nullptr;
    }


private:
    void EraseOwned(const Data& data) { this->TakeOwned(data); }

    // Not saved: rebuilt at every load.
    std::unordered_map<const GroupDetail*, DataList> groupIdMap;
};

}  // namespace gatehold
