/*
 * Keeps a level label, an experience bar and a "left to the next level" label in step with the
 * current battle pass. The call in OnEnable and both subscriptions all end in Refresh, which reads
 * the pass afresh and takes nothing from the notification itself, so repeated or overlapping
 * notifications do no harm. The subscriptions last from OnEnable to OnDisable.
 */
#include "progression/battlepass/UIBattlePassProgress.h"

#include <algorithm>
#include <exception>

#include "framework/data/UserData.h"
#include "framework/data/UserSaveData.h"
#include "platform/engine/GameObject.h"
#include "framework/util/StringExt.h"
#include "progression/battlepass/BattlePass.h"
#include "progression/battlepass/BattlePassScreens.h"
#include "progression/battlepass/BattlePassSeasonConfig.h"

namespace gatehold {

void UIBattlePassProgress::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "levelText", levelText);
    Need(missing, "requireText", requireText);
    Need(missing, "uiProgress", uiProgress);
}

// The lookup runs once and its answer is kept even when it is null, so a label without a
// UIParamText is not searched at each refresh. A UIParamText added after the first call is
// therefore not noticed.
UIParamText* UIBattlePassProgress::ParamText() {
    if (!paramLooked_) {
        paramLooked_ = true;
        if (platform::Text* text = requireText.Get()) paramText_ = platform::Ref<UIParamText>(text->gameObject().GetComponent<UIParamText>());
    }
    return paramText_.Get();
}

void UIBattlePassProgress::OnEnable() {
    const BattlePassSeasonConfig* season = battlepass::CurrentSeason();
    // A season naming no stat would subscribe to every stat under the empty scope.
    if (const std::string stat = season ? UserData::GetStatName(season->requireStatId) : ""; !stat.empty())
        statSubscription_.Subscribe(UserData::Ins(), this, false, {stat});
    passSubscription_.Subscribe(UserSaveData::Ins(), this, false, {UserSaveData::kBattlePass});
    Refresh();
}

void UIBattlePassProgress::OnDisable() {
    statSubscription_.Unsubscribe(this);
    passSubscription_.Unsubscribe(this);
}

void UIBattlePassProgress::OnDestroy() { OnDisable(); }

void UIBattlePassProgress::OnNotify(IObservable*, const Scopes&) { Refresh(); }

void UIBattlePassProgress::Refresh() {
    const BattlePass* pass = battlepass::Current();
    if (!pass) return;
    const battlepass::ShownProgress shown = battlepass::Shown(*pass);
    if (platform::Text* text = levelText.Get()) text->text = std::to_string(shown.level);
    const int32_t require = shown.require;
    const int32_t exp = shown.exp;
    // Experience above the requirement reads as nothing left: 30 of 50 gives 20, while 60 of 50
    // gives 0 and not -10.
    const int32_t left = std::max(0, require - exp);
    if (UIParamText* param = ParamText()) {
        param->SetParam(kProgressParam, left);
    } else if (platform::Text* text = requireText.Get()) {
        const BattlePassSeasonConfig* season = pass->SeasonConfig();
        // The bare amount goes in first because it is both the argument of the format and the
        // fallback: when Format throws, the assignment below never happens and the number stays.
        text->text = std::to_string(left);
        try {
            if (season && !season->requireDescription.empty())
                text->text = StringExt::Format(season->requireDescription, {text->text});
        } catch (const std::exception&) {
            // Authored text the content check should have refused: the bare amount still reads.
        }
    }
    if (UIProgress* progress = uiProgress.Get()) progress->SetProgress(exp, require, 0);
}

}  // namespace gatehold
