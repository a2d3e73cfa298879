#pragma once
// The main screen's Coop entry. Coop matches are rationed: the player holds up to
// GameConfig::coopMaxPlayTime plays, each match spends one, and once none is left a countdown of
// coopRefreshMinutes refills them all. While plays are left the button shows "N/max" and starts a
// match; at none it shows the countdown, the diamond price of a refill and the rewarded-video
// button that earns one play.
//
// The button follows the save block's "Coop" scope while it is enabled, and checks the refill
// time against the wall clock every frame, so the refill lands on the first frame at or after it.
#include <string>
#include <vector>

#include "battle/tutorial/UITutorialHandTouch.h"
#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/UICountDownTime.h"

namespace gatehold {

class CoopButton : public platform::Component, public IObserver, public LayoutParts {
    GATEHOLD_TYPE(CoopButton)
public:
    // Real seconds between the button's appearance and the guide's hand.
    static constexpr double kHandDelaySeconds = 0.2;
    // "{0}/{1}": the plays left and the most a player holds.
    static constexpr const char* kPlaysKey = "TXT_COOP_PLAYS";

    // Shown while no play is left.
    platform::ObjectRef<platform::GameObject> countDownNode;
    // Shown while plays are left.
    platform::ObjectRef<platform::GameObject> playNode;
    // Usable while plays are left.
    platform::ObjectRef<platform::Button> playButton;
    platform::ObjectRef<UICountDownTime> countDownTime;
    platform::ObjectRef<platform::Text> playTimeText;
    platform::ObjectRef<platform::Text> buyCostText;
    // Optional: without it there is no guide to show.
    platform::ObjectRef<UITutorialHandTouch> tutorialHandTouch;
    // Optional: the refill and rewarded-video buttons, shown with the countdown (a purchase or a
    // video is offered only to a player who has no play left).
    platform::ObjectRef<platform::GameObject> buyNode;
    platform::ObjectRef<platform::GameObject> adNode;

    template <class V>
    void Visit(V& v) {
        v("countDownNode", countDownNode);
        v("playNode", playNode);
        v("playButton", playButton);
        v("countDownTime", countDownTime);
        v("playTimeText", playTimeText);
        v("buyCostText", buyCostText);
        v("tutorialHandTouch", tutorialHandTouch);
        v("buyNode", buyNode);
        v("adNode", adNode);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // Refills the plays once the countdown's time has come, then shows the plays or the
    // countdown.
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    // Starts a Coop match while a play is left; the guide to this button is then done with.
    void PlayCoop();
    // With no play left: a full refill for coopPlayTimeCost diamonds, written in one go with the
    // diamonds it costs; a player short of diamonds is offered the missing ones instead.
    void BuyPlayTime();
    // A watched rewarded video earns one play (never past the maximum); the countdown, if it
    // runs, keeps running.
    void WatchAddBuyPlayTime();

    // The plays text for `plays` of `most`, through its key.
    static std::string PlaysText(int32_t plays, int32_t most);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void HideHand();

    BlockSubscription subscription_;
    platform::Executer executer_;
};

}  // namespace gatehold
