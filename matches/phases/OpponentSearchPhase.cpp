/*
 * Runs one search for a recorded match, from request to play. PlayWithFireStore lists the request
 * in `Tasks`, OnAnswer puts its result in the subclass's Answer() slot, and play starts through
 * DoEnterPlayPhase, either at once or by a delayed call while StarTime is still ahead. The search
 * start and StarTime must be set before the request, because the answer's callback reads both.
 * OnExit runs after a cancel and after a normal hand-over alike; `searching_` tells the two apart.
 */
#include "matches/phases/OpponentSearchPhase.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "matches/phases/PhaseManager.h"
#include "matches/records/MatchRecordCheck.h"
#include "matches/search/FindOpponentDialog.h"
#include "platform/Log.h"
#include "platform/engine/Time.h"
#include "services/ads/NativeAds.h"

namespace gatehold {

// The library's default handler throws on bad UTF-8, so a damaged name could break a trace; an
// indent of -1 keeps the text on one line.
std::string OpponentSearchPhase::Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void OpponentSearchPhase::ResetSearch() {
    searching_ = false;
    findOpponent = {};
}

void OpponentSearchPhase::ShowSearch(bool pvp) {
    searchStart_ = platform::Time::TimeD();
    searching_ = true;
    findOpponent = platform::Ref<FindOpponentDialog>(FindOpponentDialog::Show(pvp));
}

float OpponentSearchPhase::DrawMinWait() {
    const bool nativeShows = NativeAds::ShouldShowNative();
    // Only the first draw seeds. The salt makes the two searches' streams differ within one run,
    // and later searches go on along the same stream.
    if (!waitRngSeeded_) {
        waitRng_.Seed(platform::Random::Default().SeedValue() ^ waitSalt_);
        waitRngSeeded_ = true;
    }
    return nativeShows ? waitRng_.Range(kMinWaitWithNativeFrom, kMinWaitWithNativeTo) : waitRng_.Range(kMinWaitFrom, kMinWaitTo);
}

void OpponentSearchPhase::PlayWithFireStore() {
    CloudTask<GameMatchData> task;
    std::string asked;
    if (searchAnswer_) {
        task = CloudTask<GameMatchData>::Completed(std::move(searchAnswer_));
        // Moving out of an optional leaves it engaged, so without this reset the next search would
        // get a leftover record instead of asking.
        searchAnswer_.reset();
        asked = "answer given beforehand";
    } else {
        task = Ask(asked);
    }
    if (MatchTrace::On()) MatchTrace::Line("search: " + asked);
    // Listed before Then is called: should a task that is already complete call back at once,
    // OnAnswer must find it here.
    Tasks.push_back(task);
    std::weak_ptr<int> life = life_;
    task.Then([this, life](const CloudTask<GameMatchData>& done) {
        if (life.lock()) OnAnswer(done);
    });
}

void OpponentSearchPhase::OnAnswer(const CloudTask<GameMatchData>& task) {
    // A request dropped when the phase was left: its answer changes nothing.
    if (std::find(Tasks.begin(), Tasks.end(), task) == Tasks.end()) return;
    // A fault does not end the search: it is logged, and the steps below go on with task.Result().
    if (task.IsFaulted())
        platform::Log::Warning(std::string("The ") + who_ + " search failed: " + task.Error() + "; the coach plays");
    std::optional<GameMatchData>& answer = Answer();
    answer = task.Result();
    if (MatchTrace::On()) {
        if (answer) {
            const GameMatchData& record = *answer;
            MatchTrace::Line("search: answer after " + Since() + ": record " + (record.id.empty() ? "" : Quoted(record.id) + " ") +
                             "by " + Quoted(record.PlayerName) + ", " + std::to_string(record.Trophy) + " trophies");
        } else {
            MatchTrace::Line("search: no record after " + Since() + ": the coach plays");
        }
    }
    const double now = platform::Time::TimeD();
    // With the dialog shown at 100 and a wait of 4, StarTime is 104: an answer at 101.5 is held
    // for 2.5 seconds, one at 106 starts play at once.
    if (now >= StarTime || !GameManager) {
        DoEnterPlayPhase();
        return;
    }
    std::weak_ptr<int> life = life_;
    wait_ = GameManager->Executer.Delay(StarTime - now, [this, life] {
        if (!life.lock()) return;
        // Cleared first, since entering play runs OnExit, which would otherwise cancel the very
        // call that is running.
        wait_ = {};
        DoEnterPlayPhase();
    });
    // A game manager whose object is gone schedules nothing: play starts rather than never.
    if (!wait_.Valid()) DoEnterPlayPhase();
}

void OpponentSearchPhase::OnExit() {
    if (wait_.Valid()) {
        platform::DelayedCalls::Cancel(wait_);
        wait_ = {};
    }
    // After a normal hand-over the finished request is still listed, so this empties the list on
    // both ways out.
    if (!Tasks.empty()) Tasks.pop_back();
    if (!searching_) return;
    // Left before play began: a cancel, or anything else that ends the search.
    searching_ = false;
    if (MatchTrace::On()) MatchTrace::Line("search: cancelled after " + Since());
    if (FindOpponentDialog* dialog = findOpponent.Get(); dialog && dialog->IsShown()) dialog->Hide();
}

std::string OpponentSearchPhase::Since() const {
    return MatchTrace::Seconds(platform::Time::TimeD() - searchStart_) + " s";
}

void OpponentSearchPhase::JudgeAnswer(const CharacterController* board) {
    std::optional<GameMatchData>& answer = Answer();
    if (!answer || !board) return;
    const MatchRecordCheck check = MatchRecordCheck::Check(*answer, MatchRecordRules::ForBoard(*board));
    const std::string whose = std::string("The ") + who_ + "'s record is ";
    for (const std::string& fix : check.fixes) platform::Log::Warning(whose + "mended: " + fix);
    if (check.Accepted()) return;
    platform::Log::Warning(whose + "refused: " + check.Reason() + "; the coach plays");
    if (MatchTrace::On()) MatchTrace::Line(std::string(who_) + " record refused: " + check.Reason());
    answer.reset();
}

// `searching_` must be false before SetPhase, which runs this handler's OnExit: that would
// otherwise trace a cancel and hide the dialog too early. Hiding it after SetPhase keeps it up
// until the play phase's OnEnter has run.
void OpponentSearchPhase::EnterPlay(Phase play) {
    const bool searched = searching_;
    searching_ = false;
    if (searched && MatchTrace::On()) MatchTrace::Line("search: play starts after " + Since());
    PhaseManager->SetPhase(play);
    if (FindOpponentDialog* dialog = findOpponent.Get(); dialog && dialog->IsShown()) dialog->Hide();
    findOpponent = {};
}

}  // namespace gatehold
