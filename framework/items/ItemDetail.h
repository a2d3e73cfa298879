#pragma once
// One concrete item (a hero card, a card fragment, a map skin): its id is the item's id
// everywhere in the game, and it holds one value per column of its kind.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/values/AttributeDetail.h"
#include "framework/definitions/BaseDetail.h"
#include "framework/definitions/EnumDetail.h"
#include "framework/items/ItemDefinition.h"
#include "framework/definitions/ReferenceDetail.h"
#include "framework/util/SpriteRef.h"
#include "framework/values/StatDetail.h"
#include "framework/util/TemplateRef.h"
#include "platform/JsonTypes.h"

namespace gatehold {

class ItemDetail : public BaseDetail<ItemDefinition> {
public:
    SpriteRef icon;
    // The item's card in reward results and shop cells.
    TemplateRef uiTemplate;
    // Amount a new owned item starts with.
    int32_t initAmount = 0;
    // Upper bound of the owned amount; -1: unlimited. Nothing reads it during play.
    int32_t capacity = -1;
    std::vector<StatDetail> stats;
    std::vector<ReferenceDetail> refs;
    std::vector<AttributeDetail> attributes;
    std::vector<gatehold::EnumDetail> enums;

    ItemDetail() = default;
    // One value per column of the kind (enumerations from the root asset, each holding its first
    // value; a column whose enumeration is missing gets no value).
    explicit ItemDetail(const ItemDefinition& definition);

    // GameDefinitionAsset::FindItem.
    const ItemDefinition* GetDefinition(int32_t id) const override;
    // The kind's categories (the kind's own list); empty without a kind.
    const std::vector<std::string>& Categories() const;

    // Each: the first value with that name (or of that enumeration id); none when there is none.
    const StatDetail* Stat(const std::string& statName) const;
    const StatDetail* Stat(const StatDefinition& stat) const;
    const AttributeDetail* Attr(const std::string& attrName) const;
    const ReferenceDetail* Reference(const std::string& refName) const;
    const gatehold::EnumDetail* EnumDetail(int32_t enumDefinitionId) const;
    // The first value whose enumeration in the root asset is named exactly `enumName`; values
    // whose enumeration is missing are passed over.
    const gatehold::EnumDetail* EnumByName(std::string_view enumName) const;

    // The item's value of the authored enumeration named like T (T's EnumNames specialisation
    // states that name as kTypeName), parsed as a member name of T, case-sensitive; the member 0
    // when the item has no such value or the text names no member.
    template <class T>
        requires(platform::EnumNames<T>::kNamed && requires { platform::EnumNames<T>::kTypeName; })
    T Type() const {
        const gatehold::EnumDetail* value = EnumByName(platform::EnumNames<T>::kTypeName);
        if (value)
            for (const auto& [member, text] : platform::EnumNames<T>::kValues)
                if (value->name == text) return member;
        return static_cast<T>(0);
    }

    // Authoring: append a value made from the column, or remove the first value of that column
    // (by name; enumerations by id). Removing an absent value does nothing.
    void AddStat(const StatDefinition& stat);
    void RemoveStat(const StatDefinition& stat);
    void AddAttr(const AttributeDefinition& attr);
    void RemoveAttr(const AttributeDefinition& attr);
    void AddRef(const ReferenceDefinition& ref);
    void RemoveRef(const ReferenceDefinition& ref);
    void AddEnum(const EnumDefinition& enumDefinition);
    void RemoveEnum(const EnumDefinition& enumDefinition);

    template <class V>
    void Visit(V& v) {
        BaseDetail::Visit(v);
        v("icon", icon.path);
        v("uiTemplate", uiTemplate.path);
        v("initAmount", initAmount);
        v("capacity", capacity);
        v("stats", stats);
        v("refs", refs);
        v("attributes", attributes);
        v("enums", enums);
    }
};

}  // namespace gatehold
