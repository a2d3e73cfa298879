/*
 * Answers a request for a rewarded video at once with an outcome chosen beforehand. SetOutcome
 * stores the choice, and Show counts the request and passes the outcome to its callback before
 * returning.
 */
#include "platform/services/RewardedVideo.h"

#include "platform/engine/EngineScopedState.h"

namespace gatehold::platform {

namespace {
struct RewardedVideoState {
    RewardedVideoOutcome outcome = RewardedVideoOutcome::Rewarded;
    int shows = 0;
};
RewardedVideoState& State() { return EngineScopedState<RewardedVideoState>(); }
}  // namespace

void RewardedVideo::SetOutcome(RewardedVideoOutcome outcome) { State().outcome = outcome; }

RewardedVideoOutcome RewardedVideo::Outcome() { return State().outcome; }

bool RewardedVideo::IsAvailable() { return State().outcome != RewardedVideoOutcome::NoFill; }

// The request is counted before done runs, so Shows called from inside it includes this one.
// NoFill is reported as ShowFailed, while the stored outcome stays NoFill.
void RewardedVideo::Show(const std::function<void(RewardedVideoOutcome)>& done) {
    auto& s = State();
    ++s.shows;
    // A video that is not there cannot end as watched.
    const RewardedVideoOutcome outcome = s.outcome == RewardedVideoOutcome::NoFill ? RewardedVideoOutcome::ShowFailed : s.outcome;
    if (done) done(outcome);
}

int RewardedVideo::Shows() { return State().shows; }

}  // namespace gatehold::platform
