/*
 * Steps the coop scene frame by frame through a match and checks what each phase change does to
 * the game's shared state. Play is entered with PlayCoop and then SetPhase(CoopPlay), but its
 * phase handler stays disabled until the mode reports Started. Surrender moves the match to
 * CoopEnd, which gives way to Stand by itself. Save data, config, tracking mode and the ad flag
 * are singletons, so the first two tests set the values they rely on before entering play.
 */
#include <gtest/gtest.h>

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "framework/data/BasicUserData.h"
#include "framework/data/UserSaveData.h"
#include "matches/modes/CoopMode.h"
#include "matches/phases/CoopEndPhase.h"
#include "matches/phases/CoopModePhase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "services/AdsManager.h"
#include "services/analytics/TrackingManager.h"
#include "tests/battle/match/CoopSceneFixture.h"

namespace gatehold {
namespace {

class CoopPhasesTest : public test::CoopSceneFixture {
protected:
    CoopModePhase* Play() const { return manager->PhaseManager()->Handler<CoopModePhase>(Phase::CoopPlay); }
};

TEST_F(CoopPhasesTest, PlaySpendsACoopPlayHoldsFramesBackThroughTheDrawAndRunsTheCoopPeriod) {
    GameConfig& config = *GameConfig::Ins();
    // The two periods differ so that the remaining time checked below shows which one was used.
    config.coopTime = 77;
    config.pvpTime = 120;
    UserSaveData* save = UserSaveData::Ins();
    // With one play left, entry takes the count to 0, the case in which the refill countdown turns
    // on.
    save->coopPlayTime = 1;
    save->countDownPlayTime = false;
    save->guideCoopPath = true;
    const int32_t matches = BasicUserData::Ins()->matchNum;
    // Starts from the other mode's name, so finding "Dual" later proves that entry wrote it.
    TrackingManager::mode = "Battle";

    manager->PlayCoop();
    manager->PhaseManager()->SetPhase(Phase::CoopPlay);
    EXPECT_EQ(save->coopPlayTime, 0);
    EXPECT_TRUE(save->countDownPlayTime) << "the last play starts the refill countdown";
    EXPECT_EQ(TrackingManager::mode, "Dual");
    ASSERT_TRUE(Play());
    EXPECT_FALSE(Play()->enabled);
    // Through the draw and the second after the set-up: no frames, no spawns.
    int frames = 0;
    // The cap of 1200 frames turns a mode that never starts into a failed assertion below instead
    // of an endless loop.
    while (!Mode()->Started && frames < 60 * 20) {
        platform::Engine::Step(kFrame);
        ++frames;
        // Started is read again after the step because the frame that starts the mode also enables
        // the handler; the checks hold only for frames before that one.
        if (!Mode()->Started) {
            ASSERT_FALSE(Play()->enabled);
            ASSERT_EQ(Local()->SpawnCount, 0);
        }
    }
    ASSERT_TRUE(Mode()->Started);
    EXPECT_TRUE(Play()->enabled);
    EXPECT_NEAR(manager->RemainingTime(), 77, 0.05) << "the Coop period, not the PVP one";
    EXPECT_EQ(BasicUserData::Ins()->matchNum, matches + 1);
    // The Coop path guide: shown at the set-up (a second ago) once, its flag cleared, and hidden
    // five seconds after it.
    platform::GameObject* guide = Mode()->guidePath.Get();
    ASSERT_TRUE(guide);
    EXPECT_TRUE(guide->ActiveSelf());
    EXPECT_FALSE(save->guideCoopPath);
    // The guide has been up for about 1 s, so this reaches 4.9 s, just short of its five; the next
    // 0.2 s takes it to 5.1 s.
    Run(3.9);
    EXPECT_TRUE(guide->ActiveSelf());
    Run(0.2);
    EXPECT_FALSE(guide->ActiveSelf());
    // Frames reach the mode now: the first wave spawns.
    Run(5);
    EXPECT_GT(Local()->SpawnCount, 0);
    EXPECT_GE(Mode()->CardPoint, 1);
}

// A rewarded video counts per match: the flag clears as play starts, after the boss draw.
TEST_F(CoopPhasesTest, TheStartOfPlayClearsTheRewardedVideoFlag) {
    AdsManager::Ins()->SetHasShowRewardAdsThisTime(true);
    // Entering play spends one coop play, so the save needs one to spend.
    UserSaveData::Ins()->coopPlayTime = 1;
    manager->PlayCoop();
    manager->PhaseManager()->SetPhase(Phase::CoopPlay);
    EXPECT_TRUE(AdsManager::Ins()->HasShowRewardAdsThisTime()) << "not at entry";
    // Same cap of 1200 frames as above; the assertion after the loop tells a start from a timeout.
    for (int i = 0; i < 60 * 20 && !Mode()->Started; ++i) platform::Engine::Step(kFrame);
    ASSERT_TRUE(Mode()->Started);
    EXPECT_FALSE(AdsManager::Ins()->HasShowRewardAdsThisTime());
}

TEST_F(CoopPhasesTest, TheEndExplodesTheCommonGateAndGoesToTheMenuThreeSecondsLater) {
    StartMatch();
    // Both effects are fetched before the surrender, so the checks can follow the same objects
    // from hidden to shown.
    platform::GameObject* explosion = Mode()->explosion.Get();
    platform::GameObject* smoke = Mode()->smoke.Get();
    ASSERT_TRUE(explosion && smoke);
    EXPECT_FALSE(explosion->ActiveSelf());
    manager->Surrender();
    ASSERT_EQ(Phase(), Phase::CoopEnd);
    EXPECT_FALSE(Mode()->Started) << "leaving play stops the mode";
    EXPECT_TRUE(explosion->ActiveSelf());
    EXPECT_TRUE(smoke->ActiveSelf());
    // 2.9 s and then 0.2 s more bracket the three seconds: still CoopEnd at 2.9, Stand by 3.1.
    Run(2.9);
    EXPECT_EQ(Phase(), Phase::CoopEnd);
    Run(0.2);
    EXPECT_EQ(Phase(), Phase::Stand);
}

}  // namespace
}  // namespace gatehold
