/*
 * Checks the animator's state machine: parameters drive transitions between states, states play
 * clips, and clips fire events. Most tests build one small hero controller, advance time by hand
 * in known steps, and read the outcome from the state info, from a log of enter and exit calls, or
 * from counted events. Since that log is shared by the behaviours of all states, its order shows
 * which state was left or entered first. The later tests cover the controller itself: validating
 * it, reading it from JSON, loading it by path and naming it in a prefab.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "platform/MediaTypes.h"
#include "tests/platform/TempFolder.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

// GCC 12 reports string concatenations with a literal as overlapping copies (its bug 105651).
#pragma GCC diagnostic ignored "-Wrestrict"

namespace gatehold::platform {
namespace {

using test::LogCapture;
using test::TempFolder;
// The usual step. Hurt and Idle run one second per pass, so a step is a tenth of either; it is a
// fifth of the half-second Attack.
constexpr double kStep = 0.1;

// Writes what it is told into a shared log.
struct Recorder : StateMachineBehaviour {
    GATEHOLD_TYPE(Recorder)
public:
    // Not owned. It has to be set before the state is entered, because the callbacks use it
    // unchecked, and it must outlive the animator.
    std::vector<std::string>* log = nullptr;
    // The name of the state this recorder was added to. Logging it beside the state passed in
    // shows a callback that reached the wrong behaviour: "Idle enter Hurt" would be such a line.
    std::string tag;
    int updates = 0;
    float lastTime = -1;
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { log->push_back(tag + " enter " + s.name); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override {
        ++updates;
        lastTime = s.normalizedTime;
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { log->push_back(tag + " exit " + s.name); }
};

// Sets a bool when its state is entered; for controllers read from JSON.
struct SetOnEnter : StateMachineBehaviour {
    GATEHOLD_TYPE(SetOnEnter)
public:
    std::string boolName;
    bool status = false;
    // Ties the members to their names in JSON. The match is exact: a later test has "boolname"
    // refused as unknown.
    template <class V>
    void Visit(V& v) {
        v("boolName", boolName);
        v("status", status);
    }
    // Runs while the state is being entered, so the parameter has already changed when the Advance
    // that took the transition returns.
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { a.SetBool(boolName, status); }
};

// Takes events simply by being a component on the animator's object; nothing registers it.
struct EventLog : Component, AnimationEventReceiver {
    GATEHOLD_TYPE(EventLog)
public:
    std::vector<AnimationEvent> events;
    void OnAnimationEvent(const AnimationEvent& e) override { events.push_back(e); }
};

// Idle (1 s loop) -> Attack (0.5 s, hit event at 0.5) while "Attack" is set; back by exit time;
// any state -> Hurt on the trigger "Hit".
std::shared_ptr<AnimatorController> HeroController(std::vector<std::string>* log = nullptr) {
    // The log is optional. Without it the states carry no behaviours, which suits the tests that
    // look only at states and parameters.
    auto c = std::make_shared<AnimatorController>();
    c->name = "Hero";
    c->AddBool("Attack").AddTrigger("Hit").AddFloat("Attack Speed", 1).AddInt("Level", 3);
    c->AddClip("Idle", 1, true);
    // The event's time is a fraction of the clip, so 0.5 means 0.25 s into this half-second clip
    // at normal speed.
    c->AddClip("Attack", 0.5f).events.push_back(AnimationEvent{0.5f, "OnAttackAnim", "shot", 2.5f, 7});
    // No default state is named in this controller, so the first one added is the one entered at
    // the start.
    auto& idle = c->AddState("Idle");
    auto& attack = c->AddState("Attack");
    // Multiplies the speed of this state alone; the parameter's default of 1 leaves it unchanged.
    attack.speedParameter = "Attack Speed";
    // There is no clip of this name. Such a state runs as if it were one second long: after 0.6 s
    // its normalised time is 0.6.
    c->AddState("Hurt");
    if (log) {
        // Done once all three states exist, so that each gets its own recorder with its own tag.
        for (auto& s : c->states)
            s.AddBehaviour<Recorder>([log, name = s.name](Recorder& r) {
                r.log = log;
                r.tag = name;
            });
    }
    (void)idle;
    c->AddTransition("Idle", "Attack").conditions.push_back({"Attack", AnimatorConditionMode::If, 0});
    // Has no condition, which validation accepts only because it has an exit time. It starts when
    // Attack has played once and then fades for 0.1.
    auto& back = c->AddTransition("Attack", "Idle");
    back.hasExitTime = true;
    back.exitTime = 1;
    back.duration = 0.1f;
    c->AddTransition(AnimatorController::kAnyState, "Hurt").conditions.push_back({"Hit", AnimatorConditionMode::If, 0});
    auto& recover = c->AddTransition("Hurt", "Idle");
    // The other settings stay at their defaults: this leaves Hurt at normalised time 1, at once
    // and without a fade.
    recover.hasExitTime = true;
    return c;
}

// The controller is set inside the configuring callback, before the component starts, so on an
// active object the default state has been entered by the time this returns.
Animator* MakeAnimator(AnimatorControllerPtr controller, const std::string& name = "Model") {
    GameObject* go = GameObject::Create(name);
    return go->AddComponent<Animator>([&](Animator& a) { a.SetController(controller); });
}

void Advance(Animator* a, double seconds, double step = kStep) {
    // Rounded and not truncated, because the division can land just below a whole number: 0.3 /
    // 0.1 gives slightly less than 3, and truncating would lose a step.
    const int n = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < n; ++i) a->Advance(static_cast<float>(step));
}

// Time does not advance here, so what is read back is what was set, with no transition using up
// the trigger. The last line shows that parameter names are case-sensitive.
TEST(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
    Animator* a = MakeAnimator(HeroController());
    EXPECT_FALSE(a->GetBool("Attack"));
    EXPECT_FLOAT_EQ(a->GetFloat("Attack Speed"), 1);
    EXPECT_EQ(a->GetInteger("Level"), 3);
    a->SetBool("Attack", true);
    a->SetFloat("Attack Speed", 2.5f);
    a->SetInteger("Level", 9);
    a->SetTrigger("Hit");
    EXPECT_TRUE(a->GetBool("Attack"));
    EXPECT_FLOAT_EQ(a->GetFloat("Attack Speed"), 2.5f);
    EXPECT_EQ(a->GetInteger("Level"), 9);
    EXPECT_TRUE(a->GetBool("Hit")) << "a trigger reads as a bool";
    a->ResetTrigger("Hit");
    EXPECT_FALSE(a->GetBool("Hit"));
    EXPECT_TRUE(a->HasParameter("Level"));
    EXPECT_FALSE(a->HasParameter("level"));
}

// A setter must fit the parameter's type exactly: a bool cannot be set as a float or as a trigger.
// A refused call warns and changes nothing.
TEST(AnimatorTest, UnknownOrMistypedParametersAreWarnedAboutAndChangeNothing) {
    Animator* a = MakeAnimator(HeroController());
    LogCapture log;
    a->SetFloat("Attack", 1);
    a->SetBool("Level", true);
    a->SetTrigger("Attack");
    a->SetBool("Missing", true);
    // Reading an unknown parameter gives 0 and a warning of its own, the fifth after the four
    // setters above.
    EXPECT_EQ(a->GetInteger("Missing"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "SetFloat \"Attack\": the parameter is a bool"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "SetBool \"Missing\": the parameter does not exist"));
    EXPECT_FALSE(a->GetBool("Attack"));
    EXPECT_EQ(a->GetInteger("Level"), 3);
}

// Drives the animator through the engine's frames instead of calling Advance, so it also pins when
// within a frame parameters are taken up.
TEST(AnimatorTest, TheDefaultStateIsEnteredAtOnceAndTransitionsFollowTheParameters) {
    std::vector<std::string> log;
    Animator* a = MakeAnimator(HeroController(&log));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_EQ(log, std::vector<std::string>{"Idle enter Idle"});
    Engine::Step(kStep);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));

    // Set in a frame's per-frame step, taken up by that frame's late pass.
    a->SetBool("Attack", true);
    Engine::Step(kStep);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Attack"));
    // Cleared so that Idle does not go straight back to Attack once the fade has ended.
    a->SetBool("Attack", false);
    Engine::StepFrames(4, kStep);  // 0.4 of the attack's 0.5 s
    EXPECT_FALSE(a->IsInTransition());
    // The fifth step brings Attack to 0.5 s, its end, and with it the exit time of 1.
    Engine::Step(kStep);
    EXPECT_TRUE(a->IsInTransition()) << "its exit time reached, it fades back";
    EXPECT_TRUE(a->GetNextAnimatorStateInfo().IsName("Idle"));
    // The fade lasts 0.1, exactly one step, so this frame completes it.
    Engine::Step(kStep);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    // The order differs by kind of transition. The immediate one to Attack exits Idle before
    // entering Attack, while the fade back enters Idle at its start and exits Attack at its end.
    EXPECT_EQ(log, (std::vector<std::string>{"Idle enter Idle", "Idle exit Idle", "Attack enter Attack", "Idle enter Idle",
                                             "Attack exit Attack"}));
}

// Setting a trigger is remembered until a transition tests it and is taken, so a trigger set at an
// awkward moment is delayed, not lost.
TEST(AnimatorTest, TriggersAreUsedUpByTheTransitionThatTestsThem) {
    Animator* a = MakeAnimator(HeroController());
    a->SetTrigger("Hit");
    a->Advance(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hurt"));
    EXPECT_FALSE(a->GetBool("Hit"));
    // A trigger no transition takes stays set; the any-state one does not restart its own state.
    a->Advance(0.5f);
    a->SetTrigger("Hit");
    a->Advance(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hurt"));
    EXPECT_TRUE(a->GetBool("Hit"));
    // 0.5 + 0.1 since Hurt was entered. A restart by the any-state transition would have put this
    // back to 0.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.6, 1e-4);
    // Once back in Idle the waiting trigger fires.
    a->Advance(0.4f);
    // Hurt reaches 1.0 and exits to Idle. The waiting trigger is not followed in the same Advance;
    // that takes the next one.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    a->Advance(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hurt"));
    EXPECT_FALSE(a->GetBool("Hit"));
}

// Steps rarely land exactly on an event's time, so what counts is that each crossing fires once,
// however long the step is and however many passes it covers.
TEST(AnimatorTest, EventsFireAtTheirNormalisedTimesOncePerPass) {
    struct Case {
        const char* name;
        bool loop;
        std::vector<float> times;
        double seconds, step;
        // The animator's own speed, which scales all its states.
        float speed;
        std::vector<int> expected;  // per event
    };
    // In the first row 3.2 s pass 0.5, 1.5 and 2.5, giving 3. An event at 0 fires at 0, 1 and 2
    // within 2.5 s, while one at 1 fires at 1 and 2. At double speed 2.2 s are 4.4 passes, and the
    // middle is crossed four times.
    const Case cases[] = {
        {"a loop, three passes", true, {0.5f}, 3.2, 0.1, 1, {3}},
        {"a loop's start fires each pass", true, {0}, 2.5, 0.1, 1, {3}},
        {"start and end of a loop meet", true, {0, 1}, 2.5, 0.1, 1, {3, 2}},
        {"one big step fires every pass", true, {0.25f, 0.75f}, 3, 3, 1, {3, 3}},
        {"a clip that does not loop fires once", false, {0.5f}, 5, 0.1, 1, {1}},
        {"and at its very end once", false, {1}, 5, 0.1, 1, {1}},
        {"double speed, twice the passes", true, {0.5f}, 2.2, 0.1, 2, {4}},
        {"negative speed holds still", true, {0.5f}, 3, 0.1, -1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        auto controller = std::make_shared<AnimatorController>();
        auto& clip = controller->AddClip("Spin", 1, c.loop);
        for (size_t i = 0; i < c.times.size(); ++i)
            clip.events.push_back(AnimationEvent{c.times[i], "E" + std::to_string(i), "", 0, 0});
        controller->AddState("Spin");
        Animator* a = MakeAnimator(controller);
        a->speed = c.speed;
        std::vector<int> counts(c.times.size(), 0);
        // The digit after the E is the event's index in times. The hook is set after the default
        // state was entered, and the event at time 0 is still counted, since the first Advance
        // fires it and not the entry.
        a->onAnimationEvent = [&](const AnimationEvent& e) { ++counts[static_cast<size_t>(std::stoi(e.functionName.substr(1)))]; };
        Advance(a, c.seconds, c.step);
        EXPECT_EQ(counts, c.expected);
    }
}

// The hook itself checks that the receiver already has the event, so the order is tested at the
// moment of the call and not afterwards.
TEST(AnimatorTest, EventsReachTheReceiversOnTheObjectThenTheHook) {
    Animator* a = MakeAnimator(HeroController());
    auto* receiver = a->gameObject().AddComponent<EventLog>();
    auto* disabled = a->gameObject().AddComponent<EventLog>();
    // Stays on the object to show that a disabled receiver is passed over.
    disabled->SetEnabled(false);
    std::vector<std::string> order;
    a->onAnimationEvent = [&](const AnimationEvent& e) {
        order.push_back("hook");
        EXPECT_EQ(receiver->events.size(), 1u) << "receivers first";
        EXPECT_EQ(e.functionName, "OnAttackAnim");
    };
    a->Play("Attack");
    // 0.2 s is 0.4 of the clip, short of the event at 0.5.
    a->Advance(0.2f);
    EXPECT_TRUE(receiver->events.empty());
    a->Advance(0.1f);  // past half of the 0.5 s clip
    ASSERT_EQ(receiver->events.size(), 1u);
    const AnimationEvent& e = receiver->events[0];
    EXPECT_EQ(e.functionName, "OnAttackAnim");
    EXPECT_EQ(e.stringParameter, "shot");
    EXPECT_FLOAT_EQ(e.floatParameter, 2.5f);
    EXPECT_EQ(e.intParameter, 7);
    EXPECT_EQ(order, std::vector<std::string>{"hook"});
    EXPECT_TRUE(disabled->events.empty());
}

// Both factors multiply: 0.1 s * 2 * 0.5 is 0.1 s of a 0.5 s clip, hence 0.2. The speed in the
// state info is the state's own and leaves the animator's out, so it reads 2.
TEST(AnimatorTest, ASpeedParameterAndTheAnimatorsSpeedScaleAState) {
    Animator* a = MakeAnimator(HeroController());
    a->SetFloat("Attack Speed", 2);
    a->speed = 0.5f;
    a->Play("Attack");
    a->Advance(0.1f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.2, 1e-5);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().speed, 2);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().length, 0.5f);
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo().loop);
}

// Play ignores transitions and fades. Its second argument is the normalised time to start from, 0
// if left out.
TEST(AnimatorTest, PlaySwitchesAtOnceExitingTheOldStateFirst) {
    std::vector<std::string> log;
    Animator* a = MakeAnimator(HeroController(&log));
    log.clear();
    a->Play("Hurt", 0.25f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hurt"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.25, 1e-6);
    a->Play("Hurt");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0, 1e-6) << "playing the current state restarts it";
    // Restarting the current state counts as leaving and entering it, so its behaviours see both
    // calls.
    EXPECT_EQ(log, (std::vector<std::string>{"Idle exit Idle", "Hurt enter Hurt", "Hurt exit Hurt", "Hurt enter Hurt"}));

    // Playing an unknown state warns and leaves the current one running.
    LogCapture warnings;
    a->Play("Fly");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hurt"));
    EXPECT_TRUE(warnings.Has(LogLevel::Warning, "Play \"Fly\": no such state"));
}

// During a fade the source remains the current state and the destination is the next one. They
// swap roles only when the fade ends.
TEST(AnimatorTest, CrossFadeEntersAtOnceUpdatesBothAndExitsTheSourceAtTheEnd) {
    std::vector<std::string> log;
    Animator* a = MakeAnimator(HeroController(&log));
    log.clear();
    // Fades over 0.3, with Hurt starting at normalised time 0.1.
    a->CrossFade("Hurt", 0.3f, 0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"Hurt enter Hurt"});
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle")) << "the source plays on while it fades out";
    EXPECT_NEAR(a->GetNextAnimatorStateInfo().normalizedTime, 0.1, 1e-6);
    auto* idle = static_cast<Recorder*>(a->GetBehaviours("Idle")[0]);
    auto* hurt = static_cast<Recorder*>(a->GetBehaviours("Hurt")[0]);
    a->Advance(0.1f);
    a->Advance(0.1f);
    // Both sides get an update on each step of the fade.
    EXPECT_EQ(idle->updates, 2);
    EXPECT_EQ(hurt->updates, 2);
    EXPECT_TRUE(a->IsInTransition());
    // The third step completes the 0.3 fade. Hurt has been running since the fade began, so it
    // stands at 0.1 + 0.3 = 0.4 and does not start over.
    a->Advance(0.1f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hurt"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.4, 1e-5);
    EXPECT_EQ(log, (std::vector<std::string>{"Hurt enter Hurt", "Idle exit Idle"}));
}

// There are at most two states at a time. When a new fade begins in the middle of another, the old
// source exits at once, the old destination becomes the source, and the new state fades in.
TEST(AnimatorTest, ACrossFadeCutShortLeavesFromItsDestination) {
    std::vector<std::string> log;
    Animator* a = MakeAnimator(HeroController(&log));
    a->CrossFade("Attack", 1);
    a->Advance(0.1f);
    log.clear();
    a->CrossFade("Attack", 1);
    EXPECT_TRUE(log.empty()) << "a fade to the state already fading in changes nothing";
    a->CrossFade("Hurt", 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"Idle exit Idle", "Hurt enter Hurt"}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Attack"));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo().IsName("Hurt"));
    // Play in the middle of a fade ends both sides.
    log.clear();
    // Play during a fade exits the current state first and then the one fading in, before it
    // enters its own. That holds even for Idle, which had been left earlier.
    a->Play("Idle");
    EXPECT_EQ(log, (std::vector<std::string>{"Attack exit Attack", "Hurt exit Hurt", "Idle enter Idle"}));
    EXPECT_FALSE(a->IsInTransition());
}

// With an exit time below 1 a looping state gets a fresh chance in each loop, but the condition
// must hold when that point is reached.
TEST(AnimatorTest, ALoopingStateLeavesAtTheExitTimeOfTheLoopThatReachesIt) {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip("Walk", 1, true);
    c->AddState("Walk");
    c->AddState("Stop");
    c->AddBool("Tired");
    auto& t = c->AddTransition("Walk", "Stop");
    t.hasExitTime = true;
    t.exitTime = 0.75f;
    t.conditions.push_back({"Tired", AnimatorConditionMode::If, 0});
    Animator* a = MakeAnimator(c);
    Advance(a, 0.9);
    // Set at 0.9, when this loop's exit time of 0.75 has already gone by without the condition.
    // The next chance is at 1.75.
    a->SetBool("Tired", true);
    Advance(a, 0.8);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Walk")) << "1.7: the exit time of this loop is still ahead";
    // This step goes from 1.7 to 1.8 and so passes 1.75.
    a->Advance(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Stop"));
}

// A behaviour may call Play from inside a callback. The outer step must then stop, or it would
// carry on with a state that has already been left.
TEST(AnimatorTest, ABehaviourThatMovesOnStopsTheStepThatCalledIt) {
    struct Jump : StateMachineBehaviour {
        void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { a.Play("Idle"); }
    };
    std::vector<std::string> log;
    auto c = HeroController(&log);
    // Index 2 is Hurt. The jump is added after that state's recorder, so "Hurt enter Hurt" is
    // logged before the jump leaves the state again. It must be added before MakeAnimator starts
    // the animator.
    c->states[2].AddBehaviour<Jump>();  // entering Hurt goes straight on to Idle
    Animator* a = MakeAnimator(c);
    log.clear();
    a->Play("Hurt");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_EQ(log, (std::vector<std::string>{"Idle exit Idle", "Hurt enter Hurt", "Hurt exit Hurt", "Idle enter Idle"}));
}

// On an inactive object Play and the setters are remembered and no callback runs. On activation
// the requested state is entered directly, so Idle, the default, does not appear in the log.
TEST(AnimatorTest, AnInactiveAnimatorEntersWhatItWasToldToPlayWhenItStarts) {
    std::vector<std::string> log;
    GameObject* go = GameObject::Create("Model");
    go->SetActive(false);
    auto* a = go->AddComponent<Animator>([&](Animator& an) { an.SetController(HeroController(&log)); });
    a->Play("Hurt", 0.5f);
    a->SetBool("Attack", true);
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, std::vector<std::string>{"Hurt enter Hurt"});
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5, 1e-6);
    EXPECT_TRUE(a->GetBool("Attack"));
}

// The object is switched off and on again with no time passing, so any difference comes from the
// disabling itself.
TEST(AnimatorTest, DisablingPutsParametersAndStateBackUnlessToldToKeepThem) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "reset");
        Engine::Reset();
        Animator* a = MakeAnimator(HeroController());
        a->keepAnimatorStateOnDisable = keep;
        a->SetInteger("Level", 8);
        a->Play("Hurt");
        a->gameObject().SetActive(false);
        a->gameObject().SetActive(true);
        // 3 is the parameter's default in HeroController, and Idle is the state it starts in.
        EXPECT_EQ(a->GetInteger("Level"), keep ? 8 : 3);
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, keep ? "Hurt" : "Idle");
    }
}

// All problems are reported together, not just the first. The controller is then dropped as a
// whole, and the animator goes on without one.
TEST(AnimatorTest, ABrokenControllerIsRefusedWithItsProblems) {
    auto c = HeroController();
    // Given an exit time so that the missing target state is the one thing wrong with this
    // transition.
    c->AddTransition("Idle", "Nowhere").hasExitTime = true;
    c->AddState("Idle");
    LogCapture log;
    Animator* a = MakeAnimator(c);
    EXPECT_EQ(a->controller(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "controller \"Hero\" refused"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "to: no state \"Nowhere\""));
    EXPECT_TRUE(log.Has(LogLevel::Error, "states[3](Idle): duplicate name"));
    // Without a controller both calls must do nothing instead of failing, and the state info has
    // an empty name.
    a->Play("Idle");
    a->Advance(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "");
}

// Every case breaks a fresh hero controller in one way, by index: states[0] is Idle, states[1] and
// clips[1] are Attack, and transitions[0] leads from Idle to Attack.
TEST(AnimatorControllerTest, ValidateFindsEachKindOfProblem) {
    struct Case {
        const char* name;
        void (*breakIt)(AnimatorController&);
        // A piece of the message to look for, naming the place or the reason.
        const char* expected;
    };
    const Case cases[] = {
        {"no states", [](AnimatorController& c) { c.states.clear(); c.transitions.clear(); }, "states: none"},
        {"missing clip", [](AnimatorController& c) { c.states[0].clip = "Run"; }, "clip: no clip \"Run\""},
        {"zero length", [](AnimatorController& c) { c.clips[0].length = 0; }, "length: expected more than 0"},
        {"event time", [](AnimatorController& c) { c.clips[1].events[0].time = 1.5f; }, "events[0].time: expected 0 to 1"},
        {"duplicate parameter", [](AnimatorController& c) { c.AddFloat("Attack"); }, "duplicate name"},
        {"speed parameter", [](AnimatorController& c) { c.states[1].speedParameter = "Attack"; }, "no float parameter"},
        {"unknown default", [](AnimatorController& c) { c.defaultState = "Sleep"; }, "defaultState: no state"},
        {"unknown source", [](AnimatorController& c) { c.transitions[0].from = "Sleep"; }, "from: no state"},
        {"always fires", [](AnimatorController& c) { c.transitions[0].conditions.clear(); }, "neither conditions nor an exit time"},
        {"bool compared", [](AnimatorController& c) { c.transitions[0].conditions[0].mode = AnimatorConditionMode::Greater; }, "mode: does not fit"},
        {"unknown parameter", [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "Run"; }, "no parameter \"Run\""},
        {"offset", [](AnimatorController& c) { c.transitions[0].offset = 2; }, "offset: expected 0 to 1"},
        {"any-state name", [](AnimatorController& c) { c.AddState("*"); }, "stands for any state"},
    };
    // The unbroken controller must pass, otherwise the errors found below could not be put down to
    // the change made by the case.
    EXPECT_TRUE(HeroController()->Validate().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = HeroController();
        c.breakIt(*controller);
        auto errors = controller->Validate();
        ASSERT_FALSE(errors.empty());
        bool found = false;
        // One change can cause several errors, so a match in any of them is enough.
        for (auto& e : errors) found |= e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << errors[0];
    }
}

// A smaller relative of HeroController. Attack runs at the Rate parameter, 2 by default, and its
// behaviour clears the flag that led into it.
const char* kStoredController = R"({
    "parameters": [{"name": "Attack", "type": "Bool"}, {"name": "Rate", "type": "Float", "default": 2},
                   {"name": "Combo", "type": "Trigger"}],
    "clips": [{"name": "Idle", "length": 1, "loop": true},
              {"name": "Attack", "length": 0.5, "events": [{"time": 0.5, "function": "OnAttackAnim"}]}],
    "states": [{"name": "Idle", "clip": "Idle"},
               {"name": "Attack", "clip": "Attack", "speedParameter": "Rate",
                "behaviours": [{"type": "SetOnEnter", "boolName": "Attack", "status": false}]}],
    "defaultState": "Idle",
    "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
                    {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})";

TEST(AnimatorControllerTest, StoredControllersLoadWithTheirBehaviours) {
    // Has to come before reading: a behaviour type that is not registered is refused as unknown.
    StateMachineBehaviours::Register<SetOnEnter>();
    auto c = AnimatorController::FromJson(nlohmann::json::parse(kStoredController), "Hero.json");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parameters.size(), 3u);
    EXPECT_FLOAT_EQ(c->parameters[1].defaultFloat, 2);
    Animator* a = MakeAnimator(c);
    a->SetBool("Attack", true);
    // Takes the transition; Attack starts from time 0, so the event below depends on the second
    // Advance alone.
    a->Advance(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Attack"));
    EXPECT_FALSE(a->GetBool("Attack")) << "its behaviour cleared the flag on entering";
    int hits = 0;
    a->onAnimationEvent = [&](const AnimationEvent&) { ++hits; };
    a->Advance(0.15f);  // at rate 2 the half of 0.5 s comes after 0.125 s
    EXPECT_EQ(hits, 1);
}

// FromJson reports problems by throwing, and the message begins its path with the source name
// passed in, so the reader can find the place in the file.
TEST(AnimatorControllerTest, BrokenStoredControllersAreRefusedNamingThePlace) {
    StateMachineBehaviours::Register<SetOnEnter>();
    struct Case {
        const char* json;
        const char* expected;
    };
    // Covers both what the reader itself refuses, such as unknown members and defaults of the
    // wrong type, and what needs the finished controller, such as a transition to a state that
    // does not exist.
    const Case cases[] = {
        {R"({"states": [{"name": "A"}], "extra": 1})", "Hero.json.extra: unknown member"},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "Nope"}]}]})", "unknown state behaviour type \"Nope\""},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "SetOnEnter", "boolname": "x"}]}]})", "boolname: unknown member"},
        {R"({"parameters": [{"name": "P", "type": "Bool", "default": 1}], "states": [{"name": "A"}]})", "parameters[0].default: expected true or false"},
        {R"({"parameters": [{"name": "P", "type": "Trigger", "default": true}], "states": [{"name": "A"}]})", "a trigger has no default"},
        {R"({"parameters": [{"name": "P", "type": "Text"}], "states": [{"name": "A"}]})", "unknown value \"Text\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})", "to: no state \"B\""},
        {R"([])", "Hero.json: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            AnimatorController::FromJson(nlohmann::json::parse(c.json), "Hero.json");
            // Reached only if nothing was thrown; without it an accepted controller would pass the
            // test silently.
            ADD_FAILURE() << "accepted";
        } catch (const JsonReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// Load takes a path below the config root without the .json ending. In contrast to FromJson it
// logs an error and returns null, both for a broken file and for a missing one.
TEST(AnimatorControllerTest, ControllersLoadByPathOnceAndPrefabsNameThem) {
    StateMachineBehaviours::Register<SetOnEnter>();
    // Registered before the prefab is built, so that its "Animator" component type is known.
    RegisterMediaTypes();
    TempFolder config;
    std::filesystem::create_directories(config / "Animators");
    test::Put(config / "Animators" / "Hero.json", kStoredController);
    test::Put(config / "Animators" / "Broken.json", R"({"states": []})");
    Resources::SetConfigRoot(config.Path().string());
    auto hero = AnimatorController::Load("Animators/Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name, "Animators/Hero");
    // Compares pointers: the second load returns the same shared controller and does not read it
    // into a new one.
    EXPECT_EQ(AnimatorController::Load("Animators/Hero"), hero);
    LogCapture log;
    EXPECT_EQ(AnimatorController::Load("Animators/Broken"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Animators/Broken.json:\n  states: none"));
    EXPECT_EQ(AnimatorController::Load("Animators/Missing"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "No animator controller at \"Animators/Missing\""));

    GameObject* go = BuildObjectFromData(nlohmann::json::parse(R"({"name": "Boss", "components": [
        {"type": "Animator", "controller": "Animators/Hero", "speed": 2, "updateMode": "UnscaledTime"}]})"),
                                         nullptr, "test");
    auto* a = go->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // The prefab's path leads to that same shared controller too.
    EXPECT_EQ(a->controller(), hero);
    EXPECT_FLOAT_EQ(a->speed, 2);
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    Engine::Step(0.25);
    // 0.25 s at the animator's speed of 2 is half of the one-second Idle clip.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5, 1e-5);
}

}  // namespace
}  // namespace gatehold::platform
