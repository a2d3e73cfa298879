/*
 * Resolves what reward rows show, converts a bundle between its four typed lists and one combined
 * list, and checks bundles for broken references. RewardObject passes each question to the member
 * its type selects, and the rows look up their content by id when asked. In RewardDetail the typed
 * lists are the source on reading and adding, while the combined list is the source before a
 * write. Validation reads the typed lists and returns its findings as text instead of throwing.
 */
#include "framework/rewards/RewardDetail.h"

#include <cmath>
#include <set>

#include <fmt/format.h>

#include "framework/items/CurrencyDefinition.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/definitions/GameSettingAsset.h"
#include "framework/items/ItemAsset.h"
#include "framework/items/ItemDetail.h"
#include "framework/items/ItemRandomDetail.h"
#include "framework/util/NumberExt.h"
#include "framework/values/StatDefinition.h"
#include "progression/ChestAsset.h"

namespace gatehold {
namespace {

// Like the three lookups after it, gives null both for an unknown id and for an asset that is
// unavailable. The display methods treat the two alike, while RewardCheck goes to the assets
// itself to tell them apart.
const CurrencyDefinition* FindCurrency(int32_t id) {
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    return root ? root->FindCurrency(id) : nullptr;
}

const ItemDetail* FindItem(int32_t id) {
    const ItemAsset* asset = ItemAsset::Ins();
    return asset ? asset->Find(id) : nullptr;
}

const ItemRandomDetail* FindTable(int32_t id) {
    const GameSettingAsset* asset = GameSettingAsset::Ins();
    return asset ? asset->FindItemRandom(id) : nullptr;
}

const ChestDetail* FindChest(int32_t id) {
    const ChestAsset* asset = ChestAsset::Ins();
    return asset ? asset->Find(id) : nullptr;
}

}  // namespace

std::string BaseReward::AmountString() const {
    // Without a range only min counts, and max is ignored even if it differs.
    if (!useRange) return NumberExt::ToShortString(amount.min, 6, 0);
    return fmt::format("{}~{}", amount.min, amount.max);
}

SpriteRef CurrencyReward::Icon() const {
    // An icon set on the row itself wins over the one of its content; the item and chest rows
    // follow the same rule.
    if (icon) return icon;
    const CurrencyDefinition* currency = FindCurrency(contentId);
    return currency ? currency->icon : SpriteRef{};
}

std::string CurrencyReward::DisplayName() const {
    const CurrencyDefinition* currency = FindCurrency(contentId);
    return currency ? currency->name : "";
}

SpriteRef ItemReward::Icon() const {
    if (icon) return icon;
    // The type decides what contentId means: the id of a random table here, the id of an item
    // below. The same number can therefore name two different things, so the type has to be tested
    // before any lookup.
    if (type == ItemRewardType::Random) {
        const ItemRandomDetail* table = FindTable(contentId);
        return table ? table->icon : SpriteRef{};
    }
    const ItemDetail* item = FindItem(contentId);
    return item ? item->icon : SpriteRef{};
}

std::string ItemReward::DisplayName() const {
    if (type == ItemRewardType::Random) {
        const ItemRandomDetail* table = FindTable(contentId);
        return table ? table->displayName : "";
    }
    const ItemDetail* item = FindItem(contentId);
    return item ? item->name : "";
}

// Takes one draw from the generator at each call, so asking twice can give two answers. The
// comparison is strict: a draw of 0.3 passes a probability of 0.5, and a probability of 0 lets
// nothing through.
bool ItemReward::RandomAbilityAdd(platform::Random& rng) const { return rng.Value() < probability; }

SpriteRef ChestReward::Icon() const {
    if (icon) return icon;
    const ChestDetail* chest = FindChest(contentId);
    if (!chest) return {};
    // One chest id serves both the chest and its key; the flag picks the picture, while
    // DisplayName gives the same text for both.
    return key ? chest->keyIcon : chest->icon;
}

std::string ChestReward::DisplayName() const {
    const ChestDetail* chest = FindChest(contentId);
    return chest ? chest->displayName : "";
}

SpriteRef RewardObject::Icon() const {
    // Only the member that matches the type is read; the others may hold defaults. There is no
    // default label, so a compiler can warn when a new type is not handled, and a value outside
    // the enumeration falls through to the empty icon.
    switch (type) {
        case RewardType::Currency: return currency.Icon();
        case RewardType::Item: return item.Icon();
        case RewardType::Chest: return chest.Icon();
        case RewardType::Stat: return stat.icon;
        case RewardType::None: break;
    }
    return {};
}

std::string RewardObject::DisplayName() const {
    switch (type) {
        case RewardType::Currency: return currency.DisplayName();
        case RewardType::Item: return item.DisplayName();
        case RewardType::Chest: return chest.DisplayName();
        case RewardType::Stat: return stat.displayName;
        case RewardType::None: break;
    }
    return "";
}

std::string RewardObject::AmountString() const {
    switch (type) {
        case RewardType::Currency: return currency.AmountString();
        case RewardType::Item: return item.AmountString();
        case RewardType::Chest: return chest.AmountString();
        // A stat row carries a value instead of an amount, so it gives an empty text here and 0 in
        // Amount, without a draw.
        case RewardType::Stat:
        case RewardType::None: break;
    }
    return "";
}

int32_t RewardObject::Amount(platform::Random& rng) const {
    switch (type) {
        case RewardType::Currency: return currency.Amount(rng);
        case RewardType::Item: return item.Amount(rng);
        case RewardType::Chest: return chest.Amount(rng);
        case RewardType::Stat:
        case RewardType::None: break;
    }
    return 0;
}

// Appends to the typed list and then rebuilds the whole combined list, as the other overloads do.
// Rows changed only in the combined list must first go through OnBeforeSerialize, or the rebuild
// replaces them; references into the combined list do not outlive the call.
void RewardDetail::Add(const ChestReward& row) {
    chests.push_back(row);
    OnAfterDeserialize();
}

void RewardDetail::Add(const CurrencyReward& row) {
    currencies.push_back(row);
    OnAfterDeserialize();
}

void RewardDetail::Add(const ItemReward& row) {
    items.push_back(row);
    OnAfterDeserialize();
}

void RewardDetail::Add(const StatReward& row) {
    stats.push_back(row);
    OnAfterDeserialize();
}

// Sorts the combined rows back into the typed lists. Order is kept within a type but not between
// types: item A, chest, item B is saved as one chest and the items A and B, and reads back as
// chest, A, B. Rows of type None are left out.
void RewardDetail::OnBeforeSerialize() {
    chests.clear();
    currencies.clear();
    items.clear();
    stats.clear();
    for (const RewardObject& row : rewards) {
        switch (row.type) {
            case RewardType::Chest: chests.push_back(row.chest); break;
            case RewardType::Currency: currencies.push_back(row.currency); break;
            case RewardType::Item: items.push_back(row.item); break;
            case RewardType::Stat: stats.push_back(row.stat); break;
            case RewardType::None: break;
        }
    }
}

// The fixed order of chests, currencies, items and stats decides the order of the combined list.
// It is cleared first, so calling this again does not double the rows.
void RewardDetail::OnAfterDeserialize() {
    rewards.clear();
    rewards.reserve(chests.size() + currencies.size() + items.size() + stats.size());
    for (const ChestReward& row : chests) rewards.emplace_back(row);
    for (const CurrencyReward& row : currencies) rewards.emplace_back(row);
    for (const ItemReward& row : items) rewards.emplace_back(row);
    for (const StatReward& row : stats) rewards.emplace_back(row);
}

namespace {

// Collects the lines of one bundle; an asset that did not load is named once.
class RewardCheck {
public:
    // The given text starts every line, so findings from several bundles can be told apart once
    // they are merged.
    explicit RewardCheck(std::string where) : where_(std::move(where)) {}

