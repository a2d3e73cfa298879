#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/services/Network.h"
#include "platform/services/RewardedVideo.h"
#include "tests/services/ServicesFixture.h"

namespace gatehold {
namespace {

using platform::RewardedVideo;
using platform::RewardedVideoOutcome;
using AdError = AdsManager::AdError;

class AdsManagerTest : public test::ServicesFixture {};

// Every request is answered exactly once, with whether the reward was earned and why not.
TEST_F(AdsManagerTest, ARewardedRequestIsAnsweredOnceWithHowTheVideoEnded) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool success;
        AdError error;
        int videosShown;
    };
    const std::vector<Case> cases = {
        {"watched", [] {}, true, AdError::NONE, 1},
        {"closed early", [] { RewardedVideo::SetOutcome(RewardedVideoOutcome::Skipped); }, false, AdError::NONE, 1},
        {"failed to show", [] { RewardedVideo::SetOutcome(RewardedVideoOutcome::ShowFailed); }, false, AdError::SHOW_FAIL, 1},
        {"no video ready", [] { RewardedVideo::SetOutcome(RewardedVideoOutcome::NoFill); }, false, AdError::NO_FILL, 0},
        {"offline", [] { platform::Network::SetReachable(false); }, false, AdError::NO_INTERNET, 0},
        {"before the service started", [] { AdsManager::Ins()->initialized = false; }, false, AdError::NO_FILL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        AdsManager::Ins()->InitAds();
        c.arrange();
        int answers = 0;
        bool success = !c.success;
        AdError error = AdError::NONE;
        AdsManager::Ins()->ShowRewardedAds([&](bool ok, AdError why) {
            ++answers;
            success = ok;
            error = why;
        });
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(success, c.success);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(RewardedVideo::Shows(), c.videosShown);
    }
}

}  // namespace
}  // namespace gatehold
