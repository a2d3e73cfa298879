/*
 * Keeps two kinds of filter, each in a list that is saved and in a map that finds a filter by key.
 * The map holds copies, so the add and remove methods change both sides, and an edit made directly
 * in a list reaches the map only through OnAfterDeserialize. Lookups read the map alone and leave
 * the list order untouched.
 */
#include "framework/items/ItemFilter.h"

#include <algorithm>
#include <stdexcept>

namespace gatehold {

void ItemFilter::AddStatFilter(const StatFilter& filter) {
    statFilters.push_back(filter);
    // Overwrites the copy under an existing name, while the list above keeps both entries.
    statFilterMap.insert_or_assign(filter.name, filter);
}

void ItemFilter::RemoveStatFilter(const std::string& name) {
    if (!statFilterMap.erase(name)) return;
    // The indexed filter is the last one added or read with that name.
    auto it = std::find_if(statFilters.rbegin(), statFilters.rend(), [&](const StatFilter& f) { return f.name == name; });
    // A reverse iterator's base() lies one element past the one it refers to, so it is advanced
    // first. For a match at index 1 of 3, it.base() is index 2 and std::next(it).base() is index
    // 1.
    if (it != statFilters.rend()) statFilters.erase(std::next(it).base());
}

bool ItemFilter::TryGetStatFilter(const std::string& name, StatFilter& filter) const {
    auto it = statFilterMap.find(name);
    if (it == statFilterMap.end()) return false;
    filter = it->second;
    return true;
}

// The reference points into the map: adding the same name again changes what it shows, and
// removing the name or rebuilding the map ends it.
const StatFilter& ItemFilter::GetStatFilter(const std::string& name) const {
    auto it = statFilterMap.find(name);
    if (it == statFilterMap.end()) throw std::out_of_range("ItemFilter: no stat filter named \"" + name + "\"");
    return it->second;
}

void ItemFilter::AddEnumFilter(const EnumFilter& filter) {
    enumFilters.push_back(filter);
    enumFilterMap.insert_or_assign(filter.enumDefinitionId, filter);
}

void ItemFilter::RemoveEnumFilter(int32_t enumDefinitionId) {
    if (!enumFilterMap.erase(enumDefinitionId)) return;
    auto it = std::find_if(enumFilters.rbegin(), enumFilters.rend(),
                           [&](const EnumFilter& f) { return f.enumDefinitionId == enumDefinitionId; });
    if (it != enumFilters.rend()) enumFilters.erase(std::next(it).base());
}

bool ItemFilter::TryGetEnumFilter(int32_t enumDefinitionId, EnumFilter& filter) const {
    auto it = enumFilterMap.find(enumDefinitionId);
    if (it == enumFilterMap.end()) return false;
    filter = it->second;
    return true;
}

const EnumFilter& ItemFilter::GetEnumFilter(int32_t enumDefinitionId) const {
    auto it = enumFilterMap.find(enumDefinitionId);
    if (it == enumFilterMap.end())
        throw std::out_of_range("ItemFilter: no enumeration filter for the id " + std::to_string(enumDefinitionId));
    return it->second;
}

void ItemFilter::OnAfterDeserialize() {
    // Cleared first so that keys no longer in the lists do not survive the rebuild.
    statFilterMap.clear();
    enumFilterMap.clear();
    for (const StatFilter& filter : statFilters) statFilterMap.insert_or_assign(filter.name, filter);
    for (const EnumFilter& filter : enumFilters) enumFilterMap.insert_or_assign(filter.enumDefinitionId, filter);
}

}  // namespace gatehold
