#include "matches/phases/PVPFindOponentPhase.h"

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "matches/bot/BotController.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PhaseManager.h"
#include "matches/records/MatchRecordCheck.h"
#include "platform/Log.h"
#include "progression/MapSkinDetail.h"

namespace gatehold {

namespace {

CharacterController* Opponent(PVPMode* mode) { return mode ? mode->opponent.Get() : nullptr; }

BotController* Bot(PVPMode* mode) {
    CharacterController* board = Opponent(mode);
    return board ? board->Bot.Get() : nullptr;
}

}  // namespace

void PVPFindOponentPhase::OnEnter() {
    PvpMode = GameManager ? GameManager->pvpMode.Get() : nullptr;
    OpponentGameAction.reset();
    std::optional<GameMatchData> answer = std::move(searchAnswer_);
    searchAnswer_.reset();
    if (!PvpMode) return;
    PvpMode->Reset();
    if (PvpMode->PlayWithCoach) {
        // The first match of a new player: no search, no dialog, the player's record unstamped.
        PvpMode->PlayWithCoach = false;
        OpponentGameAction = GameMatchData();
        if (BotController* bot = Bot(PvpMode)) bot->SetUserGameAction(*OpponentGameAction);
        UpdateActionLimit();
        PhaseManager->SetPhase(Phase::PVPPlay);
        return;
    }
    OpponentGameAction = std::move(answer);
    DoEnterPlayPhase();
}

void PVPFindOponentPhase::DoEnterPlayPhase() {
    const int32_t trophy = UserProperty::Trophy().AsInt();
    CharacterController* opponent = Opponent(PvpMode);
    if (OpponentGameAction && opponent) {
        const MatchRecordCheck check = MatchRecordCheck::Check(*OpponentGameAction, MatchRecordRules::ForBoard(*opponent));
        for (const std::string& fix : check.fixes) platform::Log::Warning("The opponent's record is mended: " + fix);
        if (!check.Accepted()) {
            platform::Log::Warning("The opponent's record is refused: " + check.Reason() + "; the coach plays");
            if (MatchTrace::On()) MatchTrace::Line("opponent record refused: " + check.Reason());
            OpponentGameAction.reset();
        }
    }
    // Without a record the coach plays; the save rule at the end reads this record's trophies.
    if (!OpponentGameAction) {
        OpponentGameAction = GameMatchData();
        OpponentGameAction->Trophy = trophy;
    }
    if (CharacterController* local = PvpMode ? PvpMode->mainCharacter.Get() : nullptr; local && local->GameMatchData) {
        const UserSaveData* save = UserSaveData::Ins();
        const UserDeck* deck = save ? save->UsingDeck() : nullptr;
        local->GameMatchData->DeckPower = deck ? deck->Power() : 0;
        local->GameMatchData->Trophy = trophy;
        if (const GlobalConfig* global = GlobalConfig::Ins(); global && global->verboseLog)
            platform::Log::Verbose("Deck Power : " + std::to_string(local->GameMatchData->DeckPower));
    }
    if (BotController* bot = Bot(PvpMode)) {
        bot->SetUserGameAction(*OpponentGameAction);
    } else if (opponent) {
        // A scene without a bot on the opponent board: the coach's name, and nobody plays it.
        opponent->Trophy = 0;
        opponent->PlayerName = "Coach";
        if (MatchTrace::On()) MatchTrace::Line("opponent: Coach");
        GameBroker::Notify(GameBroker::Scope::Opponent);
    }
    if (opponent) {
        const GameConfig* config = GameConfig::Ins();
        const MapSkinDetail skin = MapSkinDetail::Find(config ? config->GetMapSkinId(OpponentGameAction->MapSkin) : 0);
        opponent->SetMap(skin.PVPOpponentStage().path);
    }
    UpdateActionLimit();
    PhaseManager->SetPhase(Phase::PVPPlay);
}

void PVPFindOponentPhase::UpdateActionLimit() {
    UserSaveData* save = UserSaveData::Ins();
    if (!save || save->pvpPlayCount < 0 || save->pvpPlayCount >= static_cast<int32_t>(actionLimits.size())) return;
    if (BotController* bot = Bot(PvpMode)) bot->SetActionLimit(actionLimits[static_cast<size_t>(save->pvpPlayCount)]);
    ++save->pvpPlayCount;
    save->dirty = true;
}

}  // namespace gatehold
