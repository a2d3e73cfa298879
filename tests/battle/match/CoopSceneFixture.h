#pragma once
// The shipped main scene, a frame in, with a Coop match started by its game manager. The partner
// search is left out: the test moves on to play itself, as the search does once it has a partner.
#include <gtest/gtest.h>

#include <string>

#include "app/GameTypes.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "battle/mobs/MobController.h"
#include "framework/data/UserSaveData.h"
#include "matches/modes/CoopMode.h"
#include "matches/phases/PhaseManager.h"
#include "platform/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "presentation/world/SplineFollower.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::test {

class CoopSceneFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        platform::Application::SetPersistentDataPath(data_.Path().string());
        RegisterGameTypes();
        ASSERT_TRUE(platform::SceneManager::LoadScene("Main"));
        platform::Engine::Step(kFrame);
        manager = platform::Engine::FindObjectOfType<GameManager>();
        ASSERT_TRUE(manager && manager->PhaseManager() && manager->coopMode);
        ASSERT_TRUE(Local() && Partner());
    }
    static void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) platform::Engine::Step(kFrame);
    }
    // PlayCoop, then play, up to the first period's start.
    void StartMatch() {
        manager->PlayCoop();
        ASSERT_EQ(Phase(), Phase::CoopFindOpponent);
        manager->PhaseManager()->SetPhase(Phase::CoopPlay);
        ASSERT_EQ(Phase(), Phase::CoopPlay);
        for (int i = 0; i < 60 * 20 && !Mode()->Started; ++i) platform::Engine::Step(kFrame);
        ASSERT_TRUE(Mode()->Started);
    }
    // Frames until the local board has a mob; none after 20 s.
    MobController* FirstLocalMob() {
        for (int i = 0; i < 60 * 20 && Local()->Mobs.empty(); ++i) platform::Engine::Step(kFrame);
        return Local()->Mobs.empty() ? nullptr : Local()->Mobs.front().Get();
    }
    // Sends a mob to the end of the path it walks: it gets there within a frame or two.
    static void ToPathEnd(MobController* mob) {
        SplineFollower* follower = mob->Follower();
        const SplinePath* walked = follower->Spline();
        follower->SetPosition(0.999999f);
        for (int i = 0; i < 5 && mob->gameObject().ActiveSelf() && follower->Spline() == walked; ++i) platform::Engine::Step(kFrame);
    }
    // Until the menu state; false after `limit` seconds.
    bool UntilStand(double limit = 10) {
        for (double t = 0; t < limit && Phase() != Phase::Stand; t += kFrame) platform::Engine::Step(kFrame);
        return Phase() == Phase::Stand;
    }
    gatehold::Phase Phase() const { return manager->PhaseManager()->CurrentPhase(); }
    CoopMode* Mode() const { return manager->coopMode.Get(); }
    CharacterController* Local() const { return Mode()->mainCharacter.Get(); }
    CharacterController* Partner() const { return Mode()->opponent.Get(); }

    TempFolder data_;
    GameManager* manager = nullptr;
};

}  // namespace gatehold::test
