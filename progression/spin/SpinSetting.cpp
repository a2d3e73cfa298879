/*
 * Looks up wheels and prizes by id and checks their configuration, collecting problems as lines of
 * text instead of stopping at the first. Validate runs ValidateData over the wheels' records, then
 * loads the dialog layout and has ValidateLayout match the ids set there against those records.
 * Multiplier does not rely on that check having run: it applies the same limits itself and falls
 * back to 1.
 */
#include "progression/spin/SpinSetting.h"

#include <cmath>
#include <fmt/format.h>

#include "framework/definitions/AssetCheck.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/time/TimerSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "progression/spin/UISpinController.h"
#include "progression/spin/UISpinItem.h"

namespace gatehold {

const SpinItemConfig* SpinConfig::Find(int32_t itemId) const {
    for (const SpinItemConfig& item : spinItems)
        if (item.id == itemId) return &item;
    return nullptr;
}

int32_t SpinConfig::Multiplier() const {
    // Accepts whole numbers from 1 to 1000000 and turns everything else into 1: 3 gives 3, while
    // 2.5, 0 and infinity give 1. The upper bound also keeps the cast within int32_t.
    if (!std::isfinite(multiplyValue) || multiplyValue < 1 || multiplyValue > 1000000 ||
        std::trunc(multiplyValue) != multiplyValue)
        return 1;
    return static_cast<int32_t>(multiplyValue);
}

const SpinConfig* SpinSetting::Find(int32_t spinId) const {
    for (const SpinConfig& spin : spins)
        if (spin.id == spinId) return &spin;
    return nullptr;
}

std::vector<std::string> SpinSetting::Validate() const {
    std::vector<std::string> problems = ValidateData();
    const platform::GameObject* layout = platform::Resources::LoadPrefab(kLayout);
    const std::string where = std::string("Prefabs/") + kLayout + ".json";
    if (!layout) {
        problems.push_back(where + ": the wheels' dialog layout is missing");
        return problems;
    }
    for (std::string& line : ValidateLayout(*layout, where)) problems.push_back(std::move(line));
    return problems;
}

namespace {

// A whole prize chance's share, within half of the last digit the prize list shows (0.01 %).
constexpr double kShareTolerance = 0.00005 + 1e-7;

void CheckPrice(AssetCheck& check, const std::string& record, const char* field, const PriceConfig& price) {
    const GameDefinitionAsset* definitions = GameDefinitionAsset::Ins();
    // A null definitions asset counts as an unknown currency, so the price is reported rather than
    // passed. The amount is tested separately, so one price can yield two lines.
    if (!definitions || !definitions->FindCurrency(price.currencyId))
        check.Add(record, std::string(field) + ".currencyId",
                  "no currency of " + GameDefinitionAsset::ResourcePath() + ".json has the id " +
                      std::to_string(price.currencyId));
    if (price.value < 0)
        check.Add(record, std::string(field) + ".value", std::to_string(price.value) + ": a price is 0 or more");
}

void CheckTimer(AssetCheck& check, const std::string& record, const char* field, int32_t timerId, bool required) {
    // kNoTimer is a problem only where a timer is required. Any other id has to exist, required or
    // not.
    if (timerId == SpinConfig::kNoTimer) {
        if (required) check.Add(record, field, "a free wheel needs the timer of its cooldown");
        return;
    }
    const TimerSetting* timers = TimerSetting::Ins();
    if (!timers || !timers->Find(timerId))
        check.Add(record, field,
                  "no timer of " + TimerSetting::ResourcePath() + ".json has the id " + std::to_string(timerId));
}

}  // namespace

std::vector<std::string> SpinSetting::ValidateData() const {
    const std::string file = ResourcePath() + ".json";
    AssetCheck check(file);
    // Find returns the first match, so a second wheel with the same id could never be reached; the
    // same goes for prizes within a wheel. Two wheels may reuse a prize id, as prizes are checked
    // per wheel.
    check.Unique("", "spins", spins, false);
    for (size_t i = 0; i < spins.size(); ++i) {
        const SpinConfig& spin = spins[i];
        const std::string record = AssetCheck::Record("spins", i, spin);
        check.Unique(record + ".", "spinItems", spin.spinItems, false);
        if (spin.spinItems.empty()) check.Add(record, "spinItems", "a wheel needs at least one prize");
        if (!std::isfinite(spin.multiplyValue) || spin.multiplyValue < 1 ||
            std::trunc(spin.multiplyValue) != spin.multiplyValue || spin.multiplyValue > 1000000)
            check.Add(record, "multiplyValue",
                      fmt::format("{}: the premium multiplier is a whole number from 1 up", spin.multiplyValue));
        // A wheel spun by watching an ad has its prices left unchecked, but for it freeSpinTimer
        // becomes required below.
        if (!spin.watchAd) {
            CheckPrice(check, record, "cost", spin.cost);
            CheckPrice(check, record, "premiumCost", spin.premiumCost);
        }
        CheckTimer(check, record, "premiumSpinTimer", spin.premiumSpinTimer, false);
        CheckTimer(check, record, "freeSpinTimer", spin.freeSpinTimer, spin.watchAd);

        int64_t total = 0;
        // Negative weights count as 0, so a bad one does not skew the shares of the rest: 50, -10
        // and 50 total 100, and each 50 is still a share of 0.5.
        for (const SpinItemConfig& item : spin.spinItems) total += item.ratio > 0 ? item.ratio : 0;
        if (!spin.spinItems.empty() && total <= 0)
            check.Add(record, "spinItems", "the weights add up to 0: no prize could be drawn fairly");
        for (size_t k = 0; k < spin.spinItems.size(); ++k) {
            const SpinItemConfig& item = spin.spinItems[k];
            const std::string prize = record + "." + AssetCheck::Record("spinItems", k, item);
            if (item.ratio < 0) check.Add(prize, "ratio", std::to_string(item.ratio) + ": a weight is 0 or more");
            // Needs a positive total to divide by; a negative weight was reported just above and
            // gets no second line. For weight 1 of 3 the share is about 0.33333, so a listed
            // 0.3333 is off by about 0.000033 and passes, while 0.333 is off by about 0.00033 and
            // is reported.
            if (total > 0 && item.ratio >= 0) {
                const double share = static_cast<double>(item.ratio) / static_cast<double>(total);
                if (!std::isfinite(item.ratioPercent) || std::fabs(item.ratioPercent - share) > kShareTolerance)
                    check.Add(prize, "ratioPercent",
                              fmt::format("{} but the weight {} of {} is a share of {:.4f}", item.ratioPercent, item.ratio,
                                          total, share));
            }
            if (item.reward.rewards.empty())
                check.Add(prize, "reward", "the prize grants nothing");
            // ValidateReward is handed the file and prize path itself, so its lines join the list
            // directly instead of through Add.
            for (std::string& line : ValidateReward(item.reward, file + ": " + prize + ".reward"))
                check.Lines().push_back(std::move(line));
        }
    }
    return check.Take();
}

std::vector<std::string> SpinSetting::ValidateLayout(const platform::GameObject& root, const std::string& where) const {
    std::vector<std::string> problems;
    for (const UISpinController* controller : root.GetComponentsInChildren<UISpinController>(true)) {
        if (!Find(controller->spinId))
            problems.push_back(fmt::format("{}: {}: the wheel's spinId {} names no wheel of {}.json", where,
                                           controller->gameObject().Name(), controller->spinId, ResourcePath()));
    }
    for (const UISpinItem* cell : root.GetComponentsInChildren<UISpinItem>(true)) {
        const UISpinController* controller = cell->spinController.Get();
        const std::string name = cell->gameObject().Name();
        if (!controller) {
            problems.push_back(where + ": " + name + ": the prize cell has no spinController");
            continue;
        }
        // A cell whose wheel is unknown adds no line of its own: the loop above already reports a
        // controller under this root with such a spinId.
        const SpinConfig* spin = Find(controller->spinId);
        if (spin && !spin->Find(cell->spinItemId))
            problems.push_back(fmt::format("{}: {}: spinItemId {} names no prize of the wheel {} (\"{}\")", where, name,
                                           cell->spinItemId, spin->id, spin->name));
    }
    return problems;
}

}  // namespace gatehold
