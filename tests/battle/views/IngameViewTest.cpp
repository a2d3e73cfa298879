// The match view: its HUD node by the phase it is shown for, and the surrender button, which
// shows only against a recorded opponent and only until the match ends.
#include <gtest/gtest.h>

#include "battle/hub/GameBroker.h"
#include "battle/views/IngameView.h"
#include "matches/bot/BotController.h"
#include "platform/ui/Button.h"
#include "presentation/views/DialogManager.h"
#include "tests/battle/views/MatchViewFixture.h"

namespace gatehold::test {
namespace {

// The node and button members point into the view made last: each MakeView call overwrites them,
// so a test that makes several views must finish with one before it makes the next.
class IngameViewTest : public MatchViewFixture {
protected:
    IngameView* MakeView() {
        platform::GameObject* root = platform::GameObject::Create("Ingame", ui);
        platform::RectTransform::Of(*root).Stretch();
        pvpNode = platform::GameObject::Create("PVP", root);
        coopNode = platform::GameObject::Create("Coop", root);
        platform::GameObject* surrender = platform::GameObject::Create("Surrender", root);
        button = surrender->AddComponent<platform::Button>();
        // The references are filled in through the initializer passed to AddComponent, not after
        // it returns, because the tests read the button's state straight after MakeView with no
        // notification in between.
        return root->AddComponent<IngameView>([this](IngameView& v) {
            v.name = IngameView::kName;
            v.pvpUINode = pvpNode;
            v.coopUINode = coopNode;
            v.surrenderButon = button;
        });
    }
    platform::GameObject* pvpNode = nullptr;
    platform::GameObject* coopNode = nullptr;
    platform::Button* button = nullptr;
};

TEST_F(IngameViewTest, TheSurrenderButtonShowsAgainstARecordedOpponentUntilTheMatchEnds) {
    auto* bot = opponent->gameObject().AddComponent<BotController>();
    opponent->Bot = platform::Ref<BotController>(bot);
    struct Case {
        const char* name;
        bool coach;
        bool shown;
    };
    for (const Case& c : {Case{"the coach", true, false}, Case{"a recorded opponent", false, true}}) {
        // Set before the view is made, since the first check below looks at the button before any
        // scope is notified. Both cases have a bot on the opponent; only this flag tells them
        // apart.
        bot->IsCoach = c.coach;
        IngameView* view = MakeView();
        EXPECT_EQ(button->gameObject().ActiveSelf(), c.shown) << c.name << ": as the view comes";
        GameBroker::Notify(GameBroker::Scope::Opponent);
        EXPECT_EQ(button->gameObject().ActiveSelf(), c.shown) << c.name;
        GameBroker::Notify(GameBroker::Scope::GameEnd);
        EXPECT_FALSE(button->gameObject().ActiveSelf()) << c.name << ": the match is over";
        platform::Engine::Destroy(&view->gameObject());
        // A frame runs after the destroy, before the next case makes its view and before the
        // observer list is checked below.
        platform::Engine::Step(1.0 / 60.0);
    }
    EXPECT_TRUE(GameBroker::Ins()->Observer.ObserversByScope("Game-End").empty()) << "the view left the hub with its object";
}

TEST_F(IngameViewTest, TheNodeOfThePhaseShowsAndTheButtonAsksForTheSurrenderDialog) {
    IngameView* view = MakeView();
    // Each call checks both nodes, so a phase has to hide the other phase's node as well as show
    // its own.
    view->OnWillShow({Phase::PVPPlay});
    EXPECT_TRUE(pvpNode->ActiveSelf());
    EXPECT_FALSE(coopNode->ActiveSelf());
    view->OnWillShow({Phase::CoopPlay});
    EXPECT_FALSE(pvpNode->ActiveSelf());
    EXPECT_TRUE(coopNode->ActiveSelf());
    // No "Surrender" dialog ships with this view: the press asks the dialog manager for it by
    // name and, finding none, changes nothing in the match.
    auto* bot = opponent->gameObject().AddComponent<BotController>();
    // The view was made while the opponent had no bot, so the Opponent notification is what brings
    // the button up. The ASSERT stops the test there, as pressing a hidden button would prove
    // nothing.
    opponent->Bot = platform::Ref<BotController>(bot);
    GameBroker::Notify(GameBroker::Scope::Opponent);
    ASSERT_TRUE(button->gameObject().ActiveSelf());
    button->Press();
    EXPECT_EQ(local->Heart, CharacterController::kHearts);
}

}  // namespace
}  // namespace gatehold::test
