#pragma once
// The root definitions asset: the user-data schema, currencies, item kinds, shop kinds, quest
// actions and enumerations. Every detail finds its definition here by id.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/definitions/ActionDefinition.h"
#include "framework/items/CurrencyDefinition.h"
#include "framework/definitions/EnumDefinition.h"
#include "framework/items/ItemDefinition.h"
#include "framework/definitions/ShopDefinition.h"
#include "framework/boot/SingletonScriptObject.h"
#include "framework/data/UserDataDefinition.h"

namespace gatehold {

class GameDefinitionAsset : public SingletonScriptObject<GameDefinitionAsset> {
    GATEHOLD_ASSET(GameDefinitionAsset)
public:
    UserDataDefinition userData;
    std::vector<CurrencyDefinition> currencies;
    std::vector<ItemDefinition> items;
    std::vector<ShopDefinition> shops;
    std::vector<ActionDefinition> actions;
    std::vector<EnumDefinition> enums;
    // Offered by the authoring tool; nothing reads them during play.
    std::vector<std::string> categories;

    // Runs the schema's set-up, gives an asset without currencies "Cash" (Hard) and "Coin"
    // (Soft), then logs every problem Validate finds.
    void Init();

    // One line per problem: file, record (list position, id and name) and field.
    std::vector<std::string> Validate() const;

    // Each: the first entry in list order whose id (or exact, case-sensitive name) matches;
    // none when nothing does.
    const ItemDefinition* FindItem(int32_t id) const;
    const ItemDefinition* FindItem(const std::string& name) const;
    const CurrencyDefinition* FindCurrency(int32_t id) const;
    const CurrencyDefinition* FindCurrencyByName(const std::string& name) const;
    // A new list, in asset order.
    std::vector<const CurrencyDefinition*> FindCurrenciesByType(CurrencyType type) const;
    const ShopDefinition* FindShop(int32_t id) const;
    const ShopDefinition* FindShop(const std::string& name) const;
    const ActionDefinition* FindAction(int32_t id) const;
    const EnumDefinition* FindEnum(int32_t id) const;

    template <class V>
    void Visit(V& v) {
        v("userData", userData);
        v("currencies", currencies);
        v("items", items);
        v("shops", shops);
        v("actions", actions);
        v("enums", enums);
        v("categories", categories);
    }
};

}  // namespace gatehold
