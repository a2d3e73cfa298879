/*
 * Finds the opponent for a PVP match and prepares the opponent board. OnEnter takes one of three
 * ways: straight to the coach, a real-time room search that can fall back to the cloud, or the
 * cloud request at once. The base class runs the request, calling Ask for the task and
 * DoEnterPlayPhase when play is due. Both searches meet in DoEnterPlayPhase, which makes sure
 * there is a record, sets up the bot and the board, and enters play last.
 */
#include "matches/phases/PVPFindOponentPhase.h"

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "matches/FireStore.h"
#include "matches/bot/BotController.h"
#include "matches/cloud/CloudFunctions.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PhaseManager.h"
#include "platform/Log.h"
#include "progression/MapSkinDetail.h"
#include "progression/RankConfig.h"
#include "services/cheats/CheatTypes.h"

namespace gatehold {

namespace {

CharacterController* Opponent(PVPMode* mode) { return mode ? mode->opponent.Get() : nullptr; }

// Null as soon as the mode, its opponent board or the board's bot is missing, so callers test one
// pointer.
BotController* Bot(PVPMode* mode) {
    CharacterController* board = Opponent(mode);
    return board ? board->Bot.Get() : nullptr;
}

}  // namespace

void PVPFindOponentPhase::OnEnter() {
    waitingForOpponent = false;
    waitingTime = 0;
    ResetSearch();
    PvpMode = GameManager ? GameManager->pvpMode.Get() : nullptr;
    OpponentGameAction.reset();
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
    ShowSearch(true);
    // The real-time way sets no StarTime here: a room that fills starts play without a least wait,
    // and FallBackToCloud sets the time if the cloud is asked after all.
    if (const GameConfig* config = GameConfig::Ins(); config && config->usePhoton) {
        realtime_.Start([this] { StartRealtimePlay(); }, [this] { FallBackToCloud(); });
        return;
    }
    // Read once the dialog has asked the gate for its native ad.
    StarTime = SearchStart() + DrawMinWait();
    PlayWithFireStore();
}

void PVPFindOponentPhase::OnExit() {
    realtime_.Stop();
    OpponentSearchPhase::OnExit();
}

void PVPFindOponentPhase::Update() { realtime_.Update(); }

// Clearing the record sends DoEnterPlayPhase down its path for a search that found none.
void PVPFindOponentPhase::StartRealtimePlay() {
    OpponentGameAction.reset();
    DoEnterPlayPhase();
}

void PVPFindOponentPhase::FallBackToCloud() {
    // The wait counts from the showing of the dialog, not from the fallback: shown at 100 with a
    // wait of 4, StarTime is 104, so after a room search that lasted until 110 the answer starts
    // play as it arrives.
    StarTime = SearchStart() + DrawMinWait();
    PlayWithFireStore();
}

CloudTask<GameMatchData> PVPFindOponentPhase::Ask(std::string& asked) {
    const GameConfig* config = GameConfig::Ins();
    const GlobalConfig* global = GlobalConfig::Ins();
    const bool testMode = config && config->isCheatTest;
    CloudTask<GameMatchData> task;
    // A release build has no cheats: a debug id is never read there, whatever set it.
    if (kCheatsBuilt && global && global->cheatEnabled && !GameBroker::OpponentId.empty()) {
        // The record a debug id names, once.
        const std::string id = GameBroker::OpponentId;
        // Cleared only after the copy, which the lookup and the trace below still need.
        GameBroker::OpponentId.clear();
        task = testMode ? FireStore::FindCheatTest(id) : FireStore::FindGameAction(id);
        asked = std::string(testMode ? "FindCheatTest" : "FindGameAction") + " id=" + Quoted(id);
    } else {
        const int32_t trophy = UserProperty::Trophy().AsInt();
        const int32_t winStreak = UserProperty::WinStreak().AsInt();
        platform::Log::Info("Find Pvp Opponent Trophy " + std::to_string(trophy) + ", WinStreak " + std::to_string(winStreak));
        const std::string counts = " trophy=" + std::to_string(trophy) + " win=" + std::to_string(winStreak);
        if (testMode) {
            task = CloudFunctions::FindOpponentCheatTest(trophy, winStreak);
            asked = CloudFunctions::kFindOpponentCheatTest + counts;
        } else {
            const RankConfig* rank = config ? config->FindRankByTrophy(trophy) : nullptr;
            // No config or no rank for these trophies gives a factor of 0; without a config the
            // version below is 1.
            const int32_t kFactor = rank ? rank->point : 0;
            const int32_t version = config ? config->matchDataVersion : 1;
            task = CloudFunctions::FindOpponent(trophy, winStreak, kFactor, version);
            asked = CloudFunctions::findOpponentFunctionV2() + counts + " kFactor=" + std::to_string(kFactor) +
                    " version=" + std::to_string(version);
        }
    }
    return task;
}

void PVPFindOponentPhase::DoEnterPlayPhase() {
    const int32_t trophy = UserProperty::Trophy().AsInt();
    CharacterController* opponent = Opponent(PvpMode);
    // Comes before the test for a missing record, because a refused record is reset here and then
    // has to take the same path as an empty answer.
    JudgeAnswer(opponent);
    // Without a record the coach plays; the save rule at the end reads this record's trophies.
    if (!OpponentGameAction) {
        OpponentGameAction = GameMatchData();
        OpponentGameAction->Trophy = trophy;
    }
    if (CharacterController* local = PvpMode ? PvpMode->mainCharacter.Get() : nullptr; local && local->GameMatchData) {
        const UserSaveData* save = UserSaveData::Ins();
        const UserDeck* deck = save ? save->UsingDeck() : nullptr;
        // A player without a save or a deck in use enters with power 0.
        local->GameMatchData->DeckPower = deck ? deck->Power() : 0;
        local->GameMatchData->Trophy = trophy;
        if (const GlobalConfig* global = GlobalConfig::Ins(); global && global->verboseLog)
            platform::Log::Verbose("Deck Power : " + std::to_string(local->GameMatchData->DeckPower));
    }
    if (BotController* bot = Bot(PvpMode)) {
        // Valid to dereference here and below: the step above has filled in a record if there was
        // none.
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
    // Kept last: it runs the play phase's OnEnter before it returns, so the board, the bot and its
    // cap have to be ready by now.
    EnterPlay(Phase::PVPPlay);
}

// The play count is the index into the table and goes up even when no bot is there to cap. Count 0
// sets a cap of 5 and becomes 1, count 9 sets 30 and becomes 10, and at 10 the method returns
// early for good. The test for a negative count matters because the cast to size_t would turn it
// into a huge index.
void PVPFindOponentPhase::UpdateActionLimit() {
    UserSaveData* save = UserSaveData::Ins();
    if (!save || save->pvpPlayCount < 0 || save->pvpPlayCount >= static_cast<int32_t>(actionLimits.size())) return;
    if (BotController* bot = Bot(PvpMode)) bot->SetActionLimit(actionLimits[static_cast<size_t>(save->pvpPlayCount)]);
    ++save->pvpPlayCount;
    save->dirty = true;
}

}  // namespace gatehold
