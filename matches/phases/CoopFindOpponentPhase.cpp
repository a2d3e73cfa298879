/*
 * Finds a recorded partner for a Coop match and puts the record into the partner board's bot.
 * OnEnter clears the last search, resets the mode and starts the request that Ask describes.
 * UserGameAction links the steps: it is emptied on entry, exposed to the base search through
 * Answer, and read by DoEnterPlayPhase, which fits out the boards before play is entered.
 */
#include "matches/phases/CoopFindOpponentPhase.h"

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "framework/data/UserSaveData.h"
#include "matches/bot/BotController.h"
#include "matches/cloud/CloudFunctions.h"
#include "matches/modes/CoopMode.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "progression/MapSkinDetail.h"

namespace gatehold {

namespace {

CharacterController* Partner(CoopMode* mode) { return mode ? mode->opponent.Get() : nullptr; }

}  // namespace

void CoopFindOpponentPhase::OnEnter() {
    ResetSearch();
    UserGameAction.reset();
    CoopMode = GameManager ? GameManager->coopMode.Get() : nullptr;
    // Without a mode neither the dialog nor the request is started.
    if (!CoopMode) return;
    ShowSearch(false);
    CoopMode->Reset();
    // Read once the dialog has asked the gate for its native ad.
    StarTime = SearchStart() + DrawMinWait();
    PlayWithFireStore();
}

CloudTask<GameMatchData> CoopFindOpponentPhase::Ask(std::string& asked) {
    // With no save loaded the search is sent with a count of 1.
    const UserSaveData* save = UserSaveData::Ins();
    const int32_t playTime = save ? save->coopPlayTimeForSearching : 1;
    // The caller gets the request as text through this parameter, separately from the task that
    // carries the answer.
    asked = CloudFunctions::findOpponentCoopFunctionV2() + " playTime=" + std::to_string(playTime);
    return CloudFunctions::FindOpponentCoop(playTime);
}

void CoopFindOpponentPhase::DoEnterPlayPhase() {
    CharacterController* partner = Partner(CoopMode);
    BotController* bot = partner ? partner->Bot.Get() : nullptr;
    if (partner && !bot) {
        // A partner board nobody plays would stand idle the whole match.
        bot = partner->gameObject().AddComponent<BotController>();
        partner->Bot = platform::Ref<BotController>(bot);
    }
    JudgeAnswer(partner);
    // Without a record the coach partners the player, with the deck the board was set up with.
    if (!UserGameAction) UserGameAction = GameMatchData();
    if (bot) {
        bot->SetUserGameAction(*UserGameAction, false);
        if (MatchTrace::On()) {
            // IsCoach is read only after the record was handed over, so the trace names what the
            // bot now plays.
            if (bot->IsCoach)
                MatchTrace::Line("partner: Coach");
            else
                MatchTrace::Line("partner: " + partner->PlayerName + ", " + std::to_string(bot->gameMatchData.Actions.size()) +
                                 " actions");
        }
    } else {
        platform::Log::Warning("The Coop mode has no partner board: the match is played alone");
    }
    UpdateActionLimit();
    // A player who never chose a skin plays on the partner's; a chosen skin stays.
    const GameConfig* config = GameConfig::Ins();
    const UserSaveData* save = UserSaveData::Ins();
    CharacterController* local = CoopMode ? CoopMode->mainCharacter.Get() : nullptr;
    // The saved skin is compared after GetMapSkinId, so a saved value that maps to the default
    // counts as never chosen. A partner who is on the default skin too leaves the stage alone.
    if (config && save && local && config->GetMapSkinId(save->currentMapSKin) == config->defaultMapSkin &&
        UserGameAction->MapSkin != config->defaultMapSkin) {
        const MapSkinDetail skin = MapSkinDetail::Find(config->GetMapSkinId(UserGameAction->MapSkin));
        local->SetMap(skin.DualStage().path);
    }
    // This comes last because the entry of CoopPlay spends a play and starts the match with the
    // boards as they were left here.
    EnterPlay(Phase::CoopPlay);
}

// The saved count serves as a first-match flag: at 0 the cap is set and the count becomes 1, and
// from then on the method returns early. The count moves to 1 even when there is no bot to cap.
void CoopFindOpponentPhase::UpdateActionLimit() {
    UserSaveData* save = UserSaveData::Ins();
    if (!save || save->coopPlayCount != 0) return;
    CharacterController* partner = Partner(CoopMode);
    if (BotController* bot = partner ? partner->Bot.Get() : nullptr) bot->SetActionLimit(kFirstMatchActionLimit);
    save->coopPlayCount = 1;
    save->dirty = true;
}

}  // namespace gatehold
