/*
 * Checks the card counter of the Coop match: it redraws both of its labels when the CardPoint
 * scope is notified, leaves them alone on another scope, and draws nothing when the manager has no
 * Coop mode. Counter builds the widget; the tests then change the mode and notify the hub.
 */
#include "battle/views/UICardPoint.h"

#include <gtest/gtest.h>

#include "battle/hub/GameBroker.h"
#include "matches/modes/CoopMode.h"
#include "platform/engine/Engine.h"
#include "tests/battle/views/MatchViewFixture.h"

namespace gatehold::test {
namespace {

class UICardPointTest : public MatchViewFixture {
protected:
    // The card counter: the points so far and what the next wave adds, each on a label.
    UICardPoint* Counter() {
        platform::GameObject* object = WidgetObject("Cards");
        platform::GameObject* add = platform::GameObject::Create("Add", object);
        auto* addText = add->AddComponent<platform::Text>();
        // Two texts lie below the object by now; the search yields the one WidgetObject made
        // first, not the one under "Add".
        auto* current = object->GetComponentInChildren<platform::Text>(true);
        auto* widget = object->AddComponent<UICardPoint>([&](UICardPoint& w) {
            w.currentCardText = current;
            w.addCardText = addText;
        });
        platform::Engine::Step(1.0 / 60.0);
        return widget;
    }
};

TEST_F(UICardPointTest, ShowsTheCoopModesCardPointsAndStepOnCardPointOnly) {
    platform::GameObject* modeObject = platform::GameObject::Create("Coop");
    auto* coop = modeObject->AddComponent<CoopMode>([this](CoopMode& m) {
        m.mainCharacter = local;
        m.opponent = opponent;
    });
    // Only coopMode is set; CurrentMode stays the PVP mode.
    manager->coopMode = coop;
    UICardPoint* widget = Counter();
    coop->CardPoint = 42;
    coop->CardAddValue = 2;
    GameBroker::Notify(GameBroker::Scope::Wave);
    EXPECT_NE(widget->currentCardText->text, "42") << "another scope draws nothing";
    GameBroker::Notify(GameBroker::Scope::CardPoint);
    EXPECT_EQ(widget->currentCardText->text, "42");
    EXPECT_EQ(widget->addCardText->text, "2");
}

TEST_F(UICardPointTest, WithoutACoopModeItDrawsNothing) {
    UICardPoint* widget = Counter();
    // A marker text, so that any redraw, even to an empty or zero value, would show.
    widget->currentCardText->SetText("as laid out");
    GameBroker::Notify(GameBroker::Scope::CardPoint);
    EXPECT_EQ(widget->currentCardText->text, "as laid out");
}

}  // namespace
}  // namespace gatehold::test
