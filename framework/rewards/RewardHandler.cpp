/*
 * Turns reward bundles, chests and store packages into changes to currencies, owned items, chest
 * keys and user stats. The three public entry points follow one order: reset the shared state,
 * apply the rows, save the changed blocks, log, then call a listener. Row functions append what
 * they granted to one shared result list and set flags that tell the save step which blocks to
 * write. Since that state is shared, the returned reference shows the latest application, and
 * starting another one, even from inside a listener, empties it.
 */
#include "framework/rewards/RewardHandler.h"

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "framework/items/Currency.h"
#include "framework/definitions/GameSettingAsset.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/items/ItemRandomDetail.h"
#include "framework/items/UserCurrency.h"
#include "framework/data/UserData.h"
#include "framework/items/UserInventory.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/engine/Engine.h"
#include "progression/ChestAsset.h"
#include "services/IAPPackage.h"

namespace gatehold {

// These start empty and stay so until someone sets them. Calling an empty std::function throws, so
// the code below tests each one before raising it.
std::function<void(RewardResults&)> RewardHandler::onReceivedReward;
std::function<void(const IAPPackage&, RewardResults&)> RewardHandler::onConsumedIAPPackage;
std::function<void(const ChestDetail&, RewardResults&, RewardHandler::CompletedCallback)> RewardHandler::onChestOpened;

namespace {

// What one application gathers. The flags are set by the currency and item rows and read by Save;
// they also outlive the application, so callers can still ask about it afterwards.
struct State {
    RewardResults rewardResult;
    bool currencyChanged = false;
    bool itemChanged = false;
};

// Built on first use rather than at program start, so it is ready whichever source file asks
// first. The object itself is never replaced, only its contents, so references to the result list
// stay usable.
State& TheState() {
    static State state;
    return state;
}

// The listeners and the shared results belong to one run; a clean start forgets them.
const bool kResetRegistered = [] {
    // Runs during static initialization; the bool exists only to make that happen. Assigning
    // nullptr empties a std::function, which the later tests treat as nobody listening.
    platform::Engine::RegisterReset([] {
        TheState() = State{};
        RewardHandler::onReceivedReward = nullptr;
        RewardHandler::onConsumedIAPPackage = nullptr;
        RewardHandler::onChestOpened = nullptr;
    });
    return true;
}();

platform::Random& Rng() { return platform::Random::Default(); }

// Gives null both when the chest asset is not there and when it has no such id, so callers have a
// single case to handle.
const ChestDetail* FindChest(int32_t id) {
    const ChestAsset* asset = ChestAsset::Ins();
    return asset ? asset->Find(id) : nullptr;
}

// The row's drawn amount times the multiplier, or none (logged) when it is no grant: a range
// whose ends are no 32-bit numbers, or a product that is negative or does not fit 32 bits.
// Drawn and multiplied in 64 bits, so a large factor cannot wrap a grant into a spend.
std::optional<int32_t> ScaledAmount(const Range& amount, int32_t multiply, const std::string& row) {
    // The largest int32, 2147483647, has no exact float form and would round up to 2^31. The upper
    // end is therefore compared with < against 2^31, while the lower end may equal -2^31. NaN and
    // infinity fail the isfinite test.
    constexpr float kLimit = 2147483648.0f;  // 2^31, exact as a float
    const auto fits = [](float end) { return std::isfinite(end) && end >= -kLimit && end < kLimit; };
    if (!fits(amount.min) || !fits(amount.max)) {
        platform::Log::Error(fmt::format("Can not apply {}: the amount range {}~{} is no 32-bit range; the row is skipped",
                                         row, amount.min, amount.max));
        return std::nullopt;
    }
    // One draw for the whole row, then the product: 5~10 that draws 7, times 3, gives 21, not
    // three separate draws. A draw of 2000000000 times 2 is 4000000000, which is refused here; in
    // 32 bits it would wrap to -294967296.
    const int64_t drawn = amount.RandomInt(Rng());
    const int64_t product = drawn * multiply;
    if (product < 0 || product > std::numeric_limits<int32_t>::max()) {
        platform::Log::Error(fmt::format("Can not apply {}: amount {} x {} = {} is not a grant from 0 to {}; the row is skipped",
                                         row, drawn, multiply, product, std::numeric_limits<int32_t>::max()));
        return std::nullopt;
    }
    return static_cast<int32_t>(product);
}

}  // namespace

RewardResults& RewardHandler::Results() { return TheState().rewardResult; }
bool RewardHandler::CurrencyChanged() { return TheState().currencyChanged; }
bool RewardHandler::ItemChanged() { return TheState().itemChanged; }

void RewardHandler::Reset() {
    State& s = TheState();
    s.rewardResult.Clear();
    s.currencyChanged = false;
    s.itemChanged = false;
}

RewardResults& RewardHandler::Apply(const RewardDetail& reward, int32_t multiply) {
    Reset();
    // The four lists, not `rewards`: a bundle made in code may not have rebuilt its one-list view.
    const bool loneChestRow = reward.chests.size() == 1 && reward.currencies.empty() && reward.items.empty() &&
                              reward.stats.empty() && !reward.chests.front().key;
    // Only a bundle of exactly one non-key chest row takes this path. Two chest rows, or a chest
    // next to a currency row, go through ApplyBundleOnce and raise onReceivedReward instead.
    if (loneChestRow) {
        const int32_t chestId = reward.chests.front().contentId;
        if (const ChestDetail* chest = FindChest(chestId)) return OpenChest(*chest, multiply, nullptr);
        // Reported, not passed off as an empty grant: the caller took something for this bundle.
        platform::Log::Error(fmt::format("Can not apply Chest Reward with id {}: no chest has that id", chestId));
        // Empty because of the Reset above; nothing is saved and no listener is called.
        return Results();
    }
    // Saves before it returns, so the listener below sees data that is already written.
    ApplyBundleOnce(reward, multiply);
    LogResult("Apply Reward");
    if (onReceivedReward) onReceivedReward(Results());
    return Results();
}

// The completion callback goes to exactly one place: moved into the listener when there is one,
// otherwise called here. Apply passes nullptr for a lone chest row, so a listener must be ready
// for an empty callback.
RewardResults& RewardHandler::OpenChest(const ChestDetail& chest, int32_t multiply, CompletedCallback onCompleted) {
    Reset();
    ApplyChestContent(chest, multiply);
    Save();
    LogResult("Open Chest");
    if (onChestOpened)
        onChestOpened(chest, Results(), std::move(onCompleted));
    else if (onCompleted)
        onCompleted(Results());
    return Results();
}

RewardResults& RewardHandler::OpenChest(const ChestDetail& chest, CompletedCallback onCompleted) {
    return OpenChest(chest, 1, std::move(onCompleted));
}

// Does not look for a lone chest row as Apply does, so a package holding one chest still raises
// the package event alone.
RewardResults& RewardHandler::ConsumeIAPPackage(const IAPPackage& iapPackage) {
    Reset();
    ApplyBundleOnce(iapPackage.reward, 1);
    LogResult("Apply Reward");
    if (onConsumedIAPPackage) onConsumedIAPPackage(iapPackage, Results());
    return Results();
}

// The loop order is also the order of the results. Saving comes once, after the last row, instead
// of once per row.
void RewardHandler::ApplyBundleOnce(const RewardDetail& reward, int32_t multiply) {
    for (const ChestReward& row : reward.chests) Apply(row, multiply);
    for (const CurrencyReward& row : reward.currencies) Apply(row, multiply);
    for (const ItemReward& row : reward.items) Apply(row, multiply);
    for (const StatReward& row : reward.stats) Apply(row, multiply);
    Save();
}

// Neither resets nor saves, because a chest row calls it in the middle of a bundle: a Reset here
// would drop the results of earlier rows. The caller does both.
void RewardHandler::ApplyChestContent(const ChestDetail& chest, int32_t multiply) {
    for (const CurrencyReward& row : chest.currencies) Apply(row, multiply);
    for (const ItemReward& row : chest.items) Apply(row, multiply);
}

void RewardHandler::Apply(const ChestReward& row, int32_t multiply) {
    const ChestDetail* chest = FindChest(row.contentId);
    if (!chest) {
        platform::Log::Error(fmt::format("Can not apply Chest Reward with id {}: no chest has that id; the row is skipped",
                                         row.contentId));
        return;
    }
    // A multiplier of 2 does not open the chest twice: each row inside is drawn once and its
    // amount doubled.
    if (!row.key) {
        // The chest's own rows, each times the multiplier; the row's amount is not used.
        ApplyChestContent(*chest, multiply);
        return;
    }
    UserInventory* inventory = UserInventory::Ins();
    if (!inventory) {
        platform::Log::Error(fmt::format("Can not apply Chest Reward with id {}: no inventory", row.contentId));
        return;
    }
    const auto n = ScaledAmount(row.amount, multiply, fmt::format("Chest Reward with id {}", row.contentId));
    // Tests whether there is a value, not whether it is zero: an amount of 0 passes and is still
    // recorded as a result.
    if (!n) return;
    inventory->AddKey(chest->id, *n, UnitApplyType::Bundle);
    Results().Add(std::make_shared<KeyRewardResult>(*chest, row.Icon(), *n));
}

void RewardHandler::Apply(const CurrencyReward& row, int32_t multiply) {
    UserCurrency* block = UserCurrency::Ins();
    Currency* currency = block ? block->Get(row.contentId) : nullptr;
    if (!currency) {
        platform::Log::Error(fmt::format("Can not apply Currency Reward with id {}", row.contentId));
        return;
    }
    const auto n = ScaledAmount(row.amount, multiply, fmt::format("Currency Reward with id {}", row.contentId));
    if (!n) return;
    currency->AddValue(*n, false, UnitApplyType::Bundle);
    // Raised per row, before the bundle is saved, so two rows of the same currency notify twice.
    currency->Notify();
    TheState().currencyChanged = true;
    Results().Add(std::make_shared<CurrencyRewardResult>(*currency, row.Icon(), *n));
}

// The draws come in a fixed order: chance, amount, then table entry. Reordering them would change
// what a seeded generator yields.
void RewardHandler::Apply(const ItemReward& row, int32_t multiply) {
    // The chance is rolled once per row whatever the multiplier: at 0.5 and times 3, the player
    // gets all three shares or none. A failed roll is a normal outcome, so it is not logged.
    if (!row.RandomAbilityAdd(Rng())) return;
    const std::string what = fmt::format("Item Reward with id {}", row.contentId);
    const auto n = ScaledAmount(row.amount, multiply, what);
    if (!n) return;
    int32_t itemId = row.contentId;
    if (row.type == ItemRewardType::Random) {
        const GameSettingAsset* settings = GameSettingAsset::Ins();
        const ItemRandomDetail* table = settings ? settings->FindItemRandom(row.contentId) : nullptr;
        // One entry is drawn for the full amount, so a row worth 4 gives 4 of the same item, not 4
        // separate draws.
        const RandomDetail* drawn = table ? table->DoRandom(Rng()) : nullptr;
        if (!drawn) {
            platform::Log::Error(fmt::format("Can not apply {}: {}; the row is skipped", what,
                                             table ? "the random table has no entry to draw" : "no random table has that id"));
            return;
        }
        itemId = drawn->itemId;
    }
    UserInventory* inventory = UserInventory::Ins();
    Item* item = inventory ? inventory->Find(itemId) : nullptr;
    if (!item) {
        // Checked before anything changes: the inventory's AddAmount would throw here and stop
        // the bundle midway, with earlier rows granted but neither saved nor announced.
        if (itemId == row.contentId)
            platform::Log::Error(fmt::format("Can not apply {}: the player owns no such item; the row is skipped", what));
        else
            platform::Log::Error(fmt::format("Can not apply {}: the drawn item {} is not owned; the row is skipped", what,
                                             itemId));
        return;
    }
    inventory->AddAmount(itemId, *n, UnitApplyType::Bundle);
    TheState().itemChanged = true;
    Results().Add(std::make_shared<ItemRewardResult>(*item, *n));
}

// Unlike the other rows, a negative value is allowed here, since a stat may go down.
void RewardHandler::Apply(const StatReward& row, int32_t multiply) {
    if (row.value.type() != StatValueType::Int) {
        platform::Log::Error(
            fmt::format("Can not apply Stat Reward with id {}: its value {} is not an Int; the row is skipped", row.statId,
                        row.value.ToString()));
        return;
    }
    // The multiplier scales the value for both apply types: an Override of 10 times 2 sets the
    // stat to 20. A value of -5 times 3 passes as -15, but -5 times -3 is refused although 15
    // would fit, because a negative multiplier is never accepted.
    const int64_t product = static_cast<int64_t>(row.value.ToInt()) * multiply;
    if (multiply < 0 || product < std::numeric_limits<int32_t>::min() || product > std::numeric_limits<int32_t>::max()) {
        platform::Log::Error(fmt::format("Can not apply Stat Reward with id {}: value {} x {} = {} is refused; the row is "
                                         "skipped",
                                         row.statId, row.value.ToInt(), multiply, product));
        return;
    }
    const StatValue v(static_cast<int32_t>(product));
    bool applied = false;
    try {
        // Refusal can arrive in two ways, as a thrown cast error or as a false return; either one
        // skips the row without recording a result.
        applied = row.applyType == ApplyType::Addition ? UserData::AddStatValue(row.statId, v)
                                                       : UserData::SetStatValue(row.statId, v);
    } catch (const InvalidCastError& e) {
        // A Float stat takes no Int row; the stat is left as it was.
        platform::Log::Error(fmt::format("Can not apply Stat Reward with id {}: {}; the row is skipped", row.statId, e.what()));
        return;
    }
    if (!applied) {
        platform::Log::Error(fmt::format("Can not apply Stat Reward with id {}", row.statId));
        return;
    }
    // Reads the stat back, so the result holds its value after the change: adding 5 to a stat at
    // 10 records 15. The other results hold the amount granted.
    Results().Add(std::make_shared<StatRewardResult>(row.statId, UserData::GetStatValue(row.statId)));
}

// Writes only the blocks whose flag is set. The flags are left standing for CurrencyChanged and
// ItemChanged; the next Reset clears them.
void RewardHandler::Save() {
    State& s = TheState();
    if (s.currencyChanged)
        if (UserCurrency* block = UserCurrency::Ins()) block->Save();
    if (s.itemChanged)
        if (UserInventory* block = UserInventory::Ins()) block->Save();
}

void RewardHandler::LogResult(const std::string& scope) {
    const GlobalConfig* config = GlobalConfig::Ins();
    // Leaves before the result text is built, so nothing is spent on it when verbose logging is
    // off.
    if (!config || !config->verboseLog) return;
    platform::Log::Info(scope);
    // Logged line by line so that each one gets its own tab under the scope heading.
    std::istringstream lines(Results().ToString());
    for (std::string line; std::getline(lines, line);) platform::Log::Info("\t" + line);
}

}  // namespace gatehold
