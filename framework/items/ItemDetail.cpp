/*
 * Builds a detail from its kind's columns and looks up or edits the values it holds. Stats,
 * attributes and references are matched by name and enumerations by definition id, through two
 * shared helpers that act on the first match. Kinds and enumerations are resolved in the root
 * definitions asset; without that asset the lookups give null.
 */
#include "framework/items/ItemDetail.h"

#include <algorithm>

#include "framework/definitions/GameDefinitionAsset.h"

namespace gatehold {
namespace {

// The result points into the list, so it is valid only until that list is changed or its owner is
// moved or destroyed.
template <class R, class P>
const R* FirstWhere(const std::vector<R>& list, P&& matches) {
    for (const R& r : list)
        if (matches(r)) return &r;
    return nullptr;
}

// With two values of the same name only the earlier goes, and the later one is then what the
// lookups find.
template <class R, class P>
void RemoveFirst(std::vector<R>& list, P&& matches) {
    auto it = std::find_if(list.begin(), list.end(), matches);
    if (it != list.end()) list.erase(it);
}

const EnumDefinition* RootEnum(int32_t id) {
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    return root ? root->FindEnum(id) : nullptr;
}

}  // namespace

// The starting amount and capacity are copied from the kind, so later edits to the kind do not
// reach details already made.
ItemDetail::ItemDetail(const ItemDefinition& definition)
    : BaseDetail(definition), initAmount(definition.init), capacity(definition.capacity) {
    for (const StatDefinition& stat : definition.stats) AddStat(stat);
    for (const AttributeDefinition& attr : definition.attributes) AddAttr(attr);
    for (const ReferenceDefinition& ref : definition.refs) AddRef(ref);
    for (int32_t enumId : definition.enumDefinitionIds)
        if (const EnumDefinition* found = RootEnum(enumId)) AddEnum(*found);
}

const ItemDefinition* ItemDetail::GetDefinition(int32_t id) const {
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    return root ? root->FindItem(id) : nullptr;
}

const std::vector<std::string>& ItemDetail::Categories() const {
    // Gives the returned reference something lasting to refer to when there is no kind.
    static const std::vector<std::string> kNone;
    const ItemDefinition* definition = Definition();
    return definition ? definition->categories : kNone;
}

const StatDetail* ItemDetail::Stat(const std::string& statName) const {
    return FirstWhere(stats, [&](const StatDetail& s) { return s.name == statName; });
}

const StatDetail* ItemDetail::Stat(const StatDefinition& stat) const { return Stat(stat.name); }

const AttributeDetail* ItemDetail::Attr(const std::string& attrName) const {
    return FirstWhere(attributes, [&](const AttributeDetail& a) { return a.name == attrName; });
}

const ReferenceDetail* ItemDetail::Reference(const std::string& refName) const {
    return FirstWhere(refs, [&](const ReferenceDetail& r) { return r.name == refName; });
}

// The type is written with its namespace because inside this class the plain name EnumDetail means
// this method.
const gatehold::EnumDetail* ItemDetail::EnumDetail(int32_t enumDefinitionId) const {
    return FirstWhere(enums, [&](const gatehold::EnumDetail& e) { return e.definitionId == enumDefinitionId; });
}

const gatehold::EnumDetail* ItemDetail::EnumByName(std::string_view enumName) const {
    return FirstWhere(enums, [&](const gatehold::EnumDetail& e) {
        // A value carries only its enumeration's id, so the name has to come from the definition,
        // which may be null.
        const EnumDefinition* definition = e.Definition();
        return definition && definition->name == enumName;
    });
}

void ItemDetail::AddStat(const StatDefinition& stat) { stats.emplace_back(stat); }

void ItemDetail::RemoveStat(const StatDefinition& stat) {
    RemoveFirst(stats, [&](const StatDetail& s) { return s.name == stat.name; });
}

void ItemDetail::AddAttr(const AttributeDefinition& attr) { attributes.emplace_back(attr); }

void ItemDetail::RemoveAttr(const AttributeDefinition& attr) {
    RemoveFirst(attributes, [&](const AttributeDetail& a) { return a.name == attr.name; });
}

void ItemDetail::AddRef(const ReferenceDefinition& ref) { refs.emplace_back(ref); }

void ItemDetail::RemoveRef(const ReferenceDefinition& ref) {
    RemoveFirst(refs, [&](const ReferenceDetail& r) { return r.name == ref.name; });
}

// Appends without looking for an existing value, as the other Add methods do; a second value of
// the same enumeration stays hidden behind the first in EnumDetail.
void ItemDetail::AddEnum(const EnumDefinition& enumDefinition) { enums.emplace_back(enumDefinition); }

void ItemDetail::RemoveEnum(const EnumDefinition& enumDefinition) {
    RemoveFirst(enums, [&](const gatehold::EnumDetail& e) { return e.definitionId == enumDefinition.id; });
}

}  // namespace gatehold
