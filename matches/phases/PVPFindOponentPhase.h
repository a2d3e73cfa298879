#pragma once
// The opponent search of a PVP match. It shows the searching dialog, asks the cloud for a
// recorded match of another player that suits the player's trophies, win streak and rank, and
// holds the dialog up until a few seconds have passed (a late answer starts play as it comes).
// The record (none: the coach plays) is judged like any other player's input, handed to the
// opponent board's bot, which sets the board up from it, and the bot is capped during the
// player's first ten PVP matches. A new player's first match skips all of it and meets the coach.
//
// An answer counts only while its request is listed in `Tasks`: leaving the phase (a cancel)
// drops the request, so an answer that arrives later, even during the next search, changes
// nothing.
#include <array>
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

class FindOpponentDialog;
class PVPMode;

class PVPFindOponentPhase : public PhaseHandler {
public:
    // The bot's action caps in the player's first ten PVP matches.
    static constexpr std::array<int32_t, 10> actionLimits{5, 12, 15, 20, 20, 25, 25, 30, 30, 30};
    // The least time the dialog shows, drawn uniformly in this range (game seconds); longer
    // when a native ad shows in the dialog, to give it time to be seen.
    static constexpr float kMinWaitFrom = 3, kMinWaitTo = 5;
    static constexpr float kMinWaitWithNativeFrom = 5, kMinWaitWithNativeTo = 7;

    platform::Ref<FindOpponentDialog> findOpponent;
    // The game time before which play does not start.
    double StarTime = 0;
    PVPMode* PvpMode = nullptr;
    // The record this search received; none when it found none.
    std::optional<GameMatchData> OpponentGameAction;
    // The request of the search in progress, at most one.
    std::vector<CloudTask<GameMatchData>> Tasks;
    // The real-time room wait.
    bool waitingForOpponent = false;
    double waitingTime = 0;

    Phase GetGamePhase() const override { return Phase::PVPFindOpponent; }
    void OnEnter() override;
    void OnExit() override;

    // What the next search answers instead of the cloud, once; none clears it.
    void SetSearchAnswer(std::optional<GameMatchData> record) { searchAnswer_ = std::move(record); }
    // Starts the request and waits for its answer.
    void PlayWithFireStore();
    // Hands the record over and starts play.
    void DoEnterPlayPhase();
    // The first-match cap, one step of the table per match.
    void UpdateActionLimit();

private:
    void OnAnswer(const CloudTask<GameMatchData>& task);
    // "0.30 s": game seconds since this search began.
    std::string Since() const;
    float DrawMinWait(bool nativeShows);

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
