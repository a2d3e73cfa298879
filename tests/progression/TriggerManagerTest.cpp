/*
 * Exercises the process-wide trigger state, in which arming a name and registering an action for
 * it are separate steps that may come in either order. Invoke joins the two: the action runs only
 * when its name is both armed and registered, and the flag passed with it decides whether the name
 * is disarmed afterwards. All calls are static, so what one step arms stays until Off, a disarming
 * Invoke, a pass or a process reset clears it, and the tests expect to begin with nothing armed.
 * The last test drives the whole pass through engine frames, since part of it runs after a delay.
 */
#include "progression/TriggerManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "progression/TriggerHandler.h"
#include "tests/support/Capture.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

TEST(TriggerManagerTest, ArmingRecordsEachNameOnceInTheOrderFirstArmed) {
    EXPECT_FALSE(TriggerManager::IsOn(TriggerHandler::kShowRating));
    TriggerManager::On(TriggerHandler::kShowRating);
    TriggerManager::On("New Value Pack");
    // The literal spells the same name as the constant, so this is a second arming: it neither
    // adds an entry nor moves the first one to the back.
    TriggerManager::On("Show Rating");
    EXPECT_TRUE(TriggerManager::IsOn("Show Rating"));
    EXPECT_FALSE(TriggerManager::IsOn("Show rating")) << "names are exact";
    EXPECT_EQ(TriggerManager::Armed(), (std::vector<std::string>{"Show Rating", "New Value Pack"}));
}

TEST(TriggerManagerTest, OffDisarmsOneTriggerAndKeepsTheOthersInOrder) {
    TriggerManager::On(TriggerHandler::kRankUpdate);
    TriggerManager::On(TriggerHandler::kNewValuePack);
    TriggerManager::On(TriggerHandler::kShowRating);
    TriggerManager::Off(TriggerHandler::kNewValuePack);
    // Disarming a name that was never armed must leave the list as it is.
    TriggerManager::Off("Not Armed");
    EXPECT_EQ(TriggerManager::Armed(), (std::vector<std::string>{"Rank Update", "Show Rating"}));
    TriggerManager::On(TriggerHandler::kNewValuePack);
    EXPECT_EQ(TriggerManager::Armed().back(), "New Value Pack") << "armed again, it goes last";
}

TEST(TriggerManagerTest, AProcessResetDisarmsEveryTriggerAndForgetsEveryAction) {
    int runs = 0;
    TriggerManager::Register(TriggerHandler::kShowRating, [&runs] { ++runs; });
    TriggerManager::On(TriggerHandler::kShowRating);
    test::ResetProcess();
    EXPECT_FALSE(TriggerManager::IsOn(TriggerHandler::kShowRating));
    EXPECT_FALSE(TriggerManager::IsRegistered(TriggerHandler::kShowRating));
    EXPECT_TRUE(TriggerManager::Armed().empty());
    EXPECT_TRUE(TriggerManager::Registered().empty());
    // Armed again so that the false from Invoke can only come from the forgotten action, not from
    // a missing arming.
    TriggerManager::On(TriggerHandler::kShowRating);
    EXPECT_FALSE(TriggerManager::Invoke(TriggerHandler::kShowRating, true));
    EXPECT_EQ(runs, 0);
}

TEST(TriggerManagerTest, TheKeyIsTheNamesFnv1aHashAndNamesOfOneKeyAreOneTrigger) {
    EXPECT_EQ(TriggerManager::Key(""), 0x811c9dc5u);
    // FNV-1a xors each byte in before it multiplies; the FNV-1 order would give a different value
    // here, so these constants pin the variant as well as the width.
    EXPECT_EQ(TriggerManager::Key("a"), 0xe40c292cu);
    EXPECT_EQ(TriggerManager::Key("foobar"), 0xbf9cf968u);
    // Two words whose FNV-1a hashes are equal.
    ASSERT_EQ(TriggerManager::Key("costarring"), TriggerManager::Key("liquid"));
    int runs = 0;
    TriggerManager::Register("costarring", [&runs] { ++runs; });
    TriggerManager::On("liquid");
    EXPECT_TRUE(TriggerManager::IsOn("costarring"));
    EXPECT_TRUE(TriggerManager::IsRegistered("liquid"));
    // The list holds the spelling that was armed, not the one the action was registered under.
    EXPECT_EQ(TriggerManager::Armed(), (std::vector<std::string>{"liquid"}));
    EXPECT_TRUE(TriggerManager::Invoke("costarring", true));
    EXPECT_EQ(runs, 1);
    // Invoke was given the other spelling, yet it disarms this one, because both lead to the same
    // key.
    EXPECT_FALSE(TriggerManager::IsOn("liquid"));
}

