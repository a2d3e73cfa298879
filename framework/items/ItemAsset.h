#pragma once
// Every item detail, indexed by kind.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/items/ItemDefinition.h"
#include "framework/items/ItemDetail.h"
#include "framework/items/ItemFilter.h"
#include "framework/boot/SingletonScriptObject.h"

namespace gatehold {

// Pointers and lists handed out stay valid while the asset is not edited (the authoring
// operations below move the details); during play it never is.
class ItemAsset : public SingletonScriptObject<ItemAsset> {
    GATEHOLD_ASSET(ItemAsset)
public:
    std::vector<ItemDetail> items;

    // Drops the details whose kind is not in the root definitions asset and indexes the rest by
    // kind, in `items` order; logs every problem Validate finds.
    void Init();

    // One line per problem: file, record and field. Includes the details Init dropped.
    std::vector<std::string> Validate() const;

    // A new list of every detail, in order.
    std::vector<const ItemDetail*> Items() const;
    // The first detail with that id; none when there is none.
    const ItemDetail* Find(int32_t id) const;
    // A new list of the kind's details; empty for no kind. A kind not yet indexed gets an empty
    // index list.
    std::vector<const ItemDetail*> FindByDefinition(const ItemDefinition* definition) const;
    std::vector<const ItemDetail*> FindByDefinition(int32_t definitionId) const;
    std::vector<const ItemDetail*> FindByDefinition(const std::string& itemDefinitionName) const;
    // The kind's details that pass the filter's stat and enumeration conditions (authoring).
    std::vector<const ItemDetail*> FindWithFilter(const ItemDefinition* itemDefinition, const ItemFilter& itemfilter) const;
    // The kind's index list itself, created empty when missing.
    std::vector<const ItemDetail*>& GetOrCreateList(const ItemDefinition& definition);

    // Authoring. AddItem appends the detail to `items` and to its kind's index list; a detail
    // whose kind is not in the root definitions asset is refused whole (false, logged), so no
    // detail is ever half indexed. The shop bookkeeping of kinds sold in a shop belongs to the
    // shop asset's own authoring.
    bool AddItem(const ItemDetail& detail);
    // Removes that detail (the same object, an element of `items`).
    void RemoveItem(const ItemDetail& detail);
    // Removes the kind's details; its index list is left empty.
    void RemoveItemByDefinition(const ItemDefinition& definition);
    // Reorders `items` as the index lists one after another, kinds in the order first indexed.
    void UpdateSortedList();
    void Clear();

    template <class V>
    void Visit(V& v) {
        v("items", items);
    }

private:
    using IndexList = std::vector<const ItemDetail*>;
    IndexList& ListOf(int32_t definitionId) const;
    // Refills every index list from `items` after `items` moved, keeping the kinds indexed so far.
    void Reindex();

    // Not saved: definition id -> details, kinds kept in the order they were first indexed.
    // Lookups may add an empty entry for a kind, which changes nothing a caller can see.
    mutable std::map<int32_t, IndexList> definitionMap_;
    mutable std::vector<int32_t> definitionOrder_;
    std::vector<std::string> loadProblems_;
};

}  // namespace gatehold
