#pragma once
// Base of a block that holds user-side objects made from definition records together with saved
// group objects (quests in quest groups with their refresh times, shop items in shops). Every
// load keeps both in step with the shipped definitions: objects whose detail or group detail is
// gone are dropped, groups whose group detail is gone are dropped, every group detail gets its
// group object, and the groups that fill themselves (AutoAddDetailInGroup) get an object for
// each of their details. While the definitions themselves are unavailable the load touches
// nothing. None of this marks the block dirty: what the load added reaches the
// save file with the block's next write.
//
// Unlike the list form, lookups fail on a group the block does not hold (NullReferenceError).
// None of the operations below marks the block dirty or notifies; the subclass does that where
// it changes objects.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/data/DataObject.h"
#include "framework/data/DataObjectStore.h"
#include "framework/data/GroupObject.h"
#include "framework/data/LocalData.h"
#include "framework/util/NullReferenceError.h"
#include "platform/Log.h"

namespace gatehold {

template <class Block, class Data, class DataDetail, class Group, class GroupDetail>
class BaseUserDataGroup : public UserDataBlock<Block>, public DataObjectStore<Block, Data> {
    using Store = DataObjectStore<Block, Data>;

    static_assert(std::derived_from<Data, DataObject<DataDetail>>, "the objects are DataObjects of the detail");
    static_assert(std::derived_from<Group, GroupObject<GroupDetail>>, "the groups are GroupObjects of the group detail");

public:
    using DataList = std::vector<Data*>;

    BaseUserDataGroup() = default;
    // The indexes point at the objects this block owns.
    BaseUserDataGroup(const BaseUserDataGroup&) = delete;
    BaseUserDataGroup& operator=(const BaseUserDataGroup&) = delete;

    using Store::Contains;
    using Store::Datas;
    using Store::Find;

    // A new list of the group's objects, in order. NullReferenceError "GroupDetail is null" when
    // the group detail is none or the block holds no group object for it.
    DataList FindByGroup(const GroupDetail* groupDetail) { return ListOf(groupDetail); }
    // The same by group id; "Group id does not exists" when the block holds no such group.
    DataList FindByGroup(int32_t groupId) {
        if (!groups.count(groupId)) throw NullReferenceError("Group id does not exists");
        return groupDataMap[groupId];
    }
    // The same for the first group detail bearing exactly that name; "Group " + name +
    // " does not exists" when none does.
    DataList FindByGroup(const std::string& groupName) {
        for (const GroupDetail* group : GroupDetails())
            if (group && group->name == groupName) return ListOf(group);
        throw NullReferenceError("Group " + groupName + " does not exists");
    }

    // The saved group object; std::out_of_range when there is none.
    Group& FindGroup(int32_t groupId) const { return *groups.at(groupId); }
    // A new list of every group object, by group id.
    std::vector<Group*> FindAllGroups() const {
        std::vector<Group*> all;
        all.reserve(groups.size());
        for (const auto& [groupId, group] : groups) all.push_back(group.get());
        return all;
    }

    // Takes every object of the group out of the block (they are destroyed); the group object
    // stays, with an empty list. "Group id does not exists" when the block holds no such group.
    void RemoveByGroup(int32_t groupId) {
        if (!groups.count(groupId)) throw NullReferenceError("Group id does not exists");
        DataList members = std::move(groupDataMap[groupId]);
        groupDataMap[groupId].clear();
        for (Data* data : members) {
            this->UnmapDetailId(*data);
            this->TakeOwned(*data);
        }
    }
    // RemoveByGroup, then the group object and its list; nothing when there is no such group.
    void RemoveGroup(int32_t groupId) {
        if (!groups.count(groupId)) return;
        RemoveByGroup(groupId);
        groups.erase(groupId);
        groupDataMap.erase(groupId);
    }