// One call of Invoke on a trigger in each state: whether the action ran and whether it is armed
// afterwards.
TEST(TriggerManagerTest, InvokeRunsAnArmedRegisteredTriggerAndDisarmsOnlyWhenAsked) {
    struct Case {
        const char* what;
        bool armed, registered, offTrigger;
        bool runs, armedAfter;
    };
    const Case cases[] = {
        {"armed, registered, off", true, true, true, true, false},
        {"armed, registered, kept", true, true, false, true, true},
        {"armed, no action, off: disarmed all the same", true, false, true, false, false},
        {"armed, no action, kept", true, false, false, false, true},
        {"not armed, registered, off", false, true, true, false, false},
        {"not armed, registered, kept", false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state is static, so without a reset a row would inherit the arming or action of the
        // row before; "armed, no action" would find the action registered two rows earlier.
        test::ResetProcess();
        int runs = 0;
        if (c.registered) TriggerManager::Register("T", [&runs] { ++runs; });
        if (c.armed) TriggerManager::On("T");
        EXPECT_EQ(TriggerManager::Invoke("T", c.offTrigger), c.runs);
        EXPECT_EQ(runs, c.runs ? 1 : 0);
        EXPECT_EQ(TriggerManager::IsOn("T"), c.armedAfter);
        // "T" is the only name used, so the list is empty exactly when "T" is not armed.
        EXPECT_EQ(TriggerManager::Armed().empty(), !c.armedAfter);
    }
}

TEST(TriggerManagerTest, ATriggerFiresOncePerArmingHoweverOftenItWasArmed) {
    int runs = 0;
    TriggerManager::Register("T", [&runs] { ++runs; });
    TriggerManager::On("T");
    // Armings are not counted: two calls of On followed by two of Invoke give one run, and only
    // the later On allows a second.
    TriggerManager::On("T");
    TriggerManager::Invoke("T", true);
    TriggerManager::Invoke("T", true);
    EXPECT_EQ(runs, 1);
    TriggerManager::On("T");
    TriggerManager::Invoke("T", true);
    EXPECT_EQ(runs, 2);
}

TEST(TriggerManagerTest, RegisteringAgainReplacesTheActionAndLeavesTheArmingAlone) {
    std::vector<std::string> ran;
    TriggerManager::On("T");
    TriggerManager::Register("T", [&ran] { ran.push_back("first"); });
    TriggerManager::Register("T", [&ran] { ran.push_back("second"); });
    EXPECT_TRUE(TriggerManager::IsOn("T")) << "armed before its action came";
    TriggerManager::Invoke("T", false);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    EXPECT_EQ(TriggerManager::Registered(), (std::vector<std::string>{"T"})) << "listed once";
}

TEST(TriggerManagerTest, AnActionThatArmsOrReplacesItselfIsStillDisarmedByItsCall) {
    int runs = 0;
    TriggerManager::Register("T", [&runs] {
        ++runs;
        // The trigger has to be disarmed after its action returns. If Invoke disarmed it first,
        // this call would arm it again and it would stay on.
        TriggerManager::On("T");
        // Replaced while it runs: the running one is a copy and finishes.
        TriggerManager::Register("T", [&runs] { runs += 10; });
    });
    TriggerManager::On("T");
    TriggerManager::Invoke("T", true);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(TriggerManager::IsOn("T"));
    TriggerManager::On("T");
    TriggerManager::Invoke("T", true);
    // The first call added 1 and the replacement, run by the second call, adds 10.
    EXPECT_EQ(runs, 11);
}

TEST(TriggerManagerTest, AnActionThatThrowsIsLoggedAndItsTriggerDisarmed) {
    test::LogRecorder log;
    TriggerManager::Register("T", [] { throw std::runtime_error("no room"); });
    TriggerManager::On("T");
    // The exception stops inside Invoke, and the result is still true: it tells that an action was
    // run, not that it succeeded.
    EXPECT_TRUE(TriggerManager::Invoke("T", true));
    EXPECT_FALSE(TriggerManager::IsOn("T"));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "[Trigger] 'T' failed: no room"));
}

// The main screen's pass: two at once, the six others half a second of real time later, in
// order, each disarmed whether or not it ran.
TEST(TriggerManagerTest, ThePassFiresTwoAtOnceAndTheRestHalfARealSecondLaterInOrder) {
    const std::vector<std::string> all = {
        TriggerHandler::kFirstDayLogin,        TriggerHandler::kNewValuePack,      TriggerHandler::kRankUpdate,
        TriggerHandler::kCurrencyGift,         TriggerHandler::kDailyBattlePassGift, TriggerHandler::kActiveRemoveAdsPack,
        TriggerHandler::kOfferRemoveAdsPack,   TriggerHandler::kShowRating};
    // Names are collected as their actions run. The pass follows an order of its own, not the
    // order of arming: Currency Gift is armed before the two Remove Ads triggers but fires after
    // them.
    std::vector<std::string> fired;
    for (const std::string& name : all) {
        // "Show Rating" stays without an action: the pass disarms it all the same.
        if (name != TriggerHandler::kShowRating) TriggerManager::Register(name, [&fired, name] { fired.push_back(name); });
        TriggerManager::On(name);
    }
    TriggerManager::Off(TriggerHandler::kFirstDayLogin);
    // The game's clock stands still (a paused match): the delay runs on real time.
    platform::Time::SetTimeScale(0);

    TriggerManager::FirePass();
    // Both have run before any frame is stepped, so they fire inside the FirePass call itself.
    EXPECT_EQ(fired, (std::vector<std::string>{"New Value Pack", "Rank Update"}));
    int frames = 0;
    // Stops at the first frame that fires something more; the limit of 120 frames, 2 s, keeps a
    // delay that never ends from hanging the test.
    while (fired.size() == 2 && frames < 120) {
        platform::Engine::Step(1.0 / 60.0);
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "due after 0.5 s of real time";
    // The loop left after the first frame that added to the list, so finding all four late names
    // here shows that they fire in one frame.
    EXPECT_EQ(fired, (std::vector<std::string>{"New Value Pack", "Rank Update", "Active Remove Ads Package",
                                               "Offer Remove Ads", "Currency Gift", "Daily Battle Pass Gift"}))
        << "the unarmed First Day Login and the unregistered Show Rating show nothing";
    EXPECT_TRUE(TriggerManager::Armed().empty());

    // A second pass with nothing armed again runs nothing.
    fired.clear();
    TriggerManager::FirePass();
    // 60 frames make 1 s, twice the delay, so a late part that still had something to run would
    // show up.
    platform::Engine::StepFrames(60, 1.0 / 60.0);
    EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace gatehold
