#pragma once
// Conditions on the stats and enumeration values of items (authoring view of item lists).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/definitions/BaseData.h"
#include "framework/definitions/EnumFilter.h"
#include "framework/values/StatFilter.h"

namespace gatehold {

class ItemDetail;

class ItemFilter {
public:
    std::vector<StatFilter> statFilters;
    std::vector<EnumFilter> enumFilters;
    // Not saved: the filters by key, the later of two with one key winning; rebuilt after a read.
    std::map<std::string, StatFilter> statFilterMap;
    std::map<int32_t, EnumFilter> enumFilterMap;
    // The spelling is the saved member's.
    int32_t itemDefininitionId = -1;
    bool show = false;
    // Not saved: authoring view state.
    std::vector<const ItemDetail*> filteredItems;

    std::vector<StatFilter> StatFilters() const { return statFilters; }
    std::vector<EnumFilter> EnumFilters() const { return enumFilters; }

    // Appends, and indexes it in place of an indexed filter with the same key.
    void AddStatFilter(const StatFilter& filter);
    // When the key is indexed: drops the index entry and the indexed filter from the list.
    void RemoveStatFilter(const std::string& name);
    bool TryGetStatFilter(const std::string& name, StatFilter& filter) const;
    // std::out_of_range when the key is not indexed.
    const StatFilter& GetStatFilter(const std::string& name) const;

    void AddEnumFilter(const EnumFilter& filter);
    void RemoveEnumFilter(int32_t enumDefinitionId);
    bool TryGetEnumFilter(int32_t enumDefinitionId, EnumFilter& filter) const;
    const EnumFilter& GetEnumFilter(int32_t enumDefinitionId) const;

    // Nothing to do before a write.
    void OnBeforeSerialize() {}
    // Fills both indexes from the lists, in order.
    void OnAfterDeserialize();

    template <class V>
    void Visit(V& v) {
        if constexpr (kIsRecordWriter<V>) OnBeforeSerialize();
        v("statFilters", statFilters);
        v("enumFilters", enumFilters);
        v("itemDefininitionId", itemDefininitionId);
        v("show", show);
        if constexpr (kIsRecordReader<V>) OnAfterDeserialize();
    }
};

}  // namespace gatehold
