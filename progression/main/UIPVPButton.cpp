/*
 * Starts a PVP match on a press and, while the save's guidePlayPVP flag is set, has a tutorial
 * hand appear on the button after a delay. The first press clears the flag.
 */
#include "progression/main/UIPVPButton.h"

#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "framework/data/UserSaveData.h"
#include "progression/main/GuideHand.h"

namespace gatehold {
namespace {

bool GuidePending() {
    const UserSaveData* save = UserSaveData::Ins();
    return save && save->guidePlayPVP;
}

}  // namespace

void UIPVPButton::OnEnable() { ShowGuideHandLater(*this, executer_, tutorialHandTouch, GuidePending, kHandDelaySeconds); }

void UIPVPButton::Play() {
    if (GameManager* manager = GameBroker::Manager()) manager->PlayPVP();
    UserSaveData* save = UserSaveData::Ins();
    if (!save || !save->guidePlayPVP) return;
    save->guidePlayPVP = false;
    save->dirty = true;
    // Drops a hand still waiting out its delay, which hiding alone would let appear after the
    // press.
    executer_.CancelAll();
    HideHand();
}

void UIPVPButton::HideHand() { HideGuideHand(tutorialHandTouch); }

}  // namespace gatehold
