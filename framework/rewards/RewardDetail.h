#pragma once
// A reward bundle: what the player gets for a quest, an achievement, a battle-pass level, a
// spin-wheel slot, a store package or a chest. Rows of four kinds: chests (or chest keys),
// currency amounts, items (a given item or a draw from a random item table, each with a chance)
// and user-stat changes. RewardHandler applies bundles; the reward cells show them row by row.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/definitions/BaseData.h"
#include "framework/values/Range.h"
#include "framework/rewards/RewardType.h"
#include "framework/util/SpriteRef.h"
#include "framework/values/StatValue.h"
#include "platform/JsonTypes.h"
#include "platform/Random.h"

namespace gatehold {

enum class ItemRewardType : int32_t { Specific = 0, Random = 1 };
enum class ApplyType : int32_t { Override = 0, Addition = 1 };

// Base of the currency, item and chest rows: what is granted (`contentId`) and how many.
class BaseReward {
public:
    // A currency definition id, an item detail id or random table id, or a chest id.
    int32_t contentId = 0;
    // Overrides the looked-up icon when set.
    SpriteRef icon;
    // Drawn with Range::RandomInt at every application.
    Range amount = Range::By(1, 1);
    // Show the amount as a range; the draw happens whatever this says.
    bool useRange = false;

    BaseReward() = default;
    BaseReward(int32_t content, Range rowAmount) : contentId(content), amount(rowAmount) {}
    virtual ~BaseReward() = default;
    BaseReward(const BaseReward&) = default;
    BaseReward(BaseReward&&) = default;
    BaseReward& operator=(const BaseReward&) = default;
    BaseReward& operator=(BaseReward&&) = default;

    // The row's own icon when set, else the granted thing's; none when nothing is found.
    virtual SpriteRef Icon() const { return icon; }
    // The granted thing's name; "" when nothing is found.
    virtual std::string DisplayName() const { return ""; }
    // Without `useRange` the minimum in short form ("5", "12K"); with it "min~max" ("5~10").
    std::string AmountString() const;
    // A fresh draw of `amount` on every call: two reads of a ranged row may differ.
    int32_t Amount(platform::Random& rng = platform::Random::Default()) const { return amount.RandomInt(rng); }

    template <class V>
    void Visit(V& v) {
        v("contentId", contentId);
        v("icon", icon.path);
        v("amount", amount);
        v("useRange", useRange);
    }
};

class CurrencyReward : public BaseReward {
public:
    using BaseReward::BaseReward;

    // Own icon, else the currency definition's.
    SpriteRef Icon() const override;
    // The currency definition's name.
    std::string DisplayName() const override;
};

class ItemReward : public BaseReward {
public:
    // Specific: `contentId` is an item detail id; Random: the id of a random item table.
    ItemRewardType type = ItemRewardType::Specific;
    // The row's item kind, for authoring; nothing reads it during play.
    int32_t definitionId = 0;
    // Chance that the row is granted at all when the bundle is applied.
    float probability = 1;

    ItemReward() = default;
    ItemReward(ItemRewardType rowType, int32_t content, Range rowAmount, float chance = 1)
        : BaseReward(content, rowAmount), type(rowType), probability(chance) {}

    // Own icon, else the item detail's (Specific) or the table's (Random).
    SpriteRef Icon() const override;
    // The item detail's name (Specific) or the table's display name (Random).
    std::string DisplayName() const override;
    // One draw in [0, 1], both ends included: whether it lies below `probability`.
    bool RandomAbilityAdd(platform::Random& rng = platform::Random::Default()) const;

    template <class V>
    void Visit(V& v) {
        BaseReward::Visit(v);
        v("type", type);
        v("definitionId", definitionId);
        v("probability", probability);
    }
};

class ChestReward : public BaseReward {
public:
    // Grants keys of the chest `contentId` instead of opening it.
    bool key = false;

    ChestReward() = default;
    ChestReward(int32_t chest, Range rowAmount, bool keyRow = false) : BaseReward(chest, rowAmount), key(keyRow) {}

    // Own icon, else the chest's key icon (key rows) or its icon.
    SpriteRef Icon() const override;
    // The chest's display name.
    std::string DisplayName() const override;

    template <class V>
    void Visit(V& v) {
        BaseReward::Visit(v);
        v("key", key);
    }
};

// Sets or adds to one user stat; `value` is per unit of the multiplier and carries an Int.
class StatReward {
public:
    // A stat column of the user-data schema.
    int32_t statId = 0;
    SpriteRef icon;
    std::string displayName;
    ApplyType applyType = ApplyType::Override;
    StatValue value = StatValue(0);

