/*
 * Drives particle systems through fixed engine steps and checks their play state, clock, particle
 * life and stop actions. A typical test builds a non-looping system with MakeBurst, calls Play,
 * Stop, Pause or Clear on it, and moves time on with Seconds. The expected moments follow from
 * duration plus lifetime, so many checks sit one step before and one step after that sum. The last
 * test instead builds its systems from JSON and reads the captured log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "platform/MediaTypes.h"
#include "platform/ParticleSystem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;
constexpr double kStep = 0.1;

// Rounds to the nearest whole number of steps, because a quotient such as 0.3 / 0.1 comes out just
// under 3 in double and a plain cast would lose a frame.
void Seconds(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) Engine::Step(kStep);
}

// Counts the Callback stop action on its object.
struct StopListener : Component, ParticleSystemStoppedReceiver {
    GATEHOLD_TYPE(StopListener)
public:
    int stops = 0;
    void OnParticleSystemStopped(ParticleSystem&) override { ++stops; }
};

// With playOnAwake off the system stays stopped until a test calls Play, and with loop off its
// emission ends after `duration`. The last particles can outlive that by `lifetime`, so the
// defaults give 1 + 0.5 = 1.5 seconds from Play to the end.
ParticleSystem* MakeBurst(float duration = 1, float lifetime = 0.5f, ParticleSystemStopAction action = ParticleSystemStopAction::None,
                          GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create("Burst", parent);
    return go->AddComponent<ParticleSystem>([&](ParticleSystem& p) {
        p.playOnAwake = false;
        p.loop = false;
        p.duration = duration;
        p.startLifetime = lifetime;
        p.stopAction = action;
    });
}

TEST(ParticleSystemTest, AOneShotPlayEmitsForItsDurationAndPlaysUntilItsParticlesDie) {
    ParticleSystem* burst = MakeBurst(1, 0.5f);
    EXPECT_TRUE(burst->isStopped());
    burst->Play();
    EXPECT_EQ(burst->PlayCount(), 1);
    Seconds(0.9);
    EXPECT_TRUE(burst->isEmitting());
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_NEAR(burst->time(), 0.9, 1e-4);
    // The tenth step reaches the duration: emission ends and the clock stands at 1 instead of
    // wrapping to 0, but the play goes on for the particles.
    Seconds(0.1);
    EXPECT_FALSE(burst->isEmitting());
    EXPECT_TRUE(burst->isPlaying()) << "its last particles still live";
    EXPECT_NEAR(burst->time(), 1, 1e-4);
    // Five more steps reach 1.5 seconds, when the particles emitted last are gone too.
    Seconds(0.5);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_FALSE(burst->IsAlive());
    EXPECT_TRUE(burst->isStopped());
}

TEST(ParticleSystemTest, StopActionsRunOnceWhenAPlayEnds) {
    struct Case {
        const char* name;
        ParticleSystemStopAction action;
        bool activeAfter, aliveAfter;
        // The onStopped hook and the StopListener component are added together, so a single
        // Callback action counts 2.
        int callbacks;
    };
    const Case cases[] = {
        {"None", ParticleSystemStopAction::None, true, true, 0},
        {"Disable", ParticleSystemStopAction::Disable, false, true, 0},
        {"Destroy", ParticleSystemStopAction::Destroy, false, false, 0},
        {"Callback", ParticleSystemStopAction::Callback, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        ParticleSystem* burst = MakeBurst(1, 0.5f, c.action);
        auto* listener = burst->gameObject().AddComponent<StopListener>();
        int hooks = 0;
        burst->onStopped = [&](ParticleSystem& s) {
            EXPECT_EQ(&s, burst);
            ++hooks;
        };
        // The Ref tells whether the object still exists. In the Destroy row it turns false, and
        // from then on neither `burst` nor `listener` may be touched.
        Ref<GameObject> object(&burst->gameObject());
        burst->Play();
        // One step short of the 1.5 seconds at which the play ends.
        Seconds(1.4);
        EXPECT_TRUE(object->ActiveSelf()) << "not before the particles are gone";
        Seconds(0.1);
        // Time goes on well past the end, so an action that ran again would push the callback
        // count above 2.
        Seconds(1);
        ASSERT_EQ(static_cast<bool>(object), c.aliveAfter);
        // The Destroy row ends here, as its listener went with the object.
        if (!object) continue;
        EXPECT_EQ(object->ActiveSelf(), c.activeAfter);
        EXPECT_EQ(hooks + listener->stops, c.callbacks);
    }
}

TEST(ParticleSystemTest, StopEndsTheEmissionAndLetsTheParticlesDieOrClearsThem) {
    ParticleSystem* lingering = MakeBurst(5, 1, ParticleSystemStopAction::Disable);
    ParticleSystem* cleared = MakeBurst(5, 1, ParticleSystemStopAction::Disable);
    lingering->Play();
    cleared->Play();
    Seconds(1);
    lingering->Stop();
    cleared->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    // After an explicit Stop, isPlaying is false at once, even for the system whose particles
    // still live. That differs from an emission that runs out by itself, where isPlaying holds
    // until the last particle dies.
    for (ParticleSystem* s : {lingering, cleared}) {
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FALSE(s->isEmitting());
    }
    EXPECT_TRUE(lingering->IsAlive());
    EXPECT_FALSE(cleared->IsAlive());
    Engine::Step(kStep);
    EXPECT_FALSE(cleared->gameObject().ActiveSelf()) << "stopped at once: its stop action runs in the next step";
    EXPECT_TRUE(lingering->gameObject().ActiveSelf());
    // Together with the step above this makes 1 second since Stop, the full lifetime of the
    // particles emitted last.
    Seconds(0.9);
    EXPECT_FALSE(lingering->gameObject().ActiveSelf());
    EXPECT_EQ(lingering->StopActionCount(), 1);
}

TEST(ParticleSystemTest, ClearingAfterTheEmissionEndsTheSystem) {
    ParticleSystem* burst = MakeBurst(1, 5, ParticleSystemStopAction::Callback);
    int stops = 0;
    burst->onStopped = [&](ParticleSystem&) { ++stops; };
    burst->Play();
    Seconds(0.5);
    // Half a second into a 1-second emission, Clear only removes the particles so far; the system
    // goes on and makes new ones.
    burst->Clear();
    EXPECT_TRUE(burst->IsAlive()) << "still emitting";
    Seconds(1);
    EXPECT_TRUE(burst->IsAlive());
    // The clock is past the duration and only particles with a 5-second lifetime keep the system
    // alive, so removing them ends it. The stop action follows in the next step.
    burst->Clear();
    EXPECT_FALSE(burst->IsAlive());
    Engine::Step(kStep);
    EXPECT_EQ(stops, 1);
    // Runs past 6 seconds after Play, when the last particles would have died without Clear, to
    // show that no second stop action comes then.
    Seconds(5);
    EXPECT_EQ(stops, 1);
}

TEST(ParticleSystemTest, ALoopingSystemPlaysUntilStopped) {
    ParticleSystem* loop = MakeBurst(1, 0.5f, ParticleSystemStopAction::Callback);
    loop->loop = true;
    int stops = 0;
    loop->onStopped = [&](ParticleSystem&) { ++stops; };
    loop->Play();
    Seconds(10.3);
    EXPECT_TRUE(loop->isPlaying());
    // Ten whole cycles of 1 second have passed, so the clock has wrapped to 10.3 - 10 = 0.3.
    EXPECT_NEAR(loop->time(), 0.3, 1e-4);
    loop->Stop();
    // Particles emitted just before Stop live 0.5 seconds: four steps are too few, the fifth
    // brings the stop action.
    Seconds(0.4);
    EXPECT_EQ(stops, 0);
    Seconds(0.1);
    EXPECT_EQ(stops, 1);
}

TEST(ParticleSystemTest, PlayLeavesAPlayingSystemAloneAndRestartsAStoppingOne) {
    ParticleSystem* burst = MakeBurst(2, 0.5f);
    burst->Play();
    Seconds(1);
    burst->Play();
    EXPECT_NEAR(burst->time(), 1, 1e-4);
    // PlayCount counts starts, not calls: Play on a running system changes neither the count nor
    // the clock.
    EXPECT_EQ(burst->PlayCount(), 1);
    burst->Stop();
    // Play need not wait for the old particles to die. It starts again from 0 and counts as a
    // second play.
    burst->Play();
    EXPECT_NEAR(burst->time(), 0, 1e-4);
    EXPECT_EQ(burst->PlayCount(), 2);
    EXPECT_TRUE(burst->isEmitting());
}

TEST(ParticleSystemTest, PauseHoldsEverythingUntilPlay) {
    ParticleSystem* burst = MakeBurst(1, 0.5f, ParticleSystemStopAction::Disable);
    burst->Play();
    Seconds(0.5);
    burst->Pause();
    EXPECT_TRUE(burst->isPaused());
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_TRUE(burst->IsAlive());
    EXPECT_FALSE(burst->isStopped());
    // Far longer than the 1.5 seconds of a whole play, so a clock that crept on during the pause
    // would show.
    Seconds(10);
    EXPECT_TRUE(burst->gameObject().ActiveSelf());
    EXPECT_NEAR(burst->time(), 0.5, 1e-4);
    burst->Play();
    EXPECT_FALSE(burst->isPaused());
    // The pause came at 0.5, which leaves 0.5 seconds of emission and 0.5 of particle life. The
    // object therefore stays active after 0.9 and is disabled at 1.0.
    Seconds(0.9);
    EXPECT_TRUE(burst->gameObject().ActiveSelf());
    Seconds(0.1);
    EXPECT_FALSE(burst->gameObject().ActiveSelf());
}

TEST(ParticleSystemTest, GameTimeScalesItUnlessItRunsOnUnscaledTime) {
    Time::SetTimeScale(0.5f);
    ParticleSystem* scaled = MakeBurst(1, 0);
    ParticleSystem* unscaled = MakeBurst(1, 0);
    unscaled->useUnscaledTime = true;
    ParticleSystem* fast = MakeBurst(1, 0);
    fast->SetSimulationSpeed(4);
    for (ParticleSystem* s : {scaled, unscaled, fast}) s->Play();
    // Lifetime 0 makes a play end with its emission. After one real second `scaled` has advanced
    // 0.5, `unscaled` 1 and `fast` 0.5 * 4 = 2, so just `scaled` is still below its duration of 1.
    Seconds(1);
    EXPECT_TRUE(scaled->isPlaying());
    EXPECT_FALSE(unscaled->isPlaying());
    EXPECT_FALSE(fast->isPlaying());
    Seconds(1);
    EXPECT_FALSE(scaled->isPlaying());
}

TEST(ParticleSystemTest, ActivationPlaysOnAwakeAndDeactivationStopsWithoutTheStopAction) {
    ParticleSystem* burst = MakeBurst(1, 0, ParticleSystemStopAction::Callback);
    int stops = 0;
    burst->onStopped = [&](ParticleSystem&) { ++stops; };
    // MakeBurst turned this off, so it is the switch from inactive to active below that starts the
    // play.
    burst->playOnAwake = true;
    burst->gameObject().SetActive(false);
    burst->gameObject().SetActive(true);
    EXPECT_TRUE(burst->isPlaying());
    Seconds(0.5);
    burst->gameObject().SetActive(false);
    EXPECT_FALSE(burst->IsAlive());
    burst->Play();
    EXPECT_FALSE(burst->isPlaying()) << "an inactive system does not play";
    // Longer than the 1-second duration, so a stop action merely delayed by the deactivation would
    // be seen.
    Seconds(2);
    EXPECT_EQ(stops, 0);
}

TEST(ParticleSystemTest, CallsReachTheChildrenUnlessAskedNotTo) {
    ParticleSystem* parent = MakeBurst(3, 0);
    ParticleSystem* child = MakeBurst(3, 0, ParticleSystemStopAction::None, &parent->gameObject());
    parent->Play(/*withChildren=*/false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // The parent is already playing and has nothing to start, yet the call must still reach the
    // child.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->IsAlive());
    EXPECT_FALSE(parent->IsAlive());
}

