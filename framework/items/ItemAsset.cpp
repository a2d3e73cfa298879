/*
 * Holds the item details and an index of them by kind, and checks both against the root
 * definitions. The index lists hold pointers to elements of items, so whatever adds, removes or
 * reorders details must end in Reindex, as the editing methods here do. Init drops details without
 * a kind, builds the index and logs what Validate finds; lookups by kind then go through ListOf,
 * which creates a missing list on demand. Definition ids are the keys, and definitionOrder_
 * remembers which kind was indexed first.
 */
#include "framework/items/ItemAsset.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "framework/definitions/AssetCheck.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "platform/Log.h"

namespace gatehold {
namespace {

const char* TypeText(StatValueType type) { return type == StatValueType::Float ? "Float" : "Int"; }
const char* Kind(StatValueType type) { return type == StatValueType::Float ? "a Float" : "an Int"; }
std::string Kind(AttributeType type) { return std::string("a ") + ToString(type); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A float stat feeds the formulas of class and level: NaN or an infinity spreads through every
// value made from it, and a huge one overflows them. The shipped stats stay below 100.
constexpr float kMaxFloatStat = 1e6f;
bool SaneFloat(float value) { return std::isfinite(value) && std::fabs(value) <= kMaxFloatStat; }

}  // namespace

void ItemAsset::Init() {
    AssetCheck check(ResourcePath() + ".json");
    // The entries themselves go, not just their contents, so the order of kinds starts afresh from
    // the order of items.
    definitionMap_.clear();
    definitionOrder_.clear();
    std::vector<ItemDetail> kept;
    kept.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].Definition()) {
            // The record is described before anything is moved out of it, and i is its position
            // before the drop.
            check.Add(AssetCheck::Record("items", i, items[i]), "definitionId",
                      "no item definition has the id " + std::to_string(items[i].definitionId) +
                          "; the item is dropped");
            continue;
        }
        kept.push_back(std::move(items[i]));
    }
    items = std::move(kept);
    // Has to follow the assignment above, because the index must point at the elements now held by
    // items.
    Reindex();
    // Stored before Validate runs: the dropped details are no longer in items, so a later check
    // could not find these problems again.
    loadProblems_ = check.Take();
    for (const std::string& problem : Validate()) platform::Log::Error(problem);
}

std::vector<std::string> ItemAsset::Validate() const {
    AssetCheck check(ResourcePath() + ".json");
    check.Lines() = loadProblems_;
    check.Unique("", "items", items, false);
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemDetail& item = items[i];
        const std::string record = AssetCheck::Record("items", i, item);
        const ItemDefinition* definition = item.Definition();
        // Init drops such details, but items is public and may have changed since. Without a kind
        // there are no columns to compare with, so the remaining checks are skipped.
        if (!definition) {
            check.Add(record, "definitionId", "no item definition has the id " + std::to_string(item.definitionId));
            continue;
        }
        // At most one line per column: missing, then wrong type, then out of range. The range is
        // tested only once the type is known to be Float, so an Int is never measured against it;
        // a Float of 1e6 passes and one of 2e6 is reported.
        for (const StatDefinition& column : definition->stats) {
            const StatDetail* value = item.Stat(column.name);
            if (!value)
                check.Add(record, "stats", "no value for the stat " + Quoted(column.name));
            else if (value->value.type() != column.type)
                check.Add(record, "stats", std::string("the stat ") + Quoted(column.name) + " holds " +
                                               Kind(value->value.type()) + " value but is of type " +
                                               TypeText(column.type));
            else if (column.type == StatValueType::Float && !SaneFloat(value->value.ToFloat()))
                check.Add(record, "stats", std::string("the stat ") + Quoted(column.name) + " is " +
                                               value->value.ToString() + ", outside -1e6 to 1e6: every value worked out from it would be " +
                                               "as broken");
        }
        for (const AttributeDefinition& column : definition->attributes) {
            const AttributeDetail* value = item.Attr(column.name);
            if (!value)
                check.Add(record, "attributes", "no value for the attribute " + Quoted(column.name));
            else if (value->value.type != column.type)
                check.Add(record, "attributes", "the attribute " + Quoted(column.name) + " holds " +
                                                    Kind(value->value.type) + " value but is of type " +
                                                    ToString(column.type));
        }
        // Only the presence of each reference is checked here; where it points is checked in the
        // next loop.
        for (const ReferenceDefinition& column : definition->refs)
            if (!item.Reference(column.name))
                check.Add(record, "refs", "no value for the reference " + Quoted(column.name));
        // Walks the item's own references rather than the kind's columns, so one whose column no
        // longer exists is checked too. A reference made for kind 3 that points at an item of kind
        // 5 is reported, although the item exists.
        for (size_t r = 0; r < item.refs.size(); ++r) {
            const ReferenceDetail& ref = item.refs[r];
            const std::string field = "refs[" + std::to_string(r) + "].referenceId";
            const ItemDetail* target = Find(ref.referenceId);
            if (!target)
                check.Add(record, field,
                          "the reference " + Quoted(ref.name) + " points at no item (id " + std::to_string(ref.referenceId) + ")");
            else if (target->definitionId != ref.itemDefinitionId)
                check.Add(record, field,
                          "the reference " + Quoted(ref.name) + " points at " + Quoted(target->name) +
                              ", an item of another kind");
        }
        // An enumeration the root asset does not know is passed over, since there would be no name
        // to report.
        for (int32_t enumId : definition->enumDefinitionIds)
            if (root && root->FindEnum(enumId) && !item.EnumDetail(enumId))
                check.Add(record, "enums", "no value for the enumeration " + Quoted(root->FindEnum(enumId)->name));
        for (size_t e = 0; e < item.enums.size(); ++e) {
            const EnumDetail& value = item.enums[e];
            const std::string at = "enums[" + std::to_string(e) + "]";
            const EnumDefinition* enumeration = value.Definition();
            if (!enumeration) {
                check.Add(record, at + ".definitionId", "no enumeration has the id " + std::to_string(value.definitionId));
                continue;
            }
            const auto& values = enumeration->stringList;
            // Values are held as text and compared exactly, so renaming or recasing an entry of
            // the enumeration makes the details that use the old text show up here.
            if (std::find(values.begin(), values.end(), value.name) == values.end())
                check.Add(record, at + ".name",
                          Quoted(value.name) + " is not a value of the enumeration " + Quoted(enumeration->name));
        }
    }
    return check.Take();
}

