/*
 * Compares the kill count and pass level with those recorded when the component was last disabled,
 * and turns the difference into flying icons followed by a replay of the pass's bar. OnEnable
 * plans the volleys, Send launches one pooled icon for each kill shown, and a delayed call starts
 * the bar. OnDisable cancels that call and takes the record for the next showing.
 */
#include "progression/battlepass/UIKillCountAnim.h"

#include <algorithm>
#include <cmath>

#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/util/PoolSystem.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "progression/battlepass/BattlePass.h"
#include "progression/cards/UIHero3D.h"

namespace gatehold {
namespace {

// An icon waiting for its start stays active, so that the pool does not take it back for the
// next icon of the same volley: it only draws nothing.
void Draw(platform::GameObject& icon, bool drawn) {
    for (platform::Image* image : icon.GetComponentsInChildren<platform::Image>(true)) image->SetEnabled(drawn);
}

}  // namespace

void UIKillCountAnim::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "killCountImage", killCountImage);
    Need(missing, "heroDeck3D", heroDeck3D);
    Need(missing, "battlePassProgressAnim", battlePassProgressAnim);
}

// 12 kills give 2.4 and so 2 volleys, 13 give 2.6 and so 3; 1 kill rounds to 0 and is raised to 1,
// and 100 kills give 20, cut to 10.
int32_t UIKillCountAnim::Volleys(int32_t kills) {
    const double share = std::nearbyint(static_cast<double>(kills) / kKillsPerVolley);
    return static_cast<int32_t>(std::clamp(share, 1.0, static_cast<double>(kMostVolleys)));
}

void UIKillCountAnim::OnCreated() { executer_.Bind(&gameObject()); }

void UIKillCountAnim::OnEnable() {
    // Before the first OnDisable the record is still zero, so without this exit the player's whole
    // kill count would pass for new kills.
    if (firstLaunch_) {
        firstLaunch_ = false;
        return;
    }
    UserSaveData* save = UserSaveData::Ins();
    if (!save) return;
    const BattlePass& pass = save->battlePass;
    const int32_t kills = UserProperty::KillCount().AsInt();
    if (lastLevel_ == pass.level && lastKillCount_ == kills) return;
    // May be zero or negative, for instance when only the level changed: no icon flies then, but
    // the bar below still replays.
    int32_t left = kills - lastKillCount_;
    icons_.clear();
    if (left > 0 && killCountImage && heroDeck3D) {
        const int32_t volleys = Volleys(left);
        std::vector<platform::Ref<platform::GameObject>> heroes;
        for (UIHero3D* stand : heroDeck3D->UIHero3Ds())
            if (stand->gameObject().ActiveSelf()) heroes.emplace_back(&stand->gameObject());
        // With 12 kills and 5 heroes there are 2 volleys: 5 icons at once, 5 more after 0.1 s, and
        // 2 kills without an icon. With 3 kills only the first 3 heroes send one.
        for (int32_t volley = 0; volley < volleys && left > 0 && !heroes.empty(); ++volley)
            for (size_t i = 0; i < heroes.size() && left > 0; ++i, --left)
                if (heroes[i]) Send(*heroes[i], kVolleyGapSeconds * volley);
    }
    if (UIBattlePassProgressAnim* bar = battlePassProgressAnim.Get()) {
        // The old values must be on the bar during the delay, or it would show the gain before the
        // icons arrive. At normal game speed the replay starts as the first volley lands; a tenth
        // volley leaves at 0.9 s and lands at 1.4 s, with the bar already moving.
        bar->DisplayLastValue();
        platform::Ref<UIBattlePassProgressAnim> target(bar);
        executer_.DelayRealtime(kReplayDelaySeconds, [target] {
            if (target) target->PlayAnim();
        });
    }
}

void UIKillCountAnim::Send(platform::GameObject& from, double delay) {
    platform::GameObject* icon = PoolSystem::RequireObject(killCountImage.Get(), true);
    if (!icon) return;
    icons_.emplace_back(icon);
    UIBattlePassProgressAnim* bar = battlePassProgressAnim.Get();
    platform::GameObject* target = bar ? bar->killIcon.Get() : nullptr;
    icon->SetParent(gameObject().Parent(), true);
    if (target) icon->transform.SetLocalScale(target->transform.LocalScale() * 0.5f);
    icon->transform.SetPosition(from.transform.Position());
    Draw(*icon, false);
    // Without a target the icon stays over its hero for the length of the flight, and still
    // completes and returns to the pool.
    const platform::Vector3 to = target ? target->transform.Position() : from.transform.Position();
    platform::Ref<platform::GameObject> flying(icon);
    platform::Tweens::Move(icon->transform, to, kFlightSeconds)
        ->SetEase(platform::Ease::Linear)
        ->SetDelay(delay)
        ->SetTarget(icon)
        ->OnStart([flying] {
            if (flying) Draw(*flying, true);
        })
        ->OnComplete([flying] {
            // Deactivated, it goes back to its pool.
            if (flying) flying->SetActive(false);
        });
}

void UIKillCountAnim::OnDisable() {
    // Keeps a replay still waiting from starting on a bar whose screen has gone away.
    executer_.CancelAll();
    if (UserSaveData* save = UserSaveData::Ins()) {
        lastLevel_ = save->battlePass.level;
        lastKillCount_ = UserProperty::KillCount().AsInt();
    }
}

}  // namespace gatehold
