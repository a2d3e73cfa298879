/*
 * Builds the reward rows that were granted and turns them into text. The constructors fill the
 * shared base fields and set the type tag, which Contains and FindAll compare. Currency and item
 * results keep pointers to live records, so those records must outlive the results and their
 * clones, while a key result holds its own chest.
 */
#include "framework/rewards/RewardResults.h"

#include <fmt/format.h>

#include "framework/items/Currency.h"
#include "framework/items/CurrencyDefinition.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/Item.h"
#include "framework/items/ItemDetail.h"

namespace gatehold {

std::string RewardResult::ToString() const { return fmt::format("{} - {}", name_, amount_); }

// The empty icon passed on makes the other constructor take the currency's own.
CurrencyRewardResult::CurrencyRewardResult(gatehold::Currency& currency, int32_t amount)
    : CurrencyRewardResult(currency, SpriteRef{}, amount) {}

CurrencyRewardResult::CurrencyRewardResult(gatehold::Currency& currency, SpriteRef icon, int32_t amount)
    : RewardResult(currency.Name(), icon ? std::move(icon) : currency.Icon(), amount), currency_(&currency) {
    type_ = RewardType::Currency;
}

std::string CurrencyRewardResult::ToString() const { return fmt::format("Currency: {}\t{}", currency_->Name(), amount_); }

namespace {
const ItemDetail* DetailOf(const Item& item) { return item.Detail(); }
}  // namespace

// Detail may be null, which leaves the name empty and the icon and template unset.
ItemRewardResult::ItemRewardResult(gatehold::Item& item, int32_t amount)
    : RewardResult(DetailOf(item) ? DetailOf(item)->name : std::string(), amount), item_(&item) {
    type_ = RewardType::Item;
    if (const ItemDetail* detail = DetailOf(item)) {
        icon_ = detail->icon;
        template_ = detail->uiTemplate;
    }
}

std::string ItemRewardResult::ToString() const { return fmt::format("Item: {} - {}", name_, amount_); }

KeyRewardResult::KeyRewardResult(const ChestDetail& chest, SpriteRef icon, int32_t amount)
    : RewardResult(chest.displayName, std::move(icon), amount), chest_(chest) {
    type_ = RewardType::Chest;
}

std::string KeyRewardResult::ToString() const { return fmt::format("Chest Key: {}\t{}", chest_.displayName, amount_); }

// The new value is kept in statValue_, so code that shows amounts has to read StatValue() instead.
StatRewardResult::StatRewardResult(int32_t statId, gatehold::StatValue value)
    : RewardResult("", 0), statId_(statId), statValue_(value) {
    type_ = RewardType::Stat;
}

std::string StatRewardResult::ToString() const {
    // The stat name is looked up at each call; without the asset or the stat, "N/A" takes its
    // place.
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    const StatDefinition* stat = root ? root->userData.FindStat(statId_) : nullptr;
    return fmt::format("User Stat: {} - {}", stat ? stat->name : std::string("N/A"), statValue_.ToString());
}

bool RewardResults::Contains(RewardType type) const {
    for (const auto& result : rewards)
        if (result->Type() == type) return true;
    return false;
}

std::vector<std::shared_ptr<RewardResult>> RewardResults::FindAll(RewardType type) const {
    // Shares the result objects with this list, unlike Copy: SetNew on a found result shows here
    // too.
    std::vector<std::shared_ptr<RewardResult>> found;
    for (const auto& result : rewards)
        if (result->Type() == type) found.push_back(result);
    return found;
}

RewardResults RewardResults::Copy() const {
    RewardResults copy;
    copy.rewards.reserve(rewards.size());
    // Null entries are skipped, so the copy can be shorter.
    for (const auto& result : rewards)
        if (result) copy.rewards.push_back(result->Clone());
    return copy;
}

std::string RewardResults::ToString() const {
    std::string text;
    // The last row also ends in a line feed; an empty list gives "".
    for (const auto& result : rewards) text += result->ToString() + "\n";
    return text;
}

}  // namespace gatehold
