/*
 * Lists granted rewards in cells, leaving out stat results. ShowRewards turns away a list with no
 * row to show before it asks the dialog manager, and ShowItem wraps a single item so that it takes
 * the same path. OnWillShow then keeps its own copy of the results and binds the filtered ones to
 * the cells. Its filter has to match the one in HasRowToShow, or the dialog could open empty.
 */
#include "progression/rewards/RewardInfoDialog.h"

#include "platform/Log.h"
#include "presentation/views/DialogManager.h"

namespace gatehold {

bool RewardInfoDialog::HasRowToShow(const RewardResults& rewardResults) {
    for (const auto& result : rewardResults.rewards)
        if (result && result->Type() != RewardType::Stat) return true;
    return false;
}

RewardInfoDialog* RewardInfoDialog::ShowRewards(const RewardResults& rewardResults) {
    if (!HasRowToShow(rewardResults)) return nullptr;
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    return dynamic_cast<RewardInfoDialog*>(manager->ShowWithParams(kName, {rewardResults}));
}

RewardInfoDialog* RewardInfoDialog::ShowItem(Item& item, int32_t amount) {
    RewardResults results;
    results.Add(std::make_shared<ItemRewardResult>(item, amount));
    return ShowRewards(results);
}

void RewardInfoDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, so a wrong
    // parameter ends like a missing one: an error in the log and an empty list.
    const auto* given = params.empty() ? nullptr : std::any_cast<RewardResults>(&params[0]);
    if (!given) platform::Log::Error("RewardInfo: shown without its results; it lists nothing");
    rewardResults_ = given ? given->Copy() : RewardResults{};

    std::vector<std::shared_ptr<RewardResult>> shown;
    for (const auto& result : rewardResults_.rewards)
        if (result && result->Type() != RewardType::Stat) shown.push_back(result);
    listContainer.SetList(rewardContainer.Get(), shown,
                          [](const std::shared_ptr<RewardResult>& result, UIRewardResult& cell) { cell.SetData(*result); });
}

void RewardInfoDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "rewardContainer", rewardContainer);
    if (rewardContainer && !rewardContainer->GetComponentInChildren<UIRewardResult>(true))
        missing.emplace_back("rewardContainer (its first UIRewardResult cell)");
}

}  // namespace gatehold
