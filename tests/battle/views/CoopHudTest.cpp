// The Coop HUD of the shipped match view: shown for the Coop play phase in place of the PVP one,
// every widget drawn from the Coop match's boards (never from the PVP boards the manager also
// holds), its deck bar acting on the Coop board, no hearts; and the surrender button, which
// shows against a recorded partner while the match is on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/BossConfig.h"
#include "battle/hub/GameBroker.h"
#include "battle/views/IngameView.h"
#include "battle/views/UIHeart.h"
#include "battle/views/UIInGameDeck.h"
#include "battle/views/UIIngameHero.h"
#include "matches/bot/BotController.h"
#include "matches/phases/PhaseManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "tests/battle/views/MatchViewFixture.h"
#include "tests/support/ShippedTexts.h"

namespace gatehold::test {
namespace {

// A phase machine whose phases do nothing on their own: the test sets the phase the view sees.
class QuietPhase : public PhaseHandler {
public:
    explicit QuietPhase(Phase phase) : phase_(phase) {}
    // Reports the phase given at construction, which is all a test needs from a handler here.
    Phase GetGamePhase() const override { return phase_; }

private:
    Phase phase_;
};

class QuietPhaseManager : public PhaseManager {
protected:
    // Registers a quiet handler for every phase in the list, so that SetPhase can move between
    // them without starting a match.
    void RegisterHandlers() override {
        for (Phase p : {Phase::Stand, Phase::PVPPlay, Phase::PVPFindOpponent, Phase::PVPEnd, Phase::CoopPlay,
                        Phase::CoopFindOpponent, Phase::CoopEnd})
            AddPhaseHandler(std::make_unique<QuietPhase>(p));
    }
};

// Fixture that puts the manager on its Coop boards and then instantiates the shipped view. Both
// sets of boards stay alive: coopLocal, coopPartner and coopMode beside local, opponent and mode.
// A test can therefore give the two sets different values and see which one a widget draws.
class CoopHudTest : public MatchViewFixture {
protected:
    void SetUp() override {
        MatchViewFixture::SetUp();
        test::UseShippedTexts();
        PlayCoopBoards();
        platform::GameObject* root = platform::Resources::Instantiate("UI/Views/IngameView", ui);
        ASSERT_NE(root, nullptr);
        view = root->GetComponent<IngameView>();
        ASSERT_NE(view, nullptr);
    }
    // Shown for `phase` as the view manager shows it: activated, then told the phase.
    void Show(Phase phase) {
        view->gameObject().SetActive(true);
        view->OnWillShow({phase});
    }
    // A wrong path is reported as a failure that names it, but the test goes on with a null
    // result, so TextAt and Card check the object before they use it.
    platform::GameObject* At(const std::string& path) const {
        platform::GameObject* object = view->gameObject().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    std::string TextAt(const std::string& path) const {
        platform::GameObject* object = At(path);
        const auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
        return text ? text->text : "(no text)";
    }
    UIIngameHero* Card(int i) const {
        platform::GameObject* object = At("Coop/Deck/Hero" + std::to_string(i));
        return object ? object->GetComponent<UIIngameHero>() : nullptr;
    }

    IngameView* view = nullptr;
};

TEST_F(CoopHudTest, TheCoopPhaseShowsTheCoopHudAloneWithoutHearts) {
    Show(Phase::CoopPlay);
    EXPECT_TRUE(At("Coop")->ActiveSelf());
    EXPECT_FALSE(At("PVP")->ActiveSelf());
    EXPECT_TRUE(At("Coop")->GetComponentsInChildren<UIHeart>(true).empty()) << "a Coop match has no hearts";
    // The parts are checked in the hierarchy, so a part that is on under a parent that is off
    // fails too.
    for (const char* part : {"Coop/Deck", "Coop/Economy/Gold", "Coop/Economy/Income", "Coop/Economy/Slots", "Coop/Top/Wave",
                             "Coop/Top/Time", "Coop/Top/Partner", "Coop/Top/Boss", "Coop/CardPoint"})
        EXPECT_TRUE(At(part)->ActiveInHierarchy()) << part;
    // The same view instance is told another phase, so the two HUDs have to swap without being
    // made again.
    Show(Phase::PVPPlay);
    EXPECT_FALSE(At("Coop")->ActiveSelf());
    EXPECT_TRUE(At("PVP")->ActiveSelf());
}

TEST_F(CoopHudTest, EachWidgetDrawsTheCoopBoardsAndNotThePVPOnes) {
    Show(Phase::CoopPlay);
    // One row per text: `change` writes the match state, `scope` is the notice sent after it, and
    // `shown` is the text expected at `path`.
    struct Case {
        const char* path;
        std::function<void()> change;
        Scopes scope;
        std::string shown;
    };
    // Where a row sets both boards, the values differ, so a widget on the wrong board shows
    // itself: 11 in place of 37 gold. The slot text counts used slots, so 6 free of 10 reads
    // "4/10". A time-out 75.4 s ahead reads "01:15", the fraction dropped.
    const Case cases[] = {
        {"Coop/Economy/Gold/Value",
         [this] {
             coopLocal->Gold = 37;
             local->Gold = 11;
         },
         GameBroker::Scope::Gold, "37"},
        {"Coop/Economy/Slots", [this] { coopLocal->FreeSlots.resize(6); }, GameBroker::Scope::Slot, "4/10"},
        {"Coop/Economy/Revenue",
         [this] {
             coopLocal->Revenue = 4;
             local->Revenue = 9;
         },
         GameBroker::Scope::Revenue, "+4"},
        {"Coop/Top/Partner/Name",
         [this] {
             coopPartner->PlayerName = "Pat";
             opponent->PlayerName = "Rival";
         },
         GameBroker::Scope::Opponent, "Pat"},
        {"Coop/Top/Wave",
         [this] {
             coopMode->CurrentWave = 7;
             mode->CurrentWave = 2;
         },
         GameBroker::Scope::Wave, "Wave 7"},
        {"Coop/Top/Time", [this] { manager->TimeOut = platform::Time::time() + 75.4f; }, GameBroker::Scope::Time, "01:15"},
        {"Coop/CardPoint/Current", [this] { coopMode->CardPoint = 3; }, GameBroker::Scope::CardPoint, "3"},
        {"Coop/CardPoint/Add", [this] { coopMode->CardAddValue = 2; }, GameBroker::Scope::CardPoint, "2"},
    };
    for (const Case& c : cases) {
        // The state is changed before the notice, because the notice is what makes the widgets
        // draw it.
        c.change();
        GameBroker::Notify(c.scope);
        EXPECT_EQ(TextAt(c.path), c.shown) << c.path;
    }

    // The partner's medal and the mode's boss.
    coopPartner->Trophy = 1000;  // the shipped "Iron 3-2"
    // The PVP opponent gets another trophy count, so the two boards do not hold the same value.
    opponent->Trophy = 0;
    GameBroker::Notify(GameBroker::Scope::Opponent);
    EXPECT_EQ(At("Coop/Top/Partner/Medal")->GetComponent<platform::Image>()->sprite, "Icons/Ranks/Iron3_2");
    // The config lives on this test's stack while coopMode points to it, so the pointer has to be
    // cleared before the test returns; the null further down does that and also checks that the
    // icon goes off.
    BossConfig boss;
    boss.smallIcon.path = "Icons/Bosses/Small";
    coopMode->BossConfig = &boss;
    // With no boss on the PVP mode, an icon that is on can only have come from the Coop mode.
    mode->BossConfig = nullptr;
    GameBroker::Notify(GameBroker::Scope::Boss);
    const auto* icon = At("Coop/Top/Boss/Icon")->GetComponent<platform::Image>();
    EXPECT_TRUE(icon->Enabled());
    EXPECT_EQ(icon->sprite, "Icons/Bosses/Small");
    coopMode->BossConfig = nullptr;
    GameBroker::Notify(GameBroker::Scope::Boss);
    EXPECT_FALSE(icon->Enabled());
}

TEST_F(CoopHudTest, TheDeckBarShowsTheCoopDeckAndActsOnTheCoopBoard) {
    Show(Phase::CoopPlay);
    // The SetUp notice binds the deck entries to the cards; the ids below are read after it.
    GameBroker::Notify(GameBroker::Scope::SetUp);
    ASSERT_EQ(coopLocal->HeroDeckDatas.size(), 2u);
    // The Coop deck holds kCrossbow and then kEmber, while the PVP deck starts with kEmber, so
    // card 0 tells the two decks apart.
    EXPECT_EQ(Card(0)->HeroDetailId(), kCrossbow);
    EXPECT_EQ(Card(1)->HeroDetailId(), kEmber);
    // The bar has ten cards and the deck two entries, which leaves cards 2 to 9 without one.
    for (int i = 2; i < 10; ++i) EXPECT_FALSE(Card(i)->gameObject().ActiveSelf()) << "card " << i << " has no deck entry";

    // Both boards can pay, so a purchase on the wrong board would go through and be seen in its
    // hero count.
    coopLocal->Gold = 1000;
    local->Gold = 1000;
    GameBroker::Notify(GameBroker::Scope::Gold);
    At("Coop/Deck/Hero0/Buy")->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(coopLocal->HeroCount(kCrossbow), 1u);
    EXPECT_EQ(local->HeroCount(kCrossbow), 0u) << "the PVP board is not played";
    // The test sends no notice after the press: the purchase itself has to bring the slot text up
    // to date.
    EXPECT_EQ(TextAt("Coop/Economy/Slots"), "1/10");

    At("Coop/Deck/Hero1/LevelUp")->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(coopLocal->FindDeckData(kEmber)->Level, 2);
    // kEmber is in both decks, so a level-up that reached the wrong board would raise this level
    // to 2.
    EXPECT_EQ(local->FindDeckData(kEmber)->Level, 1);
    EXPECT_EQ(TextAt("Coop/Deck/Hero1/Buy/Level"), "Lvl. 2");
}

TEST_F(CoopHudTest, TheSurrenderButtonShowsAgainstARecordedPartnerWhileTheMatchIsOn) {
    // The phase machine sits on the manager's object and the bot on the partner board's object,
    // both made once and set anew for each case.
    auto* phases = manager->gameObject().AddComponent<QuietPhaseManager>();
    auto* bot = coopPartner->gameObject().AddComponent<BotController>();
    platform::GameObject* button = At("Surrender");
    struct Case {
        const char* name;
        bool coach;
        // The bot was given to the partner board after the board was made.
        bool botAddedLater;
        Phase phase;
        // The frame an earlier match ended on (-1: none).
        int64_t earlierEnd;
        bool shown;
    };
    // The button needs a partner that is not the coach and a match in play. An end frame left by
    // an earlier match must not count as the end of this one, and a bot must be noticed even when
    // the board's own reference to it is empty.
    const Case cases[] = {
        {"the coach", true, false, Phase::CoopPlay, -1, false},
        {"a recorded partner", false, false, Phase::CoopPlay, -1, true},
        {"a recorded partner whose bot came after its board", false, true, Phase::CoopPlay, -1, true},
        {"a recorded partner after an earlier match ended", false, false, Phase::CoopPlay, 100, true},
        {"the match over", false, false, Phase::CoopEnd, -1, false},
    };
    for (const Case& c : cases) {
        // The view goes off first, so that Show brings it on afresh with the bot, end frame and
        // phase of this case already in place.
        view->gameObject().SetActive(false);
        bot->IsCoach = c.coach;
        coopPartner->Bot = c.botAddedLater ? platform::Ref<BotController>() : platform::Ref<BotController>(bot);
        manager->MatchEndFrame = c.earlierEnd;
        phases->SetPhase(c.phase);
        Show(c.phase);
        EXPECT_EQ(button->ActiveSelf(), c.shown) << c.name << ": as the view comes";
        // A case that starts hidden ends here; the notices below test how a shown button stays and
        // goes.
        if (!c.shown) continue;
        // News about the partner must leave the button on.
        GameBroker::Notify(GameBroker::Scope::Opponent);
        EXPECT_TRUE(button->ActiveSelf()) << c.name;
        // The phase is still CoopPlay here, so it is the GameEnd notice alone that takes the
        // button away.
        GameBroker::Notify(GameBroker::Scope::GameEnd);
        EXPECT_FALSE(button->ActiveSelf()) << c.name << ": the match is over";
    }
}

}  // namespace
}  // namespace gatehold::test
