/*
 * Shows the season number and counts down to the next season refresh. The subscription lasts from
 * creation to destruction, while OnEnable refreshes as well, since the time left has changed while
 * the header was hidden.
 */
#include "progression/battlepass/UIBattlePassSeason.h"

#include "framework/data/UserSaveData.h"
#include "platform/WallClock.h"
#include "progression/battlepass/BattlePass.h"
#include "progression/battlepass/BattlePassScreens.h"

namespace gatehold {

void UIBattlePassSeason::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "seasonText", seasonText);
    Need(missing, "countDownTime", countDownTime);
}

void UIBattlePassSeason::OnCreated() { subscription_.Subscribe(UserSaveData::Ins(), this, false, {UserSaveData::kBattlePass}); }

void UIBattlePassSeason::OnEnable() { Refresh(); }

void UIBattlePassSeason::OnDestroy() { subscription_.Unsubscribe(this); }

void UIBattlePassSeason::OnNotify(IObservable*, const Scopes&) { Refresh(); }

void UIBattlePassSeason::Refresh() {
    const BattlePass* pass = battlepass::Current();
    if (!pass) return;
    if (UICountDownTime* countdown = countDownTime.Get()) {
        // The time left is worked out from the clock at each refresh, so restarting the countdown
        // adds no drift. A refresh time already past, say by 5 seconds, gives -5 and starts the
        // countdown at 0.
        const double left = (pass->nextSeasonRefresh - platform::WallClock::Current()->LocalNow()).TotalSeconds();
        countdown->StartWithDuration(left > 0 ? static_cast<float>(left) : 0.0f);
    }
    if (UIParamText* text = seasonText.Get()) text->SetParam(kSeasonParam, pass->season);
}

}  // namespace gatehold
