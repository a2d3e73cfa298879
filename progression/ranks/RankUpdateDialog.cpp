/*
 * Presents a change of rank as medals under a promotion or a demotion node. The static entry
 * points hand two rank rows to the dialog manager as positional parameters, and OnWillShow unpacks
 * them and sets both nodes and all four medals again. Sender and receiver have to agree on the
 * order and the exact pointer type of the parameters, because a swapped pair would turn a
 * promotion into a demotion.
 */
#include "progression/ranks/RankUpdateDialog.h"

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"
#include "presentation/views/DialogManager.h"
#include "progression/RankConfig.h"

namespace gatehold {

namespace {
// A medal of a row that may be none: hidden with the row gone, so no earlier showing's medal
// lingers in its place.
void ShowMedal(const platform::ObjectRef<UIRankMedal>& medal, const RankConfig* row) {
    UIRankMedal* part = medal.Get();
    if (!part) return;
    part->SetRank(row);
    part->gameObject().SetActive(row != nullptr);
}
}  // namespace

RankUpdateDialog* RankUpdateDialog::Show(const RankConfig* newRank, const RankConfig* oldRank) {
    if (!newRank && !oldRank) return nullptr;
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    // The cast gives null for a dialog of another class as well as for none.
    return dynamic_cast<RankUpdateDialog*>(manager->ShowWithParams(kName, {newRank, oldRank}));
}

RankUpdateDialog* RankUpdateDialog::ShowCurrent() {
    const GameConfig* config = GameConfig::Ins();
    if (!config) return nullptr;
    return Show(config->FindRank(UserProperty::Rank().AsInt()), config->FindRank(UserProperty::LastRank().AsInt()));
}

void RankUpdateDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    const auto* newRank = ParamOr<const RankConfig*>(params, 0, nullptr);
    const auto* oldRank = ParamOr<const RankConfig*>(params, 1, nullptr);
    const bool both = newRank && oldRank;
    // Both comparisons are strict: rank 3 to 5 shows the promotion node, 5 to 3 the demotion node,
    // and equal ranks show neither.
    if (platform::GameObject* node = promotedNode.Get()) node->SetActive(both && oldRank->rank < newRank->rank);
    if (platform::GameObject* node = demotedNode.Get()) node->SetActive(both && newRank->rank < oldRank->rank);
    ShowMedal(promoteNewRankMedal, newRank);
    ShowMedal(demoteNewRankMedal, newRank);
    ShowMedal(promoteOldRankMedal, oldRank);
    ShowMedal(demoteOldRankMedal, oldRank);
}

void RankUpdateDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "promotedNode", promotedNode);
    Need(missing, "promoteNewRankMedal", promoteNewRankMedal);
    Need(missing, "promoteOldRankMedal", promoteOldRankMedal);
    Need(missing, "demotedNode", demotedNode);
    Need(missing, "demoteNewRankMedal", demoteNewRankMedal);
    Need(missing, "demoteOldRankMedal", demoteOldRankMedal);
}

}  // namespace gatehold
