#include "progression/ranks/RankUpdateDialog.h"

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"
#include "presentation/views/DialogManager.h"

namespace gatehold {

RankUpdateDialog* RankUpdateDialog::Show(const RankConfig* newRank, const RankConfig* oldRank) {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    return dynamic_cast<RankUpdateDialog*>(manager->ShowWithParams(kName, {newRank, oldRank}));
}

RankUpdateDialog* RankUpdateDialog::ShowCurrent() {
    const GameConfig* config = GameConfig::Ins();
    if (!config) return nullptr;
    return Show(config->FindRank(UserProperty::Rank().AsInt()), config->FindRank(UserProperty::LastRank().AsInt()));
}

void RankUpdateDialog::OnWillShow(const ViewParams& params) { Dialog::OnWillShow(params); }

}  // namespace gatehold
