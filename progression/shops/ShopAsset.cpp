/*
 * Finds authored shops by their definition and checks the asset for values and references that
 * cannot work. Validate starts with the base class's problems, walks the shops and then the items
 * with one AssetCheck collecting the lines, and ends with rank rows that name a shop. The item
 * pass uses ContentExists, which searches the asset that the item's type selects.
 */
#include "progression/shops/ShopAsset.h"

#include <utility>

#include "framework/definitions/AssetCheck.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/ItemAsset.h"
#include "progression/ChestAsset.h"
#include "progression/ranks/RankReferences.h"

namespace gatehold {

// Scans in authored order, so of two shops sharing a definition the earlier one is returned. The
// pointer leads into `groups`, and a change to that vector can invalidate it.
const ShopDetail* ShopAsset::FindShop(const ShopDefinition& definition) const {
    for (const ShopDetail& shop : groups)
        if (shop.definitionId == definition.id) return &shop;
    return nullptr;
}

// The definition only locates the shop and removal goes by the shop's own id, so a second shop of
// the same definition with another id stays.
void ShopAsset::RemoveShop(const ShopDefinition& definition) {
    if (const ShopDetail* shop = FindShop(definition)) RemoveGroup(shop->id);
}

namespace {

// Whether the content the item delivers exists; the asset it lives in is named in `where`.
bool ContentExists(const ShopItemDetail& item, std::string& where) {
    // Each case sets `where` before its lookup, so the message can name the asset even when it is
    // not loaded. A missing asset counts as missing content.
    switch (item.type) {
        case ShopItemType::Currency: {
            where = GameDefinitionAsset::ResourcePath() + ".json currencies";
            const GameDefinitionAsset* definitions = GameDefinitionAsset::Ins();
            return definitions && definitions->FindCurrency(item.contentId);
        }
        case ShopItemType::Item: {
            where = ItemAsset::ResourcePath() + ".json items";
            const ItemAsset* items = ItemAsset::Ins();
            return items && items->Find(item.contentId);
        }
        case ShopItemType::Chest: {
            where = ChestAsset::ResourcePath() + ".json chests";
            const ChestAsset* chests = ChestAsset::Ins();
            return chests && chests->Find(item.contentId);
        }
        // Validate handles All before calling, so this is left for other values without a case;
        // `where` stays empty.
        default:
            return false;
    }
}

}  // namespace

std::vector<std::string> ShopAsset::Validate() const {
    std::vector<std::string> problems = BaseGroupAsset::Validate();
    AssetCheck check(ResourcePath() + ".json");
    const GameDefinitionAsset* definitions = GameDefinitionAsset::Ins();

    for (size_t i = 0; i < groups.size(); ++i) {
        const ShopDetail& shop = groups[i];
        const std::string record = AssetCheck::Record("groups", i, shop);
        // Without the definitions asset every shop is reported, since no definition can be
        // resolved.
        if (!definitions || !definitions->FindShop(shop.definitionId))
            check.Add(record, "definitionId",
                      "no shop definition of " + GameDefinitionAsset::ResourcePath() + ".json has the id " +
                          std::to_string(shop.definitionId));
        // A period of 0 would make the shop due again the moment it is rebuilt.
        if (shop.refreshConfig.enabled && shop.refreshConfig.period < 1)
            check.Add(record, "refreshConfig.period",
                      std::to_string(shop.refreshConfig.period) + " minutes: a rotating shop needs at least 1");
    }
    for (size_t i = 0; i < datas.size(); ++i) {
        const ShopItemDetail& item = datas[i];
        const std::string record = AssetCheck::Record("datas", i, item);
        std::string where;
        // An All item gets this line alone for its content, with no second one about contentId.
        if (item.type == ShopItemType::All)
            check.Add(record, "type", "All delivers nothing: an item is a Currency, an Item or a Chest");
        else if (!ContentExists(item, where))
            check.Add(record, "contentId", "no entry of " + where + " has the id " + std::to_string(item.contentId));
        if (item.contentValue < 1)
            check.Add(record, "contentValue", std::to_string(item.contentValue) + ": an item delivers at least 1");
        // -1 and 0 pass and -2 is reported; 0 authors an item that is sold out from the start.
        if (item.quantity < ShopItemDetail::kUnlimited)
            check.Add(record, "quantity",
                      std::to_string(item.quantity) + ": -1 (unlimited) or a count of 0 or more");
        if (item.price.value < 0)
            check.Add(record, "price.value", std::to_string(item.price.value) + ": a price is 0 or more");
        // Checked at a price of 0 too, so a free item must also name an existing currency.
        if (!definitions || !definitions->FindCurrency(item.price.currencyId))
            check.Add(record, "price.currencyId",
                      "no currency of " + GameDefinitionAsset::ResourcePath() + ".json has the id " +
                          std::to_string(item.price.currencyId));
    }
    for (std::string& line : check.Take()) problems.push_back(std::move(line));

    // The lambda looks ids up in this object and not through Ins(), so rank rows are checked
    // against the asset being validated.
    for (std::string& line : CheckRankReferences(&RankConfig::shopId, "shopId", [this](int32_t id) { return FindShop(id) != nullptr; },
                                                 "shop of " + ResourcePath() + ".json"))
        problems.push_back(std::move(line));
    return problems;
}

}  // namespace gatehold