    StatReward() = default;
    StatReward(int32_t stat, ApplyType apply, StatValue statValue) : statId(stat), applyType(apply), value(statValue) {}

    template <class V>
    void Visit(V& v) {
        v("statId", statId);
        v("icon", icon.path);
        v("displayName", displayName);
        v("applyType", applyType);
        v("value", value);
    }
};

// One row of any kind, as the reward cells and the one-list view of a bundle see it.
class RewardObject {
public:
    // Which of the four rows below is the row; None when made blank.
    RewardType type = RewardType::None;
    ChestReward chest;
    CurrencyReward currency;
    ItemReward item;
    StatReward stat;

    RewardObject() = default;
    RewardObject(const ChestReward& row) : type(RewardType::Chest), chest(row) {}
    RewardObject(const CurrencyReward& row) : type(RewardType::Currency), currency(row) {}
    RewardObject(const ItemReward& row) : type(RewardType::Item), item(row) {}
    RewardObject(const StatReward& row) : type(RewardType::Stat), stat(row) {}

    // The row's icon (a stat row's own icon); none for None.
    SpriteRef Icon() const;
    // The row's name (a stat row's `displayName`); "" for None.
    std::string DisplayName() const;
    // The row's AmountString; "" for stat rows and None.
    std::string AmountString() const;
    // A fresh draw of the row's amount on every read; 0 for stat rows and None.
    int32_t Amount(platform::Random& rng = platform::Random::Default()) const;
};

class RewardDetail : public BaseData {
public:
    std::vector<ChestReward> chests;
    std::vector<CurrencyReward> currencies;
    std::vector<ItemReward> items;
    std::vector<StatReward> stats;
    // Not saved: every row as one list, chests first, then currencies, items and stats. Rebuilt
    // after every read; it is what gets written, so code that edits the four lists directly
    // calls OnAfterDeserialize before the bundle is written or cloned (the Add operations do).
    std::vector<RewardObject> rewards;

    RewardDetail() = default;
    explicit RewardDetail(std::string bundleName) : BaseData(std::move(bundleName)) {}

    // Append a row to its kind's list and to `rewards`, keeping the two views in step.
    void Add(const ChestReward& row);
    void Add(const CurrencyReward& row);
    void Add(const ItemReward& row);
    void Add(const StatReward& row);

    // Refills the four lists from `rewards` by type, in its order; None rows are dropped. Runs
    // before every JSON write of the bundle.
    void OnBeforeSerialize();
    // Rebuilds `rewards`: chests, currencies, items, stats, each list in order. Runs after every
    // JSON read of the bundle.
    void OnAfterDeserialize();

    template <class V>
    void Visit(V& v) {
        if constexpr (kIsRecordWriter<V>) OnBeforeSerialize();
        BaseData::Visit(v);
        v("chests", chests);
        v("currencies", currencies);
        v("items", items);
        v("stats", stats);
        if constexpr (kIsRecordReader<V>) OnAfterDeserialize();
    }
};

// Checks the rows of a bundle against the loaded assets: the currency, item, random table,
// chest and stat each row names, its amount range (whole grants from 0 up to 2^31 - 1), an item
// row's chance and a stat row's Int value. One line per problem, "<where>.<list>[i].<field>:
// <problem>"; `where` names the bundle as "<file>: <record>.<field>" (for example
// "GameAssets/ChestAsset.json: chests[0] (id 1, \"Oak Chest\")"). An asset that did not load is
// reported once instead of its ids. Empty when the bundle is sound.
std::vector<std::string> ValidateReward(const RewardDetail& reward, const std::string& where);
// The same for the currency and item rows that chests and rank overrides hold directly.
std::vector<std::string> ValidateRewardRows(const std::vector<CurrencyReward>& currencies,
                                            const std::vector<ItemReward>& items, const std::string& where);

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::ItemRewardType> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::ItemRewardType, const char*>, 2> kValues{
        {{gatehold::ItemRewardType::Specific, "Specific"}, {gatehold::ItemRewardType::Random, "Random"}}};
};
template <>
struct EnumNames<gatehold::ApplyType> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::ApplyType, const char*>, 2> kValues{
        {{gatehold::ApplyType::Override, "Override"}, {gatehold::ApplyType::Addition, "Addition"}}};
};
}  // namespace gatehold::platform
