#pragma once
// Stand-in of the ad network's rewarded video. A shown video ends at once, the way a test build
// of the network reports it, with the outcome set here: watched to the end (the default), closed
// early, no video to show, or a failed show. Part of the engine's process reset.
#include <functional>

namespace gatehold::platform {

enum class RewardedVideoOutcome { Rewarded, Skipped, NoFill, ShowFailed };

class RewardedVideo {
public:
    RewardedVideo() = delete;

    static void SetOutcome(RewardedVideoOutcome outcome);
    static RewardedVideoOutcome Outcome();
    // Whether a video is ready to show (false while the outcome is NoFill).
    static bool IsAvailable();
    // Shows one video; `done` hears how it ended before this returns.
    static void Show(const std::function<void(RewardedVideoOutcome)>& done);
    // How many videos were asked to show since the reset.
    static int Shows();
};

}  // namespace gatehold::platform
