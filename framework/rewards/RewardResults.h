#pragma once
// What one reward application granted, row by row, for the reward dialogs, the fly-in
// animations, the cloud mirror and analytics.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/rewards/RewardType.h"
#include "framework/util/SpriteRef.h"
#include "framework/values/StatValue.h"
#include "framework/util/TemplateRef.h"
#include "progression/ChestDetail.h"

namespace gatehold {

class Currency;
class Item;

// One granted reward.
class RewardResult {
public:
    RewardResult() = default;
    RewardResult(std::string name, int32_t amount) : name_(std::move(name)), amount_(amount) {}
    RewardResult(std::string name, SpriteRef icon, int32_t amount)
        : name_(std::move(name)), icon_(std::move(icon)), amount_(amount) {}
    RewardResult(std::string name, TemplateRef uiTemplate, int32_t amount)
        : name_(std::move(name)), template_(std::move(uiTemplate)), amount_(amount) {}
    virtual ~RewardResult() = default;

    RewardType Type() const { return type_; }
    const SpriteRef& Icon() const { return icon_; }
    // The card shown instead of the icon (items).
    const TemplateRef& Template() const { return template_; }
    int32_t Amount() const { return amount_; }
    const std::string& Name() const { return name_; }
    // Set by the receiver when an item result unlocked a hero the player did not have.
    bool New() const { return new_; }
    void SetNew(bool value) { new_ = value; }

    virtual std::string ToString() const;
    // A copy of this result of its own kind, its flags included; the currency, item and stat it
    // names are the same records.
    virtual std::shared_ptr<RewardResult> Clone() const { return std::make_shared<RewardResult>(*this); }

protected:
    RewardType type_ = RewardType::None;
    std::string name_;
    SpriteRef icon_;
    TemplateRef template_;
    int32_t amount_ = 0;
    bool new_ = false;
};

class CurrencyRewardResult : public RewardResult {
public:
    // The icon is the currency definition's.
    CurrencyRewardResult(gatehold::Currency& currency, int32_t amount);
    // An empty icon falls back to the currency definition's.
    CurrencyRewardResult(gatehold::Currency& currency, SpriteRef icon, int32_t amount);

    // The balance in the currency block.
    gatehold::Currency* Currency() const { return currency_; }
    // "Currency: <name>\t<amount>".
    std::string ToString() const override;
    std::shared_ptr<RewardResult> Clone() const override { return std::make_shared<CurrencyRewardResult>(*this); }

private:
    gatehold::Currency* currency_;
};

class ItemRewardResult : public RewardResult {
public:
    // Name, icon and card from the item's detail ("" and none when the detail is gone).
    ItemRewardResult(gatehold::Item& item, int32_t amount);

    // The owned item in the inventory.
    gatehold::Item* Item() const { return item_; }
    // "Item: <name> - <amount>".
    std::string ToString() const override;
    std::shared_ptr<RewardResult> Clone() const override { return std::make_shared<ItemRewardResult>(*this); }

private:
    gatehold::Item* item_;
};

class KeyRewardResult : public RewardResult {
public:
    KeyRewardResult(const ChestDetail& chest, SpriteRef icon, int32_t amount);

    // A copy: the result outlives an overridden chest made for one opening.
    const ChestDetail& Chest() const { return chest_; }
    // "Chest Key: <chest display name>\t<amount>".
    std::string ToString() const override;
    std::shared_ptr<RewardResult> Clone() const override { return std::make_shared<KeyRewardResult>(*this); }

private:
    ChestDetail chest_;
};

class StatRewardResult : public RewardResult {
public:
    // `value`: the stat's value after the change. Amount 0, name "".
    StatRewardResult(int32_t statId, gatehold::StatValue value);

    int32_t StatId() const { return statId_; }
    gatehold::StatValue StatValue() const { return statValue_; }
    // "User Stat: <stat name in the user-data schema> - <value>".
    std::string ToString() const override;
    std::shared_ptr<RewardResult> Clone() const override { return std::make_shared<StatRewardResult>(*this); }

private:
    int32_t statId_;
    gatehold::StatValue statValue_;
};

// The results of one application, in the order the rows were applied.
class RewardResults {
public:
    std::vector<std::shared_ptr<RewardResult>> rewards;

    void Add(std::shared_ptr<RewardResult> result) { rewards.push_back(std::move(result)); }
    bool Contains(RewardType type) const;
    // A new list of the results of that type, in order.
    std::vector<std::shared_ptr<RewardResult>> FindAll(RewardType type) const;
    void Clear() { rewards.clear(); }
    // Every result's ToString followed by a line feed.
    std::string ToString() const;
    // A list of copies of the results, in order. The handler empties and refills one shared list
    // at every application, so whoever shows results later (a dialog, a cell) keeps a copy.
    RewardResults Copy() const;
};

}  // namespace gatehold
