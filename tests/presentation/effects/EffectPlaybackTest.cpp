/*
 * Runs visual effects frame by frame and checks when they start, where they appear and when they
 * switch themselves off. FXManager maps a kind to a prefab path and shows a pooled clone, whose
 * VFXPlayback starts the particles and schedules its own stop; CurrencyParticle does the same for
 * bursts that end through their particle system. Spinner and Rotator are checked by the rotation
 * they have reached after a known time. Prefabs have to be registered before a manager is asked to
 * show them, and durations are compared as whole frame counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "framework/util/PoolSystem.h"
#include "platform/Geometry.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "presentation/effects/CurrencyParticle.h"
#include "presentation/effects/FXManager.h"
#include "presentation/effects/Rotator.h"
#include "presentation/effects/Spinner.h"
#include "presentation/effects/VFXPlayback.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::LogLevel;
using platform::ParticleSystem;
using platform::Quaternion;
using platform::Ref;
using platform::Resources;
using platform::Vector3;

// The step length and the frame rate below describe the same clock and have to be changed
// together, or the expected frame counts no longer match the time simulated.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;

const char* const kMergePath = "Effects/MergeDone";
const char* const kLevelUpPath = "Effects/LevelUp";

// An effect prefab: a looping particle system (so only the playback ends it) and its playback.
void RegisterEffect(const std::string& path, float playBackTime) {
    // The time is captured by value because the builder is stored with the prefab and can run
    // after this function has returned.
    Resources::RegisterPrefab(path, [playBackTime](GameObject& root) {
        root.AddComponent<ParticleSystem>([](ParticleSystem& p) { p.playOnAwake = false; });
        root.AddComponent<VFXPlayback>([playBackTime](VFXPlayback& v) { v.playBackTime = playBackTime; });
    });
}

// Frames run until `object` is inactive; -1 when it is still active after `limit` frames.
int FramesUntilOff(const GameObject* object, int limit = 20 * kFramesPerSecond) {
    // A step may destroy the object, so it is watched through a Ref that turns empty instead of
    // through the raw pointer. A destroyed object counts as off.
    Ref<GameObject> ref(const_cast<GameObject*>(object));
    // Counting starts at 1 and the check follows the step, so an object that goes off during the
    // first frame gives 1. The default limit is 20 * 60 = 1200 frames.
    for (int i = 1; i <= limit; ++i) {
        Engine::Step(kFrame);
        if (!ref || !ref->ActiveSelf()) return i;
    }
    return -1;
}

// Turns seconds into frames: 0.5 gives 30 and 1.5 gives 90. Rounding keeps a product that lands
// just below a whole number from losing a frame, as a plain cast would.
int Seconds(double s) { return static_cast<int>(std::lround(s * kFramesPerSecond)); }

class EffectPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEffect(kMergePath, 0.5f);
        RegisterEffect(kLevelUpPath, 1.5f);
        // The paths are set while the component is being added, so the manager has them from the
        // start.
        manager_ = GameObject::Create("FX")->AddComponent<FXManager>([](FXManager& m) {
            m.mergeVFX.path = kMergePath;
            m.levelupVFX.path = kLevelUpPath;
        });
    }
    // Returns the playback on the prefab itself, which the clones are made from. The tests use it
    // to tell a clone from its template.
    static VFXPlayback* TemplateAt(const char* path) { return Resources::LoadPrefab(path)->GetComponent<VFXPlayback>(); }

    FXManager* manager_ = nullptr;
};

// Checks the whole path from kind to clone: the right prefab, a separate instance, the given
// position, running particles and the prefab's own time.
TEST_F(EffectPlaybackTest, ShowFxPlaysAPooledCloneOfTheKindsEffectAtThePointForItsPlayBackTime) {
    struct Case {
        GameVFX kind;
        const char* path;
        double playBackTime;
    };
    const Case cases[] = {{GameVFX::LevelUp, kLevelUpPath, 1.5}, {GameVFX::MergeDone, kMergePath, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Vector3 p{3, 0.5f, -2};
        VFXPlayback* clone = manager_->ShowFx(c.kind, p, FXManager::kKeepPlayBackTime);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->gameObject().PrefabSource(), &TemplateAt(c.path)->gameObject());
        EXPECT_NE(clone, TemplateAt(c.path));
        EXPECT_TRUE(clone->gameObject().ActiveInHierarchy());
        EXPECT_EQ(clone->transform().Position(), p);
        ASSERT_NE(clone->Particle(), nullptr);
        EXPECT_TRUE(clone->Particle()->isPlaying());
        EXPECT_FLOAT_EQ(clone->playBackTime, static_cast<float>(c.playBackTime));
        // The expected counts are 90 frames for the 1.5 s effect and 30 for the 0.5 s one. The
        // particle system loops, so it is the playback that ends it.
        EXPECT_EQ(FramesUntilOff(&clone->gameObject()), Seconds(c.playBackTime));
        EXPECT_FALSE(clone->Particle()->isPlaying());
    }
}

TEST_F(EffectPlaybackTest, AKindWithoutAnEffectOrATemplateThatCannotBeHadShowsNothing) {
    test::LogRecorder log;
    // COUNT lies just past the last kind and -1 just before the first, so both ends of the range
    // are tried.
    EXPECT_EQ(manager_->ShowFx(GameVFX::COUNT, {1, 2, 3}), nullptr);
    EXPECT_EQ(manager_->ShowFx(static_cast<GameVFX>(-1), {1, 2, 3}), nullptr);
    EXPECT_FALSE(PoolSystem::Exists()) << "no pool is asked for a clone";
    EXPECT_TRUE(log.lines.empty()) << "an unknown kind is not an error";

    // One path names no prefab and the other is empty. Unlike an unknown kind, a known kind
    // without a usable template is logged, with the kind's name.
    manager_->levelupVFX.path = "Effects/Missing";
    manager_->mergeVFX.path.clear();
    EXPECT_EQ(manager_->ShowFx(GameVFX::LevelUp, {}), nullptr);
    EXPECT_EQ(manager_->ShowFx(GameVFX::MergeDone, {}), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no effect template for LevelUp"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no effect template for MergeDone"));

    // A prefab without a playback would hand out a clone that never switches itself off.
    Resources::RegisterPrefab("Effects/Bare", [](GameObject& root) { root.AddComponent<ParticleSystem>(); });
    manager_->levelupVFX.path = "Effects/Bare";
    EXPECT_EQ(manager_->ShowFx(GameVFX::LevelUp, {}), nullptr);
    // The template is checked before the pool is involved, so after all five refused calls no pool
    // has been created.
    EXPECT_FALSE(PoolSystem::Exists());
}

// A time given to ShowFx is written to the clone and survives its return to the pool. The reused
// clone therefore lasts 2 s, 120 frames, and not the 30 frames of its template.
TEST_F(EffectPlaybackTest, AGivenTimeToLiveStaysWithTheCloneWhenItIsReused) {
    PoolSystem::sizePreload = 1;  // one clone, so the second call reuses it
    VFXPlayback* clone = manager_->ShowFx(GameVFX::MergeDone, {}, 2);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(FramesUntilOff(&clone->gameObject()), Seconds(2));

    VFXPlayback* again = manager_->ShowFx(GameVFX::MergeDone, {1, 1, 1}, FXManager::kKeepPlayBackTime);
    ASSERT_EQ(again, clone);
    EXPECT_FLOAT_EQ(again->playBackTime, 2);
    EXPECT_EQ(FramesUntilOff(&again->gameObject()), Seconds(2));
    EXPECT_FLOAT_EQ(TemplateAt(kMergePath)->playBackTime, 0.5f) << "the template keeps its own";

    // Negative and not-a-number times keep the clone's.
    for (float t : {-5.0f, std::nanf("")}) {
        VFXPlayback* kept = manager_->ShowFx(GameVFX::MergeDone, {}, t);
        ASSERT_EQ(kept, clone);
        EXPECT_FLOAT_EQ(kept->playBackTime, 2);
        // Stopping switches the clone off and so gives it back. The pool holds just one, so the
        // next call has to find it free to get the same clone again.
        kept->Stop();
    }
    // Zero is a time of its own and not a request to keep the old one, so the clone goes off in
    // the very next frame.
    VFXPlayback* zero = manager_->ShowFx(GameVFX::MergeDone, {}, 0);
    ASSERT_EQ(zero, clone);
    EXPECT_EQ(FramesUntilOff(&zero->gameObject()), 1);
}

TEST_F(EffectPlaybackTest, PlayingAgainRestartsTheEffectAndItLastsItsFullTimeFromTheLatestPlay) {
    VFXPlayback* clone = manager_->ShowFx(GameVFX::MergeDone, {}, 3);
    ASSERT_NE(clone, nullptr);
    ParticleSystem* particle = clone->Particle();
    // Taken as a base because ShowFx has already started the system, so only the difference counts
    // the restart.
    const int playsBefore = particle->PlayCount();
    Engine::StepFrames(Seconds(1), kFrame);
    clone->Play();
    EXPECT_EQ(particle->PlayCount(), playsBefore + 1) << "a running effect starts over";
    // The first play's stop would come 120 frames from here, 3 s less the 1 s already run. The
    // full 180 frames show that Play replaced it.
    EXPECT_NEAR(particle->time(), 0, 1e-6);
    // The first play's stop, due at 3 s, must not end the second play early.
    EXPECT_EQ(FramesUntilOff(&clone->gameObject()), Seconds(3));
}

// After 1 s in use and 1 s in the pool, a leftover stop from the first use would cut the second
// one to 60 frames. It must last its full 180.
TEST_F(EffectPlaybackTest, AReusedCloneIsNotStoppedByTheTimerOfItsEarlierUse) {
    PoolSystem::sizePreload = 1;
    VFXPlayback* clone = manager_->ShowFx(GameVFX::MergeDone, {}, 3);
    ASSERT_NE(clone, nullptr);
    Engine::StepFrames(Seconds(1), kFrame);
    // Switching the object off from outside, without Stop, also has to cancel the pending stop.
    clone->gameObject().SetActive(false);  // its user returns it early
    EXPECT_FALSE(clone->IsStopPending());
    Engine::StepFrames(Seconds(1), kFrame);

    VFXPlayback* again = manager_->ShowFx(GameVFX::MergeDone, {}, FXManager::kKeepPlayBackTime);
    ASSERT_EQ(again, clone);
    // The first use's stop was due 1 s from now.
    EXPECT_EQ(FramesUntilOff(&again->gameObject()), Seconds(3));
}

TEST_F(EffectPlaybackTest, StopEndsTheEffectAtOnceAndDropsThePendingStop) {
    VFXPlayback* clone = manager_->ShowFx(GameVFX::LevelUp, {});
    ASSERT_NE(clone, nullptr);
    // Shows that a stop was scheduled, so that the last check below proves it was dropped.
    EXPECT_TRUE(clone->IsStopPending());
    clone->Stop();
    EXPECT_FALSE(clone->gameObject().ActiveSelf());
    EXPECT_FALSE(clone->Particle()->isPlaying());
    EXPECT_FALSE(clone->IsStopPending());
}

TEST_F(EffectPlaybackTest, APlaybackPlaysItsSetSystemOrTheOneOnItsObject) {
    auto* holder = GameObject::Create("Holder");
    auto* child = GameObject::Create("Sparks", holder);
    auto* set = child->AddComponent<ParticleSystem>([](ParticleSystem& p) { p.playOnAwake = false; });
    auto* own = holder->AddComponent<ParticleSystem>([](ParticleSystem& p) { p.playOnAwake = false; });
    // The holder has a particle system of its own as well, so this shows that the one set
    // explicitly takes precedence.
    auto* withSetting = holder->AddComponent<VFXPlayback>([&](VFXPlayback& v) { v.particle = set; });
    EXPECT_EQ(withSetting->Particle(), set);

    auto* plain = GameObject::Create("Plain")->AddComponent<VFXPlayback>();
    EXPECT_EQ(plain->Particle(), nullptr);
    // With no particle system at all, Play still schedules the stop, so the object switches off
    // after its default time and does not stay on.
    plain->Play();  // nothing to play, but the effect still switches itself off
    EXPECT_EQ(FramesUntilOff(&plain->gameObject()), Seconds(plain->playBackTime));

    auto* found = GameObject::Create("Found");
    // This system is on the object before the playback is added, and the playback finds it there
    // without being told.
    auto* foundSystem = found->AddComponent<ParticleSystem>([](ParticleSystem& p) { p.playOnAwake = false; });
    EXPECT_EQ(found->AddComponent<VFXPlayback>()->Particle(), foundSystem);
    (void)own;

    // An inactive effect plays nothing and schedules nothing.
    found->SetActive(false);
    // Scheduling a stop here would leave one pending on an object that is off, and it could end
    // the effect's next use early.
    found->GetComponent<VFXPlayback>()->Play();
    EXPECT_FALSE(found->GetComponent<VFXPlayback>()->IsStopPending());
}

// A new manager takes over as the current instance. An older one that goes away must clear the
// instance only if it is still the current one.
TEST_F(EffectPlaybackTest, TheManagerIsTheOneLastCreatedAndNoneOnceItIsGone) {
    EXPECT_EQ(FXManager::Ins(), manager_);
    auto* second = GameObject::Create("FX 2")->AddComponent<FXManager>();
    EXPECT_EQ(FXManager::Ins(), second);
    Engine::Destroy(&manager_->gameObject());
    Engine::Step(kFrame);
    EXPECT_EQ(FXManager::Ins(), second) << "the older one going leaves the newer";
    Engine::Destroy(&second->gameObject());
    Engine::Step(kFrame);
    EXPECT_EQ(FXManager::Ins(), nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<FXManager>(), nullptr) << "none is made on demand";
}

// The burst is placed once at the element's world position and is not parented to it, so it
// neither moves nor disappears with the element.
TEST(CurrencyParticleTest, EachBurstPlaysAPooledCloneAtTheWorldPositionOfItsElement) {
    const char* paths[] = {"Particles/Coin", "Particles/Cash", "Particles/Energy"};
    for (const char* path : paths)
        Resources::RegisterPrefab(path, [](GameObject& root) {
            root.AddComponent<ParticleSystem>([](ParticleSystem& p) {
                p.loop = false;
                p.duration = 1;
                p.startLifetime = 0.5f;
                // These prefabs have no VFXPlayback. The particle system itself switches the
                // object off when it has finished, and that is how the clone goes back to the
                // pool.
                p.stopAction = platform::ParticleSystemStopAction::Disable;
            });
        });
    GameObject::Create("Bursts")->AddComponent<CurrencyParticle>([&](CurrencyParticle& c) {
        c.coinTemplate.path = paths[0];
        c.cashTemplate.path = paths[1];
        c.energyTemplate.path = paths[2];
    });
    auto* panel = GameObject::Create("Panel");
    // The panel at (10, 20, 0) and the button's local (1, 2, 0) add up to (11, 22, 0), so a burst
    // placed by the local position would fail.
    panel->transform.SetPosition({10, 20, 0});
    auto* button = GameObject::Create("Buy", panel);
    button->transform.SetLocalPosition({1, 2, 0});

    using Play = ParticleSystem* (*)(const platform::Transform&);
    // In the same order as the paths above, because the loop uses one index for both.
    const Play plays[] = {&CurrencyParticle::PlayCoin, &CurrencyParticle::PlayCash, &CurrencyParticle::PlayEnergy};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(paths[i]);
        ParticleSystem* burst = plays[i](button->transform);
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->gameObject().PrefabSource(), Resources::LoadPrefab(paths[i]));
        EXPECT_TRUE(burst->isPlaying()) << "it plays when switched on";
        EXPECT_EQ(burst->transform().Position(), (Vector3{11, 22, 0}));
        EXPECT_FALSE(burst->gameObject().IsChildOf(button));
        button->transform.SetLocalPosition({5, 5, 0});
        EXPECT_EQ(burst->transform().Position(), (Vector3{11, 22, 0})) << "it does not follow the element";
        // Put back so that the next burst starts from the same place.
        button->transform.SetLocalPosition({1, 2, 0});
        // The burst lasts its duration of 1 s and then the 0.5 s lifetime of the last particles,
        // 90 frames in all.
        EXPECT_EQ(FramesUntilOff(&burst->gameObject()), Seconds(1.5)) << "it goes back to the pool by itself";
    }
}

TEST(CurrencyParticleTest, ABurstWithoutATemplateShowsNothing) {
    test::LogRecorder log;
    auto* at = GameObject::Create("At");
    EXPECT_EQ(CurrencyParticle::PlayCash(at->transform), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no cash particle template"));
    // This test adds no CurrencyParticle, yet Ins() gives one to set up. FXManager::Ins() differs:
    // it returns null when there is no manager.
    CurrencyParticle::Ins()->energyTemplate.path = "Particles/Missing";
    EXPECT_EQ(CurrencyParticle::PlayEnergy(at->transform), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no energy particle template"));
}

TEST(SpinnerTest, TheRateIsTheAxisMovedByARandomShareOfThePaddingAndFixedForItsLife) {
    auto* spinner = GameObject::Create("Coin")->AddComponent<Spinner>([](Spinner& s) {
        s.axis = {0, 90, 0};
        s.axisPadding = {0, 10, 0};
    });
    // Each axis moves by at most its padding, so y lies between 90 - 10 and 90 + 10. With no
    // padding x and z stay exactly 0.
    const Vector3 rate = spinner->Rate();
    EXPECT_EQ(rate.x, 0);
    EXPECT_EQ(rate.z, 0);
    EXPECT_GE(rate.y, 80);
    EXPECT_LE(rate.y, 100);

    // Half a second of frames at a time, past a whole turn: the angle about y grows at the rate.
    for (int step = 1; step <= 10; ++step) {
        // Ten half seconds make 5 s, which at 80 to 100 degrees per second is 400 to 500 degrees
        // and so passes a full turn.
        Engine::StepFrames(Seconds(0.5), kFrame);
        EXPECT_EQ(spinner->Rate(), rate);
        // Reduced to one turn before it is compared: at 90 degrees per second, step 10 would give
        // 450 degrees, which is 90.
        const float expected = std::fmod(rate.y * 0.5f * static_cast<float>(step), 360.0f);
        const Quaternion want = Quaternion::Euler(0, expected, 0);
        EXPECT_LT(platform::math::Angle(spinner->transform().LocalRotation(), want), 0.05f) << "step " << step;
    }
}

TEST(SpinnerTest, RatesAreDrawnFromTheSeededSourceInTheOrderXYZ) {
    // The spinner draws its rate while it is being created, so the shared source is seeded first.
    // A second generator with the same seed predicts the draws.
    platform::Random::Default().Seed(42);
    platform::Random expected(42);
    // Declarators in one declaration are evaluated from left to right, so the draws come in the
    // order x, y, z. As arguments of a single call their order would not be fixed.
    const float dx = expected.Range(-1.0f, 1.0f), dy = expected.Range(-1.0f, 1.0f), dz = expected.Range(-1.0f, 1.0f);
    auto* spinner = GameObject::Create("Prop")->AddComponent<Spinner>([](Spinner& s) {
        s.axis = {10, 20, 30};
        // The three paddings differ, so a swapped order of draws would change the result.
        s.axisPadding = {1, 2, 4};
    });
    EXPECT_FLOAT_EQ(spinner->Rate().x, 10 + dx * 1);
    EXPECT_FLOAT_EQ(spinner->Rate().y, 20 + dy * 2);
    EXPECT_FLOAT_EQ(spinner->Rate().z, 30 + dz * 4);
}

TEST(RotatorTest, ItTurnsAboutItsOwnAxesByDirectionTimesSpeedPerSecond) {
    auto* object = GameObject::Create("Wheel");
    const Quaternion tilt = Quaternion::Euler(90, 0, 0);
    object->transform.SetLocalRotation(tilt);
    object->AddComponent<Rotator>([](Rotator& r) {
        r.direction = {0, 1, 0};
        r.speed = 45;
    });
    // 60 frames of 45 / 60 = 0.75 degrees each add up to the 45 degrees expected.
    Engine::StepFrames(Seconds(1), kFrame);
    // About its own (tilted) y axis, not the world's.
    const Quaternion want = tilt * Quaternion::Euler(0, 45, 0);
    EXPECT_LT(platform::math::Angle(object->transform.LocalRotation(), want), 0.05f);
    // Multiplying on the other side gives the turn about the parent's axis. The tilt of 90 degrees
    // keeps the two results apart, so the check above cannot pass for the wrong one.
    EXPECT_GT(platform::math::Angle(object->transform.LocalRotation(), Quaternion::Euler(0, 45, 0) * tilt), 1.0f);

    platform::Time::SetTimeScale(0);
    const Quaternion held = object->transform.LocalRotation();
    // Frames still run at time scale 0, but they carry no game time, so the rotation must stay
    // exactly equal.
    Engine::StepFrames(10, kFrame);
    EXPECT_EQ(object->transform.LocalRotation(), held) << "game time stands still";
}

TEST(EffectTypesTest, EffectComponentsAreBuiltFromStoredValues) {
    // There is no fixture here to register the types, and the builder needs them to resolve the
    // names in the JSON.
    RegisterGameTypes();
    test::LogRecorder log;
    GameObject* fx = platform::BuildObjectFromData(nlohmann::json::parse(R"({"name": "Effect", "components": [
        {"type": "ParticleSystem", "playOnAwake": false},
        {"type": "VFXPlayback", "playBackTime": 2.5},
        {"type": "Spinner", "axis": [0, 90, 0], "axisPadding": [0, 10, 0]},
        {"type": "Rotator", "direction": [1, 0, 0], "speed": 30},
        {"type": "FXManager", "mergeVFX": "Effects/MergeDone", "levelupVFX": "Effects/LevelUp"},
        {"type": "PEDestoryTimed"},
        {"type": "AndroidShadowBlow"},
        {"type": "VFXPlayback", "playBackTime": -1}]})"),
                                                   nullptr, "test");
    ASSERT_NE(fx, nullptr);
    auto playbacks = fx->GetComponents<VFXPlayback>();
    // The data holds two VFXPlayback entries, and only the valid first one is built. The bad entry
    // does not keep the others from being created.
    ASSERT_EQ(playbacks.size(), 1u) << "a negative playBackTime is refused";
    EXPECT_FLOAT_EQ(playbacks[0]->playBackTime, 2.5f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "playBackTime: expected a value from 0 to 3600"));
    ASSERT_NE(fx->GetComponent<FXManager>(), nullptr);
    EXPECT_EQ(fx->GetComponent<FXManager>()->levelupVFX.path, "Effects/LevelUp");
    EXPECT_EQ(fx->GetComponent<Spinner>()->axisPadding, (Vector3{0, 10, 0}));
    EXPECT_FLOAT_EQ(fx->GetComponent<Rotator>()->speed, 30);
    // Being present in the registry is all that is checked for these three; CurrencyParticle does
    // not appear in the JSON above at all.
    EXPECT_TRUE(platform::ComponentRegistry::Has("PEDestoryTimed"));
    EXPECT_TRUE(platform::ComponentRegistry::Has("AndroidShadowBlow"));
    EXPECT_TRUE(platform::ComponentRegistry::Has("CurrencyParticle"));
}

}  // namespace
}  // namespace gatehold
