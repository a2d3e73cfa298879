// The in-match tutorial in a Coop match, on the shipped match view: the hand points at the Coop
// deck bar and the Coop board, also after a PVP match in which it pointed at the PVP deck bar
// (which the Coop match hides).
#include <gtest/gtest.h>

#include <string>

#include "battle/hub/GameBroker.h"
#include "battle/tutorial/TutorialHandler.h"
#include "battle/views/IngameView.h"
#include "framework/data/UserSaveData.h"
#include "platform/engine/Resources.h"
#include "tests/battle/views/MatchViewFixture.h"

namespace gatehold::test {
namespace {

class TutorialCoopTest : public MatchViewFixture {
protected:
    void SetUp() override {
        MatchViewFixture::SetUp();
        save = UserSaveData::Ins();
        ASSERT_NE(save, nullptr);
        platform::GameObject* root = platform::Resources::Instantiate("UI/Views/IngameView", ui);
        ASSERT_NE(root, nullptr);
        view = root->GetComponent<IngameView>();
        handler = TutorialHandler::Live();
        ASSERT_NE(handler, nullptr);
    }
    // A match of `phase` on the manager's local board as its play starts.
    void Start(Phase phase) {
        view->OnWillShow({phase});
        GameBroker::Notify(GameBroker::Scope::SetUp);
        manager->MainCharacter.Get()->StartPlay();
    }
    static void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) platform::Engine::Step(1.0 / 60.0);
    }
    // What the hand shows, its tap target by its path in the view ("Coop/Deck/Hero1/Buy").
    std::string Shown() const {
        if (!handler->HandShown()) return "hidden";
        const TutorialHandler::Pointing& p = handler->Showing();
        std::string what = "step " + std::to_string(p.step);
        if (const platform::GameObject* target = p.tapTarget.Get()) {
            std::string path = target->Name();
            for (const platform::GameObject* up = target->Parent(); up && up != &view->gameObject(); up = up->Parent())
                path = up->Name() + "/" + path;
            what += " tap " + path;
        }
        if (p.fromSlot >= 0) what += " drag " + std::to_string(p.fromSlot) + "->" + std::to_string(p.toSlot);
        return what;
    }

    UserSaveData* save = nullptr;
    IngameView* view = nullptr;
    TutorialHandler* handler = nullptr;
};

TEST_F(TutorialCoopTest, AfterAPVPMatchTheHandTeachesTheStepsOnTheCoopDeckBarAndBoard) {
    Start(Phase::PVPPlay);
    Seconds(0.15);
    EXPECT_EQ(Shown().rfind("step 1 tap PVP/Deck/Hero", 0), 0u) << Shown();
    // The PVP match ends before a purchase.
    local->Stop();
    TutorialHandler::CancelStep(0, false);

    PlayCoopBoards();
    Start(Phase::CoopPlay);
    EXPECT_EQ(Shown(), "hidden");
    Seconds(0.15);
    const std::string first = Shown();
    EXPECT_TRUE(first == "step 1 tap Coop/Deck/Hero0/Buy" || first == "step 1 tap Coop/Deck/Hero1/Buy") << first;

    coopLocal->Gold = 1000;
    ASSERT_TRUE(coopLocal->BuyHero(kEmber, SlotOf(*coopLocal, 0)));
    ASSERT_TRUE(coopLocal->BuyHero(kEmber, SlotOf(*coopLocal, 1)));
    Seconds(1.05);
    EXPECT_EQ(Shown(), "step 2 drag 0->1") << "the drag joins the pair on the Coop board";
    ASSERT_TRUE(coopLocal->DoMergeHero(HeroOn(*coopLocal, 0), HeroOn(*coopLocal, 1)));
    EXPECT_EQ(save->tutorialStep, 3);
    coopLocal->Gold = 1000;
    GameBroker::Notify(GameBroker::Scope::Gold);
    Seconds(0.05);
    EXPECT_EQ(Shown(), "step 3 tap Coop/Deck/Hero1/LevelUp") << "the Coop card of the type on the board";
}

TEST_F(TutorialCoopTest, TheMergeHintShowsAPairOnTheFullCoopBoard) {
    save->tutorialStep = 4;
    save->guideMergeHero = 1;
    PlayCoopBoards();
    Start(Phase::CoopPlay);
    coopLocal->MaxSlot = 2;
    coopLocal->Gold = 1000;
    ASSERT_TRUE(coopLocal->BuyHero(kEmber, SlotOf(*coopLocal, 0)));
    ASSERT_TRUE(coopLocal->BuyHero(kEmber, SlotOf(*coopLocal, 1)));
    EXPECT_TRUE(handler->GuidingMergeFullSlot);
    EXPECT_EQ(handler->Showing().fromSlot, 0);
    EXPECT_EQ(handler->Showing().toSlot, 1);
    ASSERT_TRUE(coopLocal->DoMergeHero(HeroOn(*coopLocal, 0), HeroOn(*coopLocal, 1)));
    EXPECT_FALSE(handler->GuidingMergeFullSlot);
    EXPECT_EQ(save->guideMergeHero, 0);
}

}  // namespace
}  // namespace gatehold::test
