/*
 * Fills in default currencies, checks the whole asset and answers lookups by id, name or type.
 * Init completes the data first and then runs Validate, whose findings are logged without stopping
 * the load. Validate walks the lists in order and passes the asset itself to CheckColumns, so
 * references between lists are resolved with the same Find methods that other code calls. Those
 * lookups are linear scans returning pointers into the asset's vectors, so the pointers last until
 * the list in question changes.
 */
#include "framework/definitions/GameDefinitionAsset.h"

#include <set>

#include "framework/definitions/AssetCheck.h"
#include "platform/Log.h"

namespace gatehold {
namespace {

// With duplicate ids the earlier entry hides the later ones, which is why Validate runs a
// uniqueness check on each list searched here.
template <class R>
const R* FirstById(const std::vector<R>& list, int32_t id) {
    for (const R& r : list)
        if (r.id == id) return &r;
    return nullptr;
}

template <class R>
const R* FirstByName(const std::vector<R>& list, const std::string& name) {
    for (const R& r : list)
        if (r.name == name) return &r;
    return nullptr;
}

// Carries its article, so the message reads "holds a Float value" or "holds an Int value".
const char* Kind(StatValueType type) { return type == StatValueType::Float ? "a Float" : "an Int"; }

// An enum field can hold a number that matches no member. Membership is decided by the EnumNames
// table, so a new member counts as unknown until it is listed there.
template <class E>
bool Known(E value) {
    for (const auto& [member, text] : platform::EnumNames<E>::kValues)
        if (member == value) return true;
    return false;
}

// Goes through the underlying integer because a value without a member has no name to print.
template <class E>
std::string Number(E value) {
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

CurrencyDefinition DefaultCurrency(const char* name, CurrencyType type) {
    CurrencyDefinition currency(name);
    currency.type = type;
    currency.numericType = NumericType::Number;
    return currency;
}

// The columns of an item kind or of the user-data schema.
void CheckColumns(AssetCheck& check, const std::string& owner, const BaseObjectDefinition& definition,
                  const GameDefinitionAsset& root) {
    // Entries with a record of their own are reported under this prefix, for example "userData."
    // followed by the stat's record text.
    const std::string prefix = owner + ".";
    check.Unique(prefix, "stats", definition.stats, true);
    check.Unique(prefix, "attributes", definition.attributes, true);
    check.Unique(prefix, "refs", definition.refs, true);
    for (size_t i = 0; i < definition.stats.size(); ++i) {
        const StatDefinition& stat = definition.stats[i];
        const std::string record = prefix + AssetCheck::Record("stats", i, stat);
        // The initial value is compared with the type only once the type is known; otherwise one
        // bad type number would produce two lines.
        if (!Known(stat.type)) {
            check.Add(record, "type", "unknown stat type " + Number(stat.type));
        } else if (stat.initValue.type() != stat.type) {
            check.Add(record, "initValue",
                      std::string("holds ") + Kind(stat.initValue.type()) + " value but the stat is of type " +
                          (stat.type == StatValueType::Float ? "Float" : "Int"));
        }
        // Safe stats are held as encrypted integers.
        if (stat.safe && (stat.type == StatValueType::Float || stat.initValue.type() == StatValueType::Float))
            check.Add(record, "safe", "a safe stat must be of type Int");
    }
    for (size_t i = 0; i < definition.attributes.size(); ++i) {
        const AttributeDefinition& attribute = definition.attributes[i];
        if (!Known(attribute.type))
            check.Add(prefix + AssetCheck::Record("attributes", i, attribute), "type",
                      "unknown attribute type " + Number(attribute.type));
    }
    // Looks through the root's complete item list, so an item kind may refer to one that stands
    // later in the list, or to itself.
    for (size_t i = 0; i < definition.refs.size(); ++i) {
        const ReferenceDefinition& reference = definition.refs[i];
        if (!root.FindItem(reference.itemDefinitionId))
            check.Add(prefix + AssetCheck::Record("refs", i, reference), "itemDefinitionId",
                      "no item definition has the id " + std::to_string(reference.itemDefinitionId));
    }
    // Collects the ids that exist and were already seen. With columns 3, 3 and an enumeration 3,
    // the second insert fails and index 1 is reported; an id without an enumeration never enters
    // the set and is reported as missing each time.
    std::set<int32_t> enumIds;
    for (size_t i = 0; i < definition.enumDefinitionIds.size(); ++i) {
        const int32_t enumId = definition.enumDefinitionIds[i];
        // These columns are bare ids with no name or record, so the problem is attached to the
        // owner and the list position goes into the field.
        const std::string field = "enumDefinitionIds[" + std::to_string(i) + "]";
        if (!root.FindEnum(enumId))
            check.Add(owner, field, "no enumeration has the id " + std::to_string(enumId));
        else if (!enumIds.insert(enumId).second)
            check.Add(owner, field, "the enumeration " + std::to_string(enumId) + " is already a column");
    }
}

}  // namespace

// The defaults go in before Validate so that they are checked too. Adding them can reallocate the
// currency list, so currency pointers should be taken after Init.
void GameDefinitionAsset::Init() {
    userData.Init();
    // Only an entirely empty list gets the defaults; an asset with a single currency is left as it
    // is.
    if (currencies.empty()) {
        currencies.push_back(DefaultCurrency("Cash", CurrencyType::Hard));
        currencies.push_back(DefaultCurrency("Coin", CurrencyType::Soft));
    }
    for (const std::string& problem : Validate()) platform::Log::Error(problem);
}

std::vector<std::string> GameDefinitionAsset::Validate() const {
    AssetCheck check(ResourcePath() + ".json");

    CheckColumns(check, "userData", userData, *this);

    check.Unique("", "currencies", currencies, true);
    for (size_t i = 0; i < currencies.size(); ++i)
        if (!Known(currencies[i].type))
            check.Add(AssetCheck::Record("currencies", i, currencies[i]), "type",
                      "unknown currency type " + Number(currencies[i].type));

    check.Unique("", "items", items, true);
    for (size_t i = 0; i < items.size(); ++i) CheckColumns(check, AssetCheck::Record("items", i, items[i]), items[i], *this);

    check.Unique("", "shops", shops, true);
    for (size_t i = 0; i < shops.size(); ++i) {
        const ShopDefinition& shop = shops[i];
        const std::string record = AssetCheck::Record("shops", i, shop);
        if (!Known(shop.type)) check.Add(record, "type", "unknown shop item type " + Number(shop.type));
        // The item id matters just for shops of type Item; for the other types it is not looked
        // at, so any number passes.
        if (shop.type == ShopItemType::Item && !FindItem(shop.itemDefinitionId))
            check.Add(record, "itemDefinitionId",
                      "no item definition has the id " + std::to_string(shop.itemDefinitionId));
    }

    check.Unique("", "actions", actions, true);
    for (size_t i = 0; i < actions.size(); ++i) {
        const ActionDefinition& action = actions[i];
        const std::string record = AssetCheck::Record("actions", i, action);
        if (action.paramTypes.size() != ActionDefinition::kParamCount)
            check.Add(record, "paramTypes",
                      "holds " + std::to_string(action.paramTypes.size()) + " entries instead of " +
                          std::to_string(ActionDefinition::kParamCount));
        // Runs over the entries actually present, so a list of the wrong length gets its length
        // line and still has each entry checked.
        for (size_t p = 0; p < action.paramTypes.size(); ++p)
            if (!Known(action.paramTypes[p]))
                check.Add(record, "paramTypes[" + std::to_string(p) + "]",
                          "unknown parameter type " + Number(action.paramTypes[p]));
    }

    check.Unique("", "enums", enums, true);
    // An EnumDetail built from an enumeration without values throws, so the gap is reported here
    // at load.
    for (size_t i = 0; i < enums.size(); ++i)
        if (enums[i].stringList.empty())
            check.Add(AssetCheck::Record("enums", i, enums[i]), "stringList", "the enumeration has no values");

    return check.Take();
}

const ItemDefinition* GameDefinitionAsset::FindItem(int32_t id) const { return FirstById(items, id); }

const ItemDefinition* GameDefinitionAsset::FindItem(const std::string& name) const { return FirstByName(items, name); }

const CurrencyDefinition* GameDefinitionAsset::FindCurrency(int32_t id) const { return FirstById(currencies, id); }

const CurrencyDefinition* GameDefinitionAsset::FindCurrencyByName(const std::string& name) const {
    return FirstByName(currencies, name);
}

// The pointers refer to entries of `currencies`, not copies. The list is empty when no currency
// has the type.
std::vector<const CurrencyDefinition*> GameDefinitionAsset::FindCurrenciesByType(CurrencyType type) const {
    std::vector<const CurrencyDefinition*> found;
    for (const CurrencyDefinition& currency : currencies)
        if (currency.type == type) found.push_back(&currency);
    return found;
}

const ShopDefinition* GameDefinitionAsset::FindShop(int32_t id) const { return FirstById(shops, id); }

const ShopDefinition* GameDefinitionAsset::FindShop(const std::string& name) const { return FirstByName(shops, name); }

const ActionDefinition* GameDefinitionAsset::FindAction(int32_t id) const { return FirstById(actions, id); }

const EnumDefinition* GameDefinitionAsset::FindEnum(int32_t id) const { return FirstById(enums, id); }

}  // namespace gatehold
