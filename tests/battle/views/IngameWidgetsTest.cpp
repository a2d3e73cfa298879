// The in-match observer widgets: each redraws from the match when one of its scopes is notified,
// and only then; a widget that is disabled or destroyed is no longer called.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/BossConfig.h"
#include "battle/hub/GameBroker.h"
#include "battle/views/UIBossInfo.h"
#include "battle/views/UIGameTime.h"
#include "battle/views/UIGold.h"
#include "battle/views/UIHeart.h"
#include "battle/views/UIIngameGold.h"
#include "battle/views/UIMaxSlot.h"
#include "battle/views/UIOpponent.h"
#include "battle/views/UIRevenueText.h"
#include "battle/views/UITotalDamage.h"
#include "battle/views/UIWave.h"
#include "platform/Localization.h"
#include "platform/engine/Time.h"
#include "services/analytics/TrackingManager.h"
#include "tests/battle/views/MatchViewFixture.h"
#include "tests/support/ShippedTexts.h"

namespace gatehold::test {
namespace {

class IngameWidgetsTest : public MatchViewFixture {};

// Each case runs the same course: add the widget, let a frame pass, change the match silently,
// notify a foreign scope and expect the old text, then notify the widget's own scope and expect
// the new one. The match is not rebuilt between cases, so a value set by one case is still there
// when the next widget is added.
TEST_F(IngameWidgetsTest, EachTextWidgetRedrawsOnItsScopeAndOnlyThere) {
    struct Case {
        const char* name;
        std::function<void(platform::GameObject&)> add;
        Scopes scope;
        // Changes the match data without notifying, so a new text can only come from the
        // notification that follows. The time cases read the clock in here, which keeps the
        // time-out relative to the moment of the change and not to when the table was built.
        std::function<void()> change;
        // The text after the widget's own scope. The times drop the fraction and add an hours
        // field only when needed: 75.4 s gives 01:15, 3700 s is 1 h, 1 min and 40 s and gives
        // 01:01:40, and a time-out already 30 s past stays at 00:00. The slot text counts the
        // taken slots: 10 less 3 free is 7/10.
        std::string shown;
    };
    const Case cases[] = {
        {"UIGold", [](platform::GameObject& o) { o.AddComponent<UIGold>(); }, GameBroker::Scope::Gold,
         [this] { local->Gold = 45; }, "45"},
        {"UIIngameGold", [](platform::GameObject& o) { o.AddComponent<UIIngameGold>(); }, GameBroker::Scope::Gold,
         [this] { local->Gold = 0; }, "0"},
        {"UIMaxSlot: 7 heroes on a board of 10", [](platform::GameObject& o) { o.AddComponent<UIMaxSlot>(); }, GameBroker::Scope::Slot,
         [this] { local->FreeSlots.resize(3); }, "7/10"},
        {"UIGameTime: 75.4 s", [](platform::GameObject& o) { o.AddComponent<UIGameTime>(); }, GameBroker::Scope::Time,
         [this] { manager->TimeOut = platform::Time::time() + 75.4f; }, "01:15"},
        {"UIGameTime: 3700 s", [](platform::GameObject& o) { o.AddComponent<UIGameTime>(); }, GameBroker::Scope::Time,
         [this] { manager->TimeOut = platform::Time::time() + 3700; }, "01:01:40"},
        {"UIGameTime: past the time-out", [](platform::GameObject& o) { o.AddComponent<UIGameTime>(); }, GameBroker::Scope::Time,
         [this] { manager->TimeOut = platform::Time::time() - 30; }, "00:00"},
        {"UIWave", [](platform::GameObject& o) { o.AddComponent<UIWave>(); }, GameBroker::Scope::Wave,
         [this] { mode->CurrentWave = 4; }, "Wave 4"},
        {"UITotalDamage: a whole number, never an exponent", [](platform::GameObject& o) { o.AddComponent<UITotalDamage>(); },
         GameBroker::Scope::Damage, [this] { local->Power = 123456789012.0; }, "Power: 123456789012"},
        {"UIOpponent", [](platform::GameObject& o) { o.AddComponent<UIOpponent>(); }, GameBroker::Scope::Opponent,
         [this] { opponent->PlayerName = "Ann"; }, "Ann"},
        {"UIRevenueText", [](platform::GameObject& o) { o.AddComponent<UIRevenueText>(); }, GameBroker::Scope::Revenue,
         [this] { local->Revenue = 7; }, "+7"},
    };
    test::UseShippedTexts();
    for (const Case& c : cases) {
        platform::GameObject* object = WidgetObject(c.name);
        c.add(*object);
        platform::Engine::Step(1.0 / 60.0);
        const std::string before = LabelOf(*object);
        c.change();
        // Heart serves as the foreign scope because no case in the table uses it; a case added for
        // that scope would need another one here.
        GameBroker::Notify(GameBroker::Scope::Heart);
        EXPECT_EQ(LabelOf(*object), before) << c.name << ": another scope draws nothing";
        GameBroker::Notify(c.scope);
        EXPECT_EQ(LabelOf(*object), c.shown) << c.name;
        platform::Engine::Destroy(object);
        platform::Engine::Step(1.0 / 60.0);
    }
    // The 4 is left over from the UIWave case, which set CurrentWave to 4, so this check depends
    // on that row staying in the table.
    EXPECT_EQ(TrackingManager::wave, 4) << "the analytics wave follows the shown one";
    // Every widget destroyed above took itself off the hub.
    for (const char* scope : {"Gold", "Slot", "Time", "Wave", "Damage", "Opponent", "Revenue"})
        EXPECT_TRUE(GameBroker::Ins()->Observer.ObserversByScope(scope).empty()) << scope;
}

TEST_F(IngameWidgetsTest, AWidgetDrawsAtOnceWhenEnabledAndNothingWhileDisabled) {
    platform::GameObject* object = WidgetObject("Gold");
    // Set before the widget is added, and nothing is notified before the first check, so the 12
    // can only come from the draw made on subscribing.
    local->Gold = 12;
    object->AddComponent<UIGold>();
    EXPECT_EQ(LabelOf(*object), "12") << "subscribing shows the current state";
    object->SetActive(false);
    local->Gold = 30;
    GameBroker::Notify(GameBroker::Scope::Gold);
    EXPECT_EQ(LabelOf(*object), "12") << "a disabled widget is off the hub";
    // The notification for 30 gold went out while the object was inactive and is not repeated, so
    // enabling must itself read the match again.
    object->SetActive(true);
    EXPECT_EQ(LabelOf(*object), "30") << "enabled again, it catches up at once";
}

TEST_F(IngameWidgetsTest, HeartsAreRedBelowTheHeartsLeftAndGreyFromThere) {
    platform::GameObject* object = WidgetObject("Hearts");
    std::vector<platform::Image*> images;
    for (int i = 0; i < 3; ++i)
        images.push_back(platform::GameObject::Create("Heart" + std::to_string(i), object)->AddComponent<platform::Image>());
    // Added after its three images, since the widget is handed no list of them and the colours are
    // checked at once, without a frame or a notification.
    object->AddComponent<UIHeart>();
    for (platform::Image* image : images) EXPECT_EQ(image->color, platform::Color(1, 0, 0, 1));
    // An image is red when its index is below the hearts left: with 1 left, index 0 is red, and 1
    // and 2 are grey.
    local->Heart = 1;
    GameBroker::Notify(GameBroker::Scope::Heart);
    EXPECT_EQ(images[0]->color, platform::Color(1, 0, 0, 1));
    EXPECT_EQ(images[1]->color, platform::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(images[2]->color, platform::Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(IngameWidgetsTest, TheRevenueTextRisesOnlyForAnIncomeAndHidesAfterASecond) {
    platform::GameObject* object = WidgetObject("Revenue");
    // Placed away from the origin so that the rise is seen to start from the laid-out position:
    // the checks below count from y = 20.
    platform::RectTransform::Of(*object).SetAnchoredPosition({10, 20});
    auto* widget = object->AddComponent<UIRevenueText>();
    auto* label = object->GetComponentInChildren<platform::Text>(true);
    local->Revenue = 0;
    GameBroker::Notify(GameBroker::Scope::Revenue);
    // The text is written even for an income of 0; only the label's enabled state keeps it off the
    // screen.
    EXPECT_EQ(label->text, "+0");
    EXPECT_FALSE(label->Enabled()) << "an income of 0 shows nothing";
    local->Revenue = 3;
    GameBroker::Notify(GameBroker::Scope::Revenue);
    EXPECT_TRUE(label->Enabled());
    // 30 frames of 1/60 s make half a second. Starting from y = 20, the expected 70 is 50 units
    // up, and the tolerance of 3 allows for about a frame of movement either way.
    for (int i = 0; i < 30; ++i) platform::Engine::Step(1.0 / 60.0);
    EXPECT_NEAR(platform::RectTransform::Of(*object).AnchoredPosition().y, 70, 3) << "half way up";
    // 62 frames in all, two more than a full second, so the end is passed even if the summed frame
    // times fall slightly short.
    for (int i = 0; i < 32; ++i) platform::Engine::Step(1.0 / 60.0);
    EXPECT_FALSE(label->Enabled());
    // Compared exactly: the last frame must land on the full rise, neither overshooting it nor
    // going back to the start.
    EXPECT_EQ(platform::RectTransform::Of(*object).AnchoredPosition().y, widget->StartPos.y + UIRevenueText::kRise);
}

TEST_F(IngameWidgetsTest, TheBossPictureShowsOnlyWhileTheModeHasABoss) {
    platform::GameObject* object = WidgetObject("Boss");
    auto* icon = platform::GameObject::Create("Icon", object)->AddComponent<platform::Image>();
    object->AddComponent<UIBossInfo>();
    EXPECT_FALSE(icon->Enabled());
    BossConfig boss;
    boss.smallIcon.path = "Icons/Bosses/Small";
    // The mode is given the address of a local of this test, so the boss must outlive every redraw
    // that reads it; the pointer is cleared again below.
    mode->BossConfig = &boss;
    GameBroker::Notify(GameBroker::Scope::Boss);
    EXPECT_TRUE(icon->Enabled());
    EXPECT_EQ(icon->sprite, "Icons/Bosses/Small");
    mode->BossConfig = nullptr;
    GameBroker::Notify(GameBroker::Scope::Boss);
    EXPECT_FALSE(icon->Enabled());
}

TEST_F(IngameWidgetsTest, TheOpponentsMedalLightsTheMarkItsRankNames) {
    EXPECT_EQ(UIRankMedal::LevelOf("Iron 3-2"), 2);
    // The level is the digit after the dash. In "14-1" the match is "4-1", so the two-digit number
    // before the dash does no harm and the level is 1. A name without such a pattern gives 0.
    EXPECT_EQ(UIRankMedal::LevelOf("Crown 14-1"), 1) << "the first digit-dash-digit";
    EXPECT_EQ(UIRankMedal::LevelOf("Unranked"), 0);
    platform::GameObject* object = WidgetObject("Opponent");
    platform::GameObject* medalObject = platform::GameObject::Create("Medal", object);
    auto* icon = medalObject->AddComponent<platform::Image>();
    // The marks are in level order, so level n lights the mark at index n - 1: the 2 of "Iron 3-2"
    // lights the second and leaves the first dark.
    std::vector<platform::GameObject*> marks{platform::GameObject::Create("L1", medalObject), platform::GameObject::Create("L2", medalObject)};
    auto* medal = medalObject->AddComponent<UIRankMedal>([&](UIRankMedal& m) {
        m.icon = icon;
        for (auto* mark : marks) m.levels.emplace_back(mark);
    });
    // Set before UIOpponent is added: the checks follow with no notification, so the medal is
    // drawn from the trophies as they stand when the widget subscribes.
    opponent->Trophy = 1000;  // the shipped "Iron 3-2"
    object->AddComponent<UIOpponent>([&](UIOpponent& w) { w.uiRankMedal = medal; });
    EXPECT_EQ(icon->sprite, "Icons/Ranks/Iron3_2");
    EXPECT_FALSE(marks[0]->ActiveSelf());
    EXPECT_TRUE(marks[1]->ActiveSelf());
}

}  // namespace
}  // namespace gatehold::test
