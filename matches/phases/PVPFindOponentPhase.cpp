#include "matches/phases/PVPFindOponentPhase.h"

#include <algorithm>
#include <nlohmann/json.hpp>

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
#include "matches/records/MatchRecordCheck.h"
#include "matches/search/FindOpponentDialog.h"
#include "platform/Log.h"
#include "platform/engine/Time.h"
#include "progression/MapSkinDetail.h"
#include "progression/RankConfig.h"

namespace gatehold {

namespace {

// Outside text on one trace line: quoted, escaped, bad UTF-8 replaced.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

CharacterController* Opponent(PVPMode* mode) { return mode ? mode->opponent.Get() : nullptr; }

BotController* Bot(PVPMode* mode) {
    CharacterController* board = Opponent(mode);
    return board ? board->Bot.Get() : nullptr;
}

}  // namespace

void PVPFindOponentPhase::OnEnter() {
    waitingForOpponent = false;
    waitingTime = 0;
    searching_ = false;
    findOpponent = {};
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
    searchStart_ = platform::Time::TimeD();
    searching_ = true;
    findOpponent = platform::Ref<FindOpponentDialog>(FindOpponentDialog::Show(true));
    if (const GameConfig* config = GameConfig::Ins(); config && config->usePhoton)
        platform::Log::Warning("No real-time client in this build: the opponent is searched in the cloud");
    // No native ad shows in the dialog yet.
    StarTime = searchStart_ + DrawMinWait(false);
    PlayWithFireStore();
}

float PVPFindOponentPhase::DrawMinWait(bool nativeShows) {
    if (!waitRngSeeded_) {
        waitRng_.Seed(platform::Random::Default().SeedValue() ^ 0x5EA2C4D1F00DULL);
        waitRngSeeded_ = true;
    }
    return nativeShows ? waitRng_.Range(kMinWaitWithNativeFrom, kMinWaitWithNativeTo) : waitRng_.Range(kMinWaitFrom, kMinWaitTo);
}

void PVPFindOponentPhase::PlayWithFireStore() {
    const GameConfig* config = GameConfig::Ins();
    const GlobalConfig* global = GlobalConfig::Ins();
    const bool testMode = config && config->isCheatTest;
    CloudTask<GameMatchData> task;
    std::string asked;
    if (searchAnswer_) {
        task = CloudTask<GameMatchData>::Completed(std::move(searchAnswer_));
        searchAnswer_.reset();
        asked = "answer given beforehand";
    } else if (global && global->cheatEnabled && !GameBroker::OpponentId.empty()) {
        // The record a debug id names, once.
        const std::string id = GameBroker::OpponentId;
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
            const int32_t kFactor = rank ? rank->point : 0;
            const int32_t version = config ? config->matchDataVersion : 1;
            task = CloudFunctions::FindOpponent(trophy, winStreak, kFactor, version);
            asked = CloudFunctions::findOpponentFunctionV2() + counts + " kFactor=" + std::to_string(kFactor) +
                    " version=" + std::to_string(version);
        }
    }
    if (MatchTrace::On()) MatchTrace::Line("search: " + asked);
    Tasks.push_back(task);
    std::weak_ptr<int> life = life_;
    task.Then([this, life](const CloudTask<GameMatchData>& done) {
        if (life.lock()) OnAnswer(done);
    });
}

void PVPFindOponentPhase::OnAnswer(const CloudTask<GameMatchData>& task) {
    // A request dropped when the phase was left: its answer changes nothing.
    if (std::find(Tasks.begin(), Tasks.end(), task) == Tasks.end()) return;
    if (task.IsFaulted()) platform::Log::Warning("The opponent search failed: " + task.Error() + "; the coach plays");
    OpponentGameAction = task.Result();
    if (MatchTrace::On()) {
        if (OpponentGameAction) {
            const GameMatchData& record = *OpponentGameAction;
            MatchTrace::Line("search: answer after " + Since() + ": record " + (record.id.empty() ? "" : Quoted(record.id) + " ") +
                             "by " + Quoted(record.PlayerName) + ", " + std::to_string(record.Trophy) + " trophies");
        } else {
            MatchTrace::Line("search: no record after " + Since() + ": the coach plays");
        }
    }
    const double now = platform::Time::TimeD();
    if (now >= StarTime || !GameManager) {
        DoEnterPlayPhase();
        return;
    }
    std::weak_ptr<int> life = life_;
    wait_ = GameManager->Executer.Delay(StarTime - now, [this, life] {
        if (!life.lock()) return;
        wait_ = {};
        DoEnterPlayPhase();
    });
    // A game manager whose object is gone schedules nothing: play starts rather than never.
    if (!wait_.Valid()) DoEnterPlayPhase();
}

void PVPFindOponentPhase::OnExit() {
    if (wait_.Valid()) {
        platform::DelayedCalls::Cancel(wait_);
        wait_ = {};
    }
    if (!Tasks.empty()) Tasks.pop_back();
    if (!searching_) return;
    // Left before play began: a cancel, or anything else that ends the search.
    searching_ = false;
    if (MatchTrace::On()) MatchTrace::Line("search: cancelled after " + Since());
    if (FindOpponentDialog* dialog = findOpponent.Get(); dialog && dialog->IsShown()) dialog->Hide();
}

std::string PVPFindOponentPhase::Since() const {
    return MatchTrace::Seconds(platform::Time::TimeD() - searchStart_) + " s";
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
    const bool searched = searching_;
    searching_ = false;
    if (searched && MatchTrace::On()) MatchTrace::Line("search: play starts after " + Since());
    PhaseManager->SetPhase(Phase::PVPPlay);
    if (FindOpponentDialog* dialog = findOpponent.Get(); dialog && dialog->IsShown()) dialog->Hide();
    findOpponent = {};
}

void PVPFindOponentPhase::UpdateActionLimit() {
    UserSaveData* save = UserSaveData::Ins();
    if (!save || save->pvpPlayCount < 0 || save->pvpPlayCount >= static_cast<int32_t>(actionLimits.size())) return;
    if (BotController* bot = Bot(PvpMode)) bot->SetActionLimit(actionLimits[static_cast<size_t>(save->pvpPlayCount)]);
    ++save->pvpPlayCount;
    save->dirty = true;
}

}  // namespace gatehold
