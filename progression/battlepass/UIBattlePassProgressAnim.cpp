/*
 * Shows the pass's level and experience, and can replay the gain since the component was last
 * disabled as a chain of bar fills. OnDisable records where the pass stood; DisplayLastValue
 * paints that record and PlayAnim starts the chain, in which each finished tween starts the next
 * through DoTweenEXP. At most one tween is held at a time, and playingAnim_ stays set across the
 * whole chain, so that notifications do not paint over it.
 */
#include "progression/battlepass/UIBattlePassProgressAnim.h"

#include <cmath>

#include "framework/data/UserData.h"
#include "progression/battlepass/BattlePass.h"
#include "progression/battlepass/BattlePassScreens.h"
#include "progression/battlepass/BattlePassSeasonConfig.h"

namespace gatehold {

void UIBattlePassProgressAnim::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "levelText", levelText);
    Need(missing, "progress", progress);
    Need(missing, "killIcon", killIcon);
}

void UIBattlePassProgressAnim::OnEnable() {
    playingAnim_ = false;
    const BattlePassSeasonConfig* season = battlepass::CurrentSeason();
    // A season naming no stat would subscribe to every stat under the empty scope.
    if (const std::string stat = season ? UserData::GetStatName(season->requireStatId) : ""; !stat.empty())
        subscription_.Subscribe(UserData::Ins(), this, false, {stat});
    else
        OnNotify(nullptr, {});
}

// The record comes from the pass and not from the bar, so a replay cut short here is not resumed
// later: the next one starts from where the pass stood at this moment. Without a pass the earlier
// record is kept.
void UIBattlePassProgressAnim::OnDisable() {
    if (const BattlePass* pass = battlepass::Current()) {
        lastEXP_ = pass->EXP();
        lastLevel_ = pass->level;
        lastRequire_ = pass->Require();
    }
    StopTween();
    playingAnim_ = false;
    subscription_.Unsubscribe(this);
}

void UIBattlePassProgressAnim::OnDestroy() {
    StopTween();
    subscription_.Unsubscribe(this);
}

void UIBattlePassProgressAnim::OnNotify(IObservable*, const Scopes&) {
    // A notification that arrives during a replay is dropped, not queued. Its change is still
    // picked up, because the chain reads the pass again at the end of each level.
    if (playingAnim_) return;
    if (const BattlePass* pass = battlepass::Current()) {
        const battlepass::ShownProgress shown = battlepass::Shown(*pass);
        Show(shown.level, shown.exp, shown.require);
    }
}

void UIBattlePassProgressAnim::Show(int32_t level, int32_t exp, int32_t require) {
    if (platform::Text* text = levelText.Get()) text->text = std::to_string(level);
    if (UIProgress* bar = progress.Get()) bar->SetProgress(exp, require, 0);
}

void UIBattlePassProgressAnim::DisplayLastValue() { Show(lastLevel_, lastEXP_, lastRequire_); }

// With a record of level 3 at 30 of 50 and a pass now at level 5 with 10 experience, the bar runs
// 30 to 50 as level 3, 0 to the full requirement as level 4, then 0 to 10 as level 5. When the
// level has not risen, one tween goes from the recorded experience to the present one.
void UIBattlePassProgressAnim::PlayAnim() {
    const BattlePass* pass = battlepass::Current();
    if (playingAnim_ || !pass) return;
    playingAnim_ = true;
    if (lastLevel_ < pass->level)
        DoTweenEXP(lastEXP_, lastRequire_, lastRequire_, lastLevel_);
    else
        DoTweenEXP(lastEXP_, pass->EXP(), lastRequire_, lastLevel_);
}

void UIBattlePassProgressAnim::StopTween() {
    if (tween_) tween_->Kill();
    tween_.reset();
}

void UIBattlePassProgressAnim::DoTweenEXP(int32_t fromEXP, int32_t toEXP, int32_t require, int32_t currentLevel) {
    StopTween();
    if (platform::AudioSource* sound = battleGained.Get()) sound->Play();
    if (platform::Text* text = levelText.Get()) text->text = std::to_string(currentLevel);
    platform::Ref<UIBattlePassProgressAnim> self(this);
    // The callbacks hold a Ref and check it, since the tween may call back after the component is
    // gone. Values are rounded to whole experience points, because the bar takes integers.
    tween_ = platform::Tweens::Value(static_cast<float>(fromEXP), static_cast<float>(toEXP), kFillSeconds,
                                     [self, require](float value) {
                                         if (UIProgress* bar = self ? self->progress.Get() : nullptr)
                                             bar->SetProgress(static_cast<int32_t>(std::lround(value)), require, 0);
                                     });
    tween_->SetEase(platform::Ease::Linear)->SetTarget(&gameObject())->OnComplete([self, currentLevel] {
        if (!self) return;
        // The tween that ends here is done: the next level's must not kill it.
        self->tween_.reset();
        const BattlePass* pass = battlepass::Current();
        const BattlePassSeasonConfig* season = pass ? pass->SeasonConfig() : nullptr;
        const int32_t next = currentLevel + 1;
        const BattlePassLevel* row = season ? season->Find(next) : nullptr;
        // The chain ends at the pass's level, or earlier when the season has no row for the next
        // level. The pass is tested first because its level is read right after. Clearing the flag
        // lets notifications paint the bar again.
        if (!pass || currentLevel >= pass->level || !row) {
            self->playingAnim_ = false;
            return;
        }
        // A level already passed fills to its end; the last one stops at the experience held now.
        // The pass was fetched anew above, so a level gained during the replay lengthens the
        // chain.
        const int32_t to = next < pass->level ? row->requireValue : pass->EXP();
        self->DoTweenEXP(0, to, row->requireValue, next);
    });
}

}  // namespace gatehold
