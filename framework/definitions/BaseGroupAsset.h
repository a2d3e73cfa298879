#pragma once
// A settings asset of records in groups (achievements, quests, shop items, store packages) that
// answers which records belong to a group without a search.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/definitions/BaseData.h"
#include "framework/boot/SingletonScriptObject.h"
#include "platform/Log.h"

namespace gatehold {

// T is the concrete asset, Data the record class and Group the group class (both BaseData; a
// group's id is its group id). Pointers and lists handed out stay valid while the asset is not
// edited (the authoring operations move the records); during play it never is.
template <class T, class Data, class Group>
class BaseGroupAsset : public SingletonScriptObject<T> {
public:
    using DataList = std::vector<const Data*>;

    std::vector<Data> datas;
    std::vector<Group> groups;

    // The group id of a record: its group field.
    virtual int32_t GetGroupId(const Data& data) const = 0;

    // Indexes the records by group: each listed group, in order, takes the records with its id
    // that no earlier group took; records of no listed group are in `datas` only. Logs every
    // problem Validate finds. A concrete asset that adds its own set-up calls this first.
    virtual void Init() {
        groupMap_.clear();
        Reindex();
        for (const std::string& problem : Validate()) platform::Log::Error(problem);
    }

    // One line per problem: file, record (list, position, id and name) and field. A concrete
    // asset adds its own checks and calls this first.
    virtual std::vector<std::string> Validate() const {
        std::vector<std::string> problems;
        const std::string file = SingletonScriptObject<T>::ResourcePath() + ".json";
        auto at = [&](const char* list, size_t index, const BaseData& record) {
            return file + ": " + list + "[" + std::to_string(index) + "] (id " + std::to_string(record.id) + ", \"" +
                   record.name + "\")";
        };
        std::set<int32_t> groupIds;
        for (size_t i = 0; i < groups.size(); ++i)
            if (!groupIds.insert(groups[i].id).second)
                problems.push_back(at("groups", i, groups[i]) +
                                   ".id: already used by an earlier group, which takes all its records");
        std::set<int32_t> ids;
        for (size_t i = 0; i < datas.size(); ++i) {
            if (!ids.insert(datas[i].id).second)
                problems.push_back(at("datas", i, datas[i]) + ".id: already used by an earlier record");
            const int32_t groupId = GetGroupId(datas[i]);
            if (!groupIds.count(groupId))
                problems.push_back(at("datas", i, datas[i]) + ": no group has the id " + std::to_string(groupId));
        }
        return problems;
    }

    // New lists.
    std::vector<const Data*> Datas() const { return Pointers(datas); }
    std::vector<const Group*> Groups() const { return Pointers(groups); }

    // The first record (group) with that id; none when there is none.
    const Data* Find(int32_t id) const { return First(datas, id); }
    const Group* FindGroup(int32_t groupId) const { return First(groups, groupId); }

    // A new list of the group's records; empty when there are none (an empty index entry is
    // made for the id).
    DataList FindByGroup(int32_t groupId) const { return groupMap_[groupId]; }
    // The group's index list itself, created empty when missing.
    DataList& GetOrCreate(int32_t groupId) { return groupMap_[groupId]; }

    // Authoring. Add appends the record to `datas` and to its group's index list; a record whose
    // group is not listed is refused whole (false, logged), so no record is ever half indexed.
    bool Add(const Data& data) {
        const int32_t groupId = GetGroupId(data);
        if (!FindGroup(groupId)) {
            platform::Log::Error(SingletonScriptObject<T>::ResourcePath() + ": record (id " + std::to_string(data.id) +
                                 ", \"" + data.name + "\") not added: no group has the id " + std::to_string(groupId));
            return false;
        }
        datas.push_back(data);
        Reindex();
        return true;
    }
    // Removes that record (the same object, an element of `datas`); a record equal to a stored
    // one but not the same object removes nothing.
    void Remove(const Data& data) {
        auto it = std::find_if(datas.begin(), datas.end(), [&](const Data& d) { return &d == &data; });
        if (it == datas.end()) return;
        datas.erase(it);
        Reindex();
    }
    // Appends the group; the index then holds as Init would build it.
    void AddGroup(const Group& group) {
        groups.push_back(group);
        Reindex();
    }
    // Removes the group's indexed records, the first group with that id and the index entry.
    void RemoveGroup(int32_t groupId) {
        auto entry = groupMap_.find(groupId);
        if (entry != groupMap_.end()) {
            const DataList members = entry->second;
            std::erase_if(datas, [&](const Data& d) { return std::find(members.begin(), members.end(), &d) != members.end(); });
            groupMap_.erase(entry);
        }
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.id == groupId; });
        if (group != groups.end()) groups.erase(group);
        Reindex();
        groupMap_.erase(groupId);
    }

    template <class V>
    void Visit(V& v) {
        v("datas", datas);
        v("groups", groups);
    }

private:
    template <class R>
    static std::vector<const R*> Pointers(const std::vector<R>& list) {
        std::vector<const R*> result;
        result.reserve(list.size());
        for (const R& r : list) result.push_back(&r);
        return result;
    }
    template <class R>
    static const R* First(const std::vector<R>& list, int32_t id) {
        for (const R& r : list)
            if (r.id == id) return &r;
        return nullptr;
    }

    // Refills the index from `datas` (whose elements may have moved), keeping every entry made
    // so far, so that references from GetOrCreate stay valid.
    void Reindex() {
        for (auto& [groupId, list] : groupMap_) list.clear();
        std::vector<bool> taken(datas.size(), false);
        for (const Group& group : groups) {
            DataList& list = groupMap_[group.id];
            for (size_t i = 0; i < datas.size(); ++i) {
                if (taken[i] || GetGroupId(datas[i]) != group.id) continue;
                list.push_back(&datas[i]);
                taken[i] = true;
            }
        }
    }

    // Not saved: group id -> its records, in `datas` order. Lookups may add an empty entry for
    // an id, which changes nothing a caller can see.
    mutable std::map<int32_t, DataList> groupMap_;
};

}  // namespace gatehold