    void OnLoad() override {
        this->detailIdMap.clear();
        groupDataMap.clear();
        this->DropEmptyEntries();
        // Every object would look orphaned and be dropped; the store refuses to write the block
        // meanwhile, so its file keeps them.
        if (!this->MissingAssets().empty()) return;
        std::erase_if(this->datas, [this](const std::unique_ptr<Data>& data) {
            const DataDetail* detail = FindDetail(data->DetailId());
            return !detail || !FindGroupDetail(*detail);
        });
        std::erase_if(groups, [this](const auto& entry) {
            const auto& [groupId, group] = entry;
            if (group && group->GroupId() == groupId) return !FindGroupDetail(groupId);
            platform::Log::Warning(std::string(Block::kTypeName) + ": the saved group under the key " +
                                   std::to_string(groupId) + " is empty or names another group; it was dropped");
            return true;
        });
        for (auto& data : this->datas) {
            const GroupDetail* group = FindGroupDetail(*FindDetail(data->DetailId()));
            if (ListedInGroup(*data)) groupDataMap[group->id].push_back(data.get());
            this->detailIdMap[data->DetailId()] = data.get();
        }
        for (const GroupDetail* groupDetail : GroupDetails()) {
            if (!groupDetail) continue;
            GetOrCreate(*groupDetail);
            if (!AutoAddDetailInGroup(*groupDetail)) continue;
            for (const DataDetail* detail : DetailsByGroup(groupDetail->id)) {
                if (!detail || Contains(detail->id)) continue;
                // A detail listed under one group but belonging to another would fail Add, and
                // with it every load; its own group's pass is where it belongs.
                const GroupDetail* own = FindGroupDetail(*detail);
                if (!own || own->id != groupDetail->id) {
                    platform::Log::Warning(std::string(Block::kTypeName) + ": detail " + std::to_string(detail->id) +
                                           " is listed in group " + std::to_string(groupDetail->id) +
                                           " but does not belong to it; no object was made for it there");
                    continue;
                }
                Add(CreateNew(*detail));
            }
        }
    }

    template <class V>
    void Visit(V& v) {
        v("datas", this->datas);
        v("groups", groups);
    }

protected:
    // Whether the load makes the group's missing objects.
    virtual bool AutoAddDetailInGroup(const GroupDetail&) const { return true; }
    // Whether the load lists a saved object in its group. One left out stays saved and found by
    // its detail id, so the load makes no fresh object in its place.
    virtual bool ListedInGroup(const Data&) const { return true; }
    virtual std::unique_ptr<Data> CreateNew(const DataDetail& detail) = 0;
    // The detail of an id; none when there is none.
    virtual const DataDetail* FindDetail(int32_t detailId) const = 0;
    virtual std::vector<const DataDetail*> Details() const = 0;
    // The group's details, in the order its missing objects are made.
    virtual std::vector<const DataDetail*> DetailsByGroup(int32_t groupId) const = 0;
    virtual std::unique_ptr<Group> CreateNewGroup(const GroupDetail& groupDetail) = 0;
    // The group detail of a group id; none when there is none.
    virtual const GroupDetail* FindGroupDetail(int32_t groupId) const = 0;
    // The group detail a detail belongs to; none when it has none.
    virtual const GroupDetail* FindGroupDetail(const DataDetail& detail) const = 0;
    // Every group detail, in the order the load completes the groups.
    virtual std::vector<const GroupDetail*> GroupDetails() const = 0;

    // Appends the object and indexes it by detail id and in its group. The group is checked
    // first: an object whose group the block does not hold is refused whole with "GroupDetail
    // is null" (and destroyed), so no object is ever half indexed. Returns it.
    Data* Add(std::unique_ptr<Data> data) {
        const DataDetail* detail = data ? FindDetail(data->DetailId()) : nullptr;
        const GroupDetail* group = detail ? FindGroupDetail(*detail) : nullptr;
        if (!group || !groups.count(group->id)) throw NullReferenceError("GroupDetail is null");
        Data* raw = this->Append(std::move(data));
        groupDataMap[group->id].push_back(raw);
        return raw;
    }

    // Takes the object out of the block and its indexes and hands it to the caller; none when
    // the block does not hold it.
    std::unique_ptr<Data> Remove(Data& data) {
        for (auto& [groupId, members] : groupDataMap) std::erase(members, &data);
        this->UnmapDetailId(data);
        return this->TakeOwned(data);
    }

    // Takes the object out of its group's list only: it stays in the block, saved and found by
    // its detail id.
    void Unlist(const Data& data) {
        for (auto& [groupId, members] : groupDataMap) std::erase(members, &data);
    }

    // The group object of the detail's id, made and stored when missing.
    Group& GetOrCreate(const GroupDetail& groupDetail) {
        std::unique_ptr<Group>& slot = groups[groupDetail.id];
        if (!slot) slot = CreateNewGroup(groupDetail);
        return *slot;
    }

    std::map<int32_t, std::unique_ptr<Group>> groups;

private:
    DataList ListOf(const GroupDetail* groupDetail) {
        if (!groupDetail || !groups.count(groupDetail->id)) throw NullReferenceError("GroupDetail is null");
        return groupDataMap[groupDetail->id];
    }

    // Not saved: rebuilt at every load.
    std::map<int32_t, DataList> groupDataMap;
};

}  // namespace gatehold
