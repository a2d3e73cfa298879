/*
 * Checks the small pieces that tie animation to game logic: a listener that passes clip events to
 * a handler, state behaviours that write animator parameters, a component that hangs one model on
 * another's bone, and per-instance data written into a shared mesh cache. Most tests build their
 * objects in code, advance the engine by fixed frames and read the result back from the animator
 * or the model. Two parts go through stored JSON instead, which needs the game types registered
 * first because components and behaviours are found there by type name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "presentation/animation/AnimationAttachment.h"
#include "presentation/animation/AnimationInstancingData.h"
#include "presentation/animation/AnimationInstancing.h"
#include "presentation/animation/AnimatorListener.h"
#include "presentation/animation/BoolOperator1.h"
#include "presentation/animation/ResetTimer.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::AnimationEvent;
using platform::Animator;
using platform::AnimatorController;
using platform::Engine;
using platform::GameObject;
using platform::LogLevel;

// Sixty steps make one second, so 30 steps should read as 0.5 on a timer and 6 steps as 0.1.
constexpr double kFrame = 1.0 / 60.0;

Animator* MakeAnimated(const std::string& name, std::shared_ptr<const AnimatorController> controller) {
    auto* animator = GameObject::Create(name)->AddComponent<Animator>();
    animator->SetController(std::move(controller));
    return animator;
}

TEST(AnimatorListenerTest, TheAttackEventOfTheClipsReachesTheHandler) {
    auto controller = std::make_shared<AnimatorController>();
    auto& clip = controller->AddClip("Attack", 1, true);
    AnimationEvent footstep, attack;
    footstep.time = 0.25f;
    footstep.functionName = "OnFootstep";
    attack.time = 0.5f;
    attack.functionName = AnimatorListener::kAttackEvent;
    clip.events = {footstep, attack};
    controller->AddState("Attack", "Attack");
    Animator* animator = MakeAnimated("Hero", controller);
    auto* listener = animator->gameObject().AddComponent<AnimatorListener>();

    // No handler yet: the event is heard and nothing happens.
    Engine::StepFrames(60, kFrame);
    // Counting starts after one full pass has gone by without a handler. The next 120 frames cover
    // two more passes, so the attack event is crossed at 1.5 s and 2.5 s of running time.
    int attacks = 0;
    listener->onAttackAnim = [&] { ++attacks; };
    Engine::StepFrames(120, kFrame);
    EXPECT_EQ(attacks, 2) << "once per pass of the looping clip, not for the other event";

    listener->OnAttackAnim();  // as a clip's event names it
    EXPECT_EQ(attacks, 3);

    // A handler that replaces itself while it runs.
    listener->onAttackAnim = [&] {
        // The count goes up before the slot is cleared, because clearing it may destroy this
        // closure and its captures. The first call takes the count from 3 to 4 and the second
        // finds no handler.
        ++attacks;
        listener->onAttackAnim = nullptr;
    };
    listener->OnAttackAnim();
    listener->OnAttackAnim();
    EXPECT_EQ(attacks, 4);
}

// Gives each test a fresh animator resting in "Idle", a state with no behaviours, so any parameter
// that changes was changed by the state the test plays.
class StateBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the JSON is read, since the behaviours in it are looked up by their
        // type names.
        RegisterGameTypes();
        // Behaviours as a stored controller names them, so the registration is checked too.
        controller_ = AnimatorController::FromJson(nlohmann::json::parse(R"({
            "parameters": [{"name": "Attacking", "type": "Bool"}, {"name": "combo", "type": "Trigger"},
                           {"name": "roll", "type": "Trigger"}, {"name": "Stun Time", "type": "Float"},
                           {"name": "Other", "type": "Float"}],
            "states": [{"name": "Idle"},
                       {"name": "Attack", "behaviours": [{"type": "BoolOperator1", "boolName": "Attacking", "status": true}]},
                       {"name": "Rest", "behaviours": [{"type": "BoolOperator1", "boolName": "Attacking", "status": false}]},
                       {"name": "Stunned", "behaviours": [{"type": "ResetTimer", "timerName": "Stun Time"}]}],
            "defaultState": "Idle"})"),
                                                   "test controller");
        animator_ = MakeAnimated("Boss", controller_);
    }
    std::shared_ptr<AnimatorController> controller_;
    Animator* animator_ = nullptr;
};

// No frame is stepped here, so the behaviour has to act within Play itself. The triggers are read
// with GetBool, where a pending one reads true, and no transition exists in this controller to use
// them up.
TEST_F(StateBehaviourTest, EnteringABoolOperatorStateSetsItsBoolAndDropsPendingComboAndRoll) {
    animator_->SetTrigger("combo");
    animator_->SetTrigger("roll");
    animator_->Play("Attack");
    EXPECT_TRUE(animator_->GetBool("Attacking"));
    EXPECT_FALSE(animator_->GetBool("combo"));
    EXPECT_FALSE(animator_->GetBool("roll"));

    // "Rest" stores status false, which shows that the bool takes the stored value and is not
    // simply switched on.
    animator_->SetTrigger("roll");
    animator_->Play("Rest");
    EXPECT_FALSE(animator_->GetBool("Attacking"));
    EXPECT_FALSE(animator_->GetBool("roll"));
    auto* op = dynamic_cast<BoolOperator1*>(animator_->GetBehaviours("Attack").at(0));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->boolName, "Attacking");
    EXPECT_TRUE(op->status);
}

// The controller has the bool "Open" but neither trigger, so entering the state must set the bool
// without logging anything about the other two. The recorder is made first, to hear the whole
// set-up as well.
TEST_F(StateBehaviourTest, AControllerWithoutComboAndRollHasNothingToReset) {
    test::LogRecorder log;
    auto plain = std::make_shared<AnimatorController>();
    plain->AddBool("Open");
    plain->AddState("Closed");
    plain->AddState("Opened").AddBehaviour<BoolOperator1>([](BoolOperator1& b) {
        b.boolName = "Open";
        b.status = true;
    });
    Animator* door = MakeAnimated("Door", plain);
    door->Play("Opened");
    EXPECT_TRUE(door->GetBool("Open"));
    EXPECT_TRUE(log.lines.empty()) << "no warning about triggers the controller does not have";
}

// Frame times are added up as floats, hence the small tolerance while counting. Leaving the state
// writes an exact 0, so that is compared without one.
TEST_F(StateBehaviourTest, AResetTimerCountsTheTimeInItsStateAndLeavingZeroesIt) {
    animator_->Play("Stunned");
    Engine::StepFrames(30, kFrame);
    EXPECT_NEAR(animator_->GetFloat("Stun Time"), 0.5f, 1e-4f);
    Engine::StepFrames(30, kFrame);
    EXPECT_NEAR(animator_->GetFloat("Stun Time"), 1.0f, 1e-4f);

    animator_->Play("Idle");
    EXPECT_EQ(animator_->GetFloat("Stun Time"), 0) << "at once, before another frame";
    auto* timer = dynamic_cast<ResetTimer*>(animator_->GetBehaviours("Stunned").at(0));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->time, 0);
    // Ten frames spent in "Idle" show that the timer runs only while its own state is playing.
    Engine::StepFrames(10, kFrame);
    EXPECT_EQ(animator_->GetFloat("Stun Time"), 0);

    animator_->Play("Stunned");
    Engine::StepFrames(6, kFrame);
    EXPECT_NEAR(animator_->GetFloat("Stun Time"), 0.1f, 1e-4f) << "re-entering counts from 0";
    // The behaviour writes the parameter named by timerName, and a second float beside it stays
    // untouched.
    EXPECT_EQ(animator_->GetFloat("Other"), 0);
}

TEST_F(StateBehaviourTest, AModelSwitchedOffInATimedStateCountsFromZeroWhenItIsBackInIt) {
    // A pooled model goes off without its state's exit being called.
    animator_->Play("Stunned");
    Engine::StepFrames(60, kFrame);
    animator_->gameObject().SetActive(false);
    animator_->gameObject().SetActive(true);
    // Entering the state has to clear the count too, since the exit never ran. A count carried
    // over from the first 60 frames would give 1.1 here, not 0.1.
    animator_->Play("Stunned");
    Engine::StepFrames(6, kFrame);
    EXPECT_NEAR(animator_->GetFloat("Stun Time"), 0.1f, 1e-4f);
}

TEST(AnimationAttachmentTest, OnItsFirstFrameItHangsItsModelOnTheBoneOnceAndSwitchesItselfOff) {
    struct Case {
        const char* what;
        const char* bone;
        bool target;
        bool attached;
    };
    const Case cases[] = {
        {"a bone and a model to hang on", "Hand_R", true, true},
        {"no bone name", "", true, false},
        {"no model to hang on", "Hand_R", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case creates a "Knight" and a "Sword" again, so the engine is cleared for the
        // single step below to concern this case alone.
        Engine::Reset();
        auto* body = GameObject::Create("Knight")->AddComponent<AnimationInstancing>();
        auto* sword = GameObject::Create("Sword");
        auto* swordModel = sword->AddComponent<AnimationInstancing>();
        auto* attachment = sword->AddComponent<AnimationAttachment>([&](AnimationAttachment& a) {
            a.boneName = c.bone;
            if (c.target) a.animationInstancing = body;
        });
        EXPECT_TRUE(body->Attachments().empty()) << "nothing before the first frame";
        Engine::Step(kFrame);
        EXPECT_FALSE(attachment->Enabled());
        // The flag records a completed attachment, not merely that the first frame has passed: it
        // stays false when the bone name or the target is missing, although the component is
        // switched off in those cases too.
        EXPECT_EQ(attachment->initialize, c.attached);
        ASSERT_EQ(body->Attachments().size(), c.attached ? 1u : 0u);
        if (c.attached) {
            EXPECT_EQ(body->BoneOf(*swordModel), "Hand_R");
            EXPECT_EQ(attachment->Own(), swordModel);
        }
        // Switched on again, it does not hang the model a second time.
        attachment->SetEnabled(true);
        // The cases that attached nothing get a second try here as well, and must end switched off
        // again with the list still empty.
        Engine::Step(kFrame);
        EXPECT_EQ(body->Attachments().size(), c.attached ? 1u : 0u);
        EXPECT_FALSE(attachment->Enabled());
    }
}

// Bone and target are both set, and only the object's own model is missing. That is reported with
// a warning, and the component still switches itself off.
TEST(AnimationAttachmentTest, AnObjectWithoutAModelOfItsOwnAttachesNothing) {
    test::LogRecorder log;
    auto* body = GameObject::Create("Knight")->AddComponent<AnimationInstancing>();
    auto* attachment = GameObject::Create("Loose")->AddComponent<AnimationAttachment>([&](AnimationAttachment& a) {
        a.boneName = "Hand_R";
        a.animationInstancing = body;
    });
    Engine::Step(kFrame);
    EXPECT_TRUE(body->Attachments().empty());
    EXPECT_FALSE(attachment->Enabled());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "the object has no instanced model"));
}

// Attaching the shield again moves it: its "Hand_L" entry goes and a new one is added at the end,
// leaving helmet then shield. A model attached to itself is ignored, so four calls leave two
// entries.
TEST(AnimationAttachmentTest, AModelHangsOnOneBoneAtATimeAndGoneModelsDropOut) {
    auto* body = GameObject::Create("Knight")->AddComponent<AnimationInstancing>();
    auto* shield = GameObject::Create("Shield")->AddComponent<AnimationInstancing>();
    auto* helmet = GameObject::Create("Helmet")->AddComponent<AnimationInstancing>();
    body->Attach("Hand_L", *shield);
    body->Attach("Head", *helmet);
    body->Attach("Back", *shield);
    body->Attach("Self", *body);
    ASSERT_EQ(body->Attachments().size(), 2u);
    EXPECT_EQ(body->Attachments()[0].model.Get(), helmet);
    EXPECT_EQ(body->BoneOf(*shield), "Back");
    EXPECT_EQ(body->BoneOf(*body), "");
    Engine::Destroy(&helmet->gameObject());
    // The destroyed helmet is looked for only after a frame has run, and by then its entry is gone
    // and the shield has moved up to index 0.
    Engine::Step(kFrame);
    ASSERT_EQ(body->Attachments().size(), 1u);
    EXPECT_EQ(body->Attachments()[0].boneName, "Back");
}

// The path "." is stored on the sword but leads to the root's model, so paths start at the root of
// the built object. The sword has an AnimationInstancing of its own, which makes a wrong starting
// point show up.
TEST(AnimationGlueTypesTest, TheGlueIsBuiltFromStoredValues) {
    RegisterGameTypes();
    GameObject* root = platform::BuildObjectFromData(nlohmann::json::parse(R"({"name": "Knight", "components": [
        {"type": "AnimationInstancing"}, {"type": "AnimatorListener"}], "children": [
        {"name": "Sword", "components": [{"type": "AnimationInstancing"},
            {"type": "AnimationAttachment", "boneName": "Hand_R", "animationInstancing": "."}]}]})"),
                                                     nullptr, "test");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<AnimatorListener>(), nullptr);
    auto* attachment = root->Find("Sword")->GetComponent<AnimationAttachment>();
    ASSERT_NE(attachment, nullptr);
    EXPECT_EQ(attachment->animationInstancing.Get(), root->GetComponent<AnimationInstancing>());
    Engine::Step(kFrame);
    EXPECT_EQ(root->GetComponent<AnimationInstancing>()->BoneOf(*attachment->Own()), "Hand_R");
}

// Two instances of one mesh share the cache; each writes only its own slot.
struct Tint : AnimationInstancingData {
    GATEHOLD_TYPE(Tint)
public:
    float value = 0;
    // Asking for the array creates it on first use. The second instance gets the same one, which
    // is why the cache ends with a single array.
    void Initialize(InstanceVertexCache& cache) override { cache.FloatArray("_Tint"); }
    void UpdateInstanceArrays(InstanceVertexCache& cache, int instanceIdx) override {
        // at() throws when the index lies outside the array, so an instance index must stay below
        // the cache's instance count.
        cache.FloatArray("_Tint").at(static_cast<size_t>(instanceIdx)) = value;
    }
};

TEST(AnimationInstancingDataTest, InstancesWriteTheirOwnSlotOfTheMeshCache) {
    InstanceVertexCache cache;
    // Set before either Initialize, so that the array has two slots when index 1 is written.
    cache.instanceCount = 2;
    auto* a = platform::GameObject::Create("A")->AddComponent<Tint>([](Tint& t) { t.value = 0.25f; });
    auto* b = platform::GameObject::Create("B")->AddComponent<Tint>([](Tint& t) { t.value = 0.75f; });
    a->Initialize(cache);
    b->Initialize(cache);
    // The second instance writes first, so the expected order can only come from the index passed
    // in, not from the order of the calls.
    b->UpdateInstanceArrays(cache, 1);
    a->UpdateInstanceArrays(cache, 0);
    ASSERT_EQ(cache.floatArrays.size(), 1u);
    EXPECT_EQ(cache.FloatArray("_Tint"), (std::vector<float>{0.25f, 0.75f}));
}

}  // namespace
}  // namespace gatehold
