#include "progression/main/UIPVPButton.h"

#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "framework/data/UserSaveData.h"

namespace gatehold {
namespace {

bool GuidePending() {
    const UserSaveData* save = UserSaveData::Ins();
    return save && save->guidePlayPVP;
}

}  // namespace

void UIPVPButton::OnEnable() {
    HideHand();
    if (!GuidePending() || !tutorialHandTouch) return;
    // Bound to the button: hidden before the delay is up, it shows no hand.
    if (!executer_.IsBound()) executer_.Bind(&gameObject());
    executer_.CancelAll();
    executer_.DelayRealtime(kHandDelaySeconds, [this] {
        if (!GuidePending()) return;
        if (UITutorialHandTouch* hand = tutorialHandTouch.Get()) hand->Play();
    });
}

void UIPVPButton::Play() {
    if (GameManager* manager = GameBroker::Manager()) manager->PlayPVP();
    UserSaveData* save = UserSaveData::Ins();
    if (!save || !save->guidePlayPVP) return;
    save->guidePlayPVP = false;
    save->dirty = true;
    executer_.CancelAll();
    HideHand();
}

void UIPVPButton::HideHand() {
    if (UITutorialHandTouch* hand = tutorialHandTouch.Get()) hand->Hide();
}

}  // namespace gatehold
