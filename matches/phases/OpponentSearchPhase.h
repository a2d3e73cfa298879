#pragma once
// What the two searches for another player's recorded match share (the PVP opponent's and the
// Coop partner's): the searching dialog, the one request in flight, the least time the dialog
// shows, and the hand-over to play once both the answer and that time have come.
//
// An answer counts only while its request is listed in `Tasks`: leaving the phase (a cancel)
// drops the request, so an answer that arrives later, even during the next search, changes
// nothing. A late answer starts play as it comes; there is no time limit of the search's own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "matches/cloud/CloudTask.h"
#include "matches/phases/PhaseHandler.h"
#include "matches/records/GameMatchData.h"
#include "platform/Random.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Object.h"

namespace gatehold {

class CharacterController;
class FindOpponentDialog;

class OpponentSearchPhase : public PhaseHandler {
public:
    // The least time the dialog shows, drawn uniformly in this range (game seconds); longer
    // when a native ad shows in the dialog, to give it time to be seen.
    static constexpr float kMinWaitFrom = 3, kMinWaitTo = 5;
    static constexpr float kMinWaitWithNativeFrom = 5, kMinWaitWithNativeTo = 7;

    platform::Ref<FindOpponentDialog> findOpponent;
    // The game time before which play does not start.
    double StarTime = 0;
    // The request of the search in progress, at most one.
    std::vector<CloudTask<GameMatchData>> Tasks;

    void OnExit() override;

    // What the next search answers instead of the cloud, once; none clears it.
    void SetSearchAnswer(std::optional<GameMatchData> record) { searchAnswer_ = std::move(record); }
    // Starts the request and waits for its answer.
    void PlayWithFireStore();
    // Hands the record over and starts play.
    virtual void DoEnterPlayPhase() = 0;

protected:
    // `who` names the other player in the log and the trace ("opponent", "partner"); `waitSalt`
    // tells this search's stream of waits from the other search's.
    OpponentSearchPhase(const char* who, uint64_t waitSalt) : who_(who), waitSalt_(waitSalt) {}

    // Where the answer's record goes; none when the search found none.
    virtual std::optional<GameMatchData>& Answer() = 0;
    // The cloud request of this kind of search; `asked` gets how the trace names it.
    virtual CloudTask<GameMatchData> Ask(std::string& asked) = 0;

    // Outside text on one trace line: quoted, escaped, bad UTF-8 replaced.
    static std::string Quoted(const std::string& text);

    // Forgets any search before this entry.
    void ResetSearch();
    // The search begins now: the dialog for a PVP (true) or a Coop search.
    void ShowSearch(bool pvp);
    double SearchStart() const { return searchStart_; }
    // The search's least wait, longer while native ads show in its dialog.
    float DrawMinWait();
    // Judges the answer's record as another player's input for `board`; a refused record is
    // dropped, so the coach plays.
    void JudgeAnswer(const CharacterController* board);
    // Ends the search and enters `play`, then hides the dialog.
    void EnterPlay(Phase play);

private:
    void OnAnswer(const CloudTask<GameMatchData>& task);
    // "0.30 s": game seconds since this search began.
    std::string Since() const;

    const char* who_;
    uint64_t waitSalt_;
    std::optional<GameMatchData> searchAnswer_;
    // When this search began, and whether it is still looking (shown, not yet playing).
    double searchStart_ = 0;
    bool searching_ = false;
    platform::DelayHandle wait_;
    // The waits come from a stream of their own, seeded from the run's seed on first use: a
    // search never shifts the draws of the match it leads to.
    platform::Random waitRng_;
    bool waitRngSeeded_ = false;
    // Answers are delivered through callbacks that may outlive this handler (a scene unloaded
    // during a search): they hold this only weakly.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace gatehold