    void Add(const std::string& field, const std::string& problem) { lines_.push_back(where_ + "." + field + ": " + problem); }
    // The asset when it loaded; otherwise none, with one line saying that its ids go unchecked.
    template <class Asset>
    Asset* Need(const char* what) {
        Asset* asset = Asset::Ins();
        // The set is keyed by resource path, and insert reports true only the first time. Currency
        // and stat checks share one asset, so if it is unavailable a single line appears, worded
        // for whichever asked first.
        if (!asset && missing_.insert(Asset::ResourcePath()).second)
            lines_.push_back(where_ + ": " + what + " are not checked: " + Asset::ResourcePath() + ".json did not load");
        return asset;
    }

    void Amount(const std::string& row, const BaseReward& reward) {
        // The limit is exclusive because 2147483647 has no exact float and rounds up to 2^31. The
        // largest float below the limit is 2147483520, which still fits in an int32_t.
        constexpr float kLimit = 2147483648.0f;  // 2^31
        const Range& a = reward.amount;
        // The finite test is needed because every ordered comparison with NaN is false, so NaN
        // would slip past the range tests. An amount gets at most one line: the order of min and
        // max is looked at only when both ends are in range, and equal ends are accepted.
        if (!std::isfinite(a.min) || !std::isfinite(a.max) || a.min < 0 || a.max >= kLimit)
            Add(row + ".amount", fmt::format("{}~{} is not a whole amount from 0 to 2147483647", a.min, a.max));
        else if (a.min > a.max)
            Add(row + ".amount", fmt::format("min {} is above max {}", a.min, a.max));
    }