TEST(ParticleSystemTest, StoredValuesAreCheckedAsTheyLoad) {
    // The JSON names its components by type string, so the types are registered before the object
    // is built.
    RegisterMediaTypes();
    LogCapture log;
    GameObject* go = BuildObjectFromData(nlohmann::json::parse(R"({"name": "Fx", "components": [
        {"type": "ParticleSystem", "duration": 2, "loop": false, "startLifetime": 0.5, "playOnAwake": false,
         "stopAction": "Disable", "simulationSpeed": 2},
        {"type": "ParticleSystem", "duration": -1},
        {"type": "ParticleSystem", "stopAction": "Explode"}]})"),
                                         nullptr, "test");
    auto systems = go->GetComponents<ParticleSystem>();
    // A component with a bad value is dropped as a whole, while the object and its valid component
    // remain. The two dropped ones each leave an error naming the field.
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_FLOAT_EQ(systems[0]->duration, 2);
    EXPECT_FALSE(systems[0]->loop);
    EXPECT_EQ(systems[0]->stopAction, ParticleSystemStopAction::Disable);
    EXPECT_FLOAT_EQ(systems[0]->simulationSpeed(), 2);
    EXPECT_FALSE(systems[0]->isPlaying());
    EXPECT_TRUE(log.Has(LogLevel::Error, "duration: expected a value from 0"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "stopAction: unknown value \"Explode\""));
}

}  // namespace
}  // namespace gatehold::platform