std::vector<const ItemDetail*> ItemAsset::Items() const {
    std::vector<const ItemDetail*> result;
    result.reserve(items.size());
    for (const ItemDetail& item : items) result.push_back(&item);
    return result;
}

// Scans items from the front, so of two details with the same id the earlier one is found.
const ItemDetail* ItemAsset::Find(int32_t id) const {
    for (const ItemDetail& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

std::vector<const ItemDetail*> ItemAsset::FindByDefinition(const ItemDefinition* definition) const {
    if (!definition) return {};
    // Returned by value, so the caller may change the list freely, but its pointers still lead
    // into items.
    return ListOf(definition->id);
}

// The id is resolved through the root asset first, so an unknown id gives an empty list and adds
// no entry to the index.
std::vector<const ItemDetail*> ItemAsset::FindByDefinition(int32_t definitionId) const {
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    return FindByDefinition(root ? root->FindItem(definitionId) : nullptr);
}

std::vector<const ItemDetail*> ItemAsset::FindByDefinition(const std::string& itemDefinitionName) const {
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    return FindByDefinition(root ? root->FindItem(itemDefinitionName) : nullptr);
}

// All conditions must hold, but a detail that lacks the stat or enumeration a condition names is
// not rejected by it. With a Must condition for "Red", a detail holding "Blue" fails, and one with
// no value for that enumeration passes. Enumeration conditions of another match type reject
// nothing.
std::vector<const ItemDetail*> ItemAsset::FindWithFilter(const ItemDefinition* itemDefinition,
                                                         const ItemFilter& itemfilter) const {
    std::vector<const ItemDetail*> result;
    for (const ItemDetail* item : FindByDefinition(itemDefinition)) {
        bool passes = true;
        for (const StatFilter& filter : itemfilter.statFilters) {
            const StatDetail* stat = item->Stat(filter.name);
            if (stat && !filter.Satify(*stat)) {
                passes = false;
                break;
            }
        }
        for (const EnumFilter& filter : itemfilter.enumFilters) {
            if (!passes) break;
            const EnumDetail* value = item->EnumDetail(filter.enumDefinitionId);
            if (value && filter.matchType == MatchType::Must && value->name != filter.value) passes = false;
        }
        if (passes) result.push_back(item);
    }
    return result;
}

// Changes made through the returned reference touch the index only, and the next Reindex discards
// them.
std::vector<const ItemDetail*>& ItemAsset::GetOrCreateList(const ItemDefinition& definition) {
    return ListOf(definition.id);
}

bool ItemAsset::AddItem(const ItemDetail& detail) {
    if (!detail.Definition()) {
        platform::Log::Error(ResourcePath() + ": item (id " + std::to_string(detail.id) + ", " + Quoted(detail.name) +
                             ") not added: no item definition has the id " + std::to_string(detail.definitionId));
        return false;
    }
    items.push_back(detail);
    // Every list is rebuilt, not just this kind's, because push_back may reallocate items and
    // leave all the old pointers dangling.
    Reindex();
    return true;
}

void ItemAsset::RemoveItem(const ItemDetail& detail) {
    // Compares addresses, not ids, so passing a copy removes nothing. After the erase the caller's
    // reference no longer denotes the removed detail.
    auto it = std::find_if(items.begin(), items.end(), [&](const ItemDetail& d) { return &d == &detail; });
    if (it == items.end()) return;
    items.erase(it);
    Reindex();
}

// The kind keeps its entry in definitionOrder_, so details added to it later sort in its old
// place.
void ItemAsset::RemoveItemByDefinition(const ItemDefinition& definition) {
    std::erase_if(items, [&](const ItemDetail& d) { return d.definitionId == definition.id; });
    Reindex();
}

// Copies into a separate vector because the lists point into items until it is replaced. Details
// A1, B1, A2, with kind A indexed first, become A1, A2, B1. Only indexed details are carried over,
// so the index must match items beforehand.
void ItemAsset::UpdateSortedList() {
    std::vector<ItemDetail> sorted;
    sorted.reserve(items.size());
    for (int32_t definitionId : definitionOrder_)
        for (const ItemDetail* item : definitionMap_[definitionId]) sorted.push_back(*item);
    items = std::move(sorted);
    Reindex();
}

void ItemAsset::Clear() {
    items.clear();
    definitionMap_.clear();
    definitionOrder_.clear();
}

// The map iterates by id, hence the separate order: kinds first seen as 7 and then 3 stay 7, 3.
// The returned reference survives the adding of other kinds, as map entries do not move.
ItemAsset::IndexList& ItemAsset::ListOf(int32_t definitionId) const {
    auto [it, added] = definitionMap_.try_emplace(definitionId);
    if (added) definitionOrder_.push_back(definitionId);
    return it->second;
}

void ItemAsset::Reindex() {
    // Lists are emptied but not erased, which preserves the order of kinds and references to the
    // lists.
    for (auto& [definitionId, list] : definitionMap_) list.clear();
    for (const ItemDetail& item : items) ListOf(item.definitionId).push_back(&item);
}

}  // namespace gatehold