    void Currency(const std::string& row, const CurrencyReward& reward) {
        if (const GameDefinitionAsset* root = Need<GameDefinitionAsset>("currency ids"))
            if (!root->FindCurrency(reward.contentId))
                Add(row + ".contentId", "no currency has the id " + std::to_string(reward.contentId));
        // Runs even when the id could not be checked, so an unavailable asset does not hide a bad
        // amount.
        Amount(row, reward);
    }

    void Item(const std::string& row, const ItemReward& reward) {
        if (reward.type == ItemRewardType::Random) {
            if (const GameSettingAsset* settings = Need<GameSettingAsset>("random table ids"))
                if (!settings->FindItemRandom(reward.contentId))
                    Add(row + ".contentId", "no random item table has the id " + std::to_string(reward.contentId));
        } else if (reward.type == ItemRewardType::Specific) {
            if (const ItemAsset* items = Need<ItemAsset>("item ids"))
                if (!items->Find(reward.contentId))
                    Add(row + ".contentId", "no item has the id " + std::to_string(reward.contentId));
        } else {
            // For an unknown type the id is not looked up, since nothing says which asset it
            // belongs to; probability and amount are still checked.
            Add(row + ".type", "unknown item reward type " + std::to_string(static_cast<int32_t>(reward.type)));
        }
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // reported too.
        if (!(reward.probability >= 0 && reward.probability <= 1))
            Add(row + ".probability", fmt::format("{} is not a chance from 0 to 1", reward.probability));
        Amount(row, reward);
    }

    void Chest(const std::string& row, const ChestReward& reward) {
        if (const ChestAsset* chests = Need<ChestAsset>("chest ids"))
            if (!chests->Find(reward.contentId))
                Add(row + ".contentId", "no chest has the id " + std::to_string(reward.contentId));
        // A plain chest row opens the chest and does not use its amount.
        if (reward.key) Amount(row, reward);
    }

    void Stat(const std::string& row, const StatReward& reward) {
        if (const GameDefinitionAsset* root = Need<GameDefinitionAsset>("stat ids"))
            if (!root->userData.FindStat(reward.statId))
                Add(row + ".statId", "no user stat has the id " + std::to_string(reward.statId));
        // Independent of the id check above, so one row can give two lines.
        if (reward.value.type() != StatValueType::Int) Add(row + ".value", "a stat row carries an Int value");
    }

    // Moves the lines out, so it is called once, after the last check.
    std::vector<std::string> Take() { return std::move(lines_); }

private:
    std::string where_;
    std::vector<std::string> lines_;
    std::set<std::string> missing_;
};

// Names a row by its typed list and zero-based index. With "shop" as the place, the third item row
// gives a line such as "shop.items[2].contentId: no item has the id 40".
std::string Row(const char* list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

void CheckRows(RewardCheck& check, const std::vector<CurrencyReward>& currencies, const std::vector<ItemReward>& items) {
    for (size_t i = 0; i < currencies.size(); ++i) check.Currency(Row("currencies", i), currencies[i]);
    for (size_t i = 0; i < items.size(); ++i) check.Item(Row("items", i), items[i]);
}

}  // namespace

// Reads the typed lists, not the combined one, so rows edited there are seen only after
// OnBeforeSerialize. An empty result means that no check found a problem.
std::vector<std::string> ValidateReward(const RewardDetail& reward, const std::string& where) {
    RewardCheck check(where);
    for (size_t i = 0; i < reward.chests.size(); ++i) check.Chest(Row("chests", i), reward.chests[i]);
    CheckRows(check, reward.currencies, reward.items);
    for (size_t i = 0; i < reward.stats.size(); ++i) check.Stat(Row("stats", i), reward.stats[i]);
    return check.Take();
}

// For rows held outside a RewardDetail. Sharing CheckRows keeps the rules and wording the same as
// for a full bundle.
std::vector<std::string> ValidateRewardRows(const std::vector<CurrencyReward>& currencies,
                                            const std::vector<ItemReward>& items, const std::string& where) {
    RewardCheck check(where);
    CheckRows(check, currencies, items);
    return check.Take();
}

}  // namespace gatehold
