/*
 * Fills one row per level of the current season. Creation subscribes to the battle-pass block of
 * the save, and both enabling and each notification run Refresh, which collects the child rows,
 * drops dead ones, copies the first for missing levels and rewrites each row it reaches.
 */
#include "progression/battlepass/UIBattlePass.h"

#include "framework/data/UserSaveData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "progression/battlepass/BattlePassScreens.h"

namespace gatehold {

void UIBattlePass::OnCreated() { subscription_.Subscribe(UserSaveData::Ins(), this, false, {UserSaveData::kBattlePass}); }

void UIBattlePass::OnEnable() { Refresh(); }

void UIBattlePass::OnDestroy() { subscription_.Unsubscribe(this); }

void UIBattlePass::OnNotify(IObservable*, const Scopes&) { Refresh(); }

std::vector<UIBattlePassLevel*> UIBattlePass::Levels() const {
    std::vector<UIBattlePassLevel*> levels;
    for (const auto& level : levels_)
        if (level) levels.push_back(level.Get());
    return levels;
}

void UIBattlePass::Refresh() {
    if (levels_.empty())
        for (UIBattlePassLevel* level : gameObject().GetComponentsInChildren<UIBattlePassLevel>(true))
            levels_.emplace_back(level);
    // Rows whose objects have gone are dropped, so a copy is made in their place.
    std::erase_if(levels_, [](const platform::Ref<UIBattlePassLevel>& level) { return !level; });
    const BattlePassSeasonConfig* season = battlepass::CurrentSeason();
    // With no row left there is no pattern to copy, so nothing can be built.
    if (!season || levels_.empty()) return;
    const bool paid = battlepass::PaidOwned();
    for (size_t i = 0; i < season->battlePassLevels.size(); ++i) {
        // With 5 rows and 8 levels, i = 5 to 7 each append a copy, so levels_[i] exists below. A
        // failed copy ends the refresh with the earlier rows already updated.
        if (i >= levels_.size()) {
            platform::GameObject* copy = platform::Resources::Instantiate(&levels_.front()->gameObject(), &gameObject());
            UIBattlePassLevel* level = copy ? copy->GetComponent<UIBattlePassLevel>() : nullptr;
            if (!level) return;
            levels_.emplace_back(level);
        }
        UIBattlePassLevel& level = *levels_[i];
        level.SetBattlePassLevel(season->battlePassLevels[i]);
        level.UpdateUI(season->battlePassLevels[i], paid);
    }
}

}  // namespace gatehold
