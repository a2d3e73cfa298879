#include "progression/cards/UpgradeHeroInfoDialog.h"

#include <gtest/gtest.h>

#include "framework/data/UserProperty.h"
#include "platform/engine/Time.h"
#include "tests/progression/cards/CardsFixture.h"

namespace gatehold {
namespace {

// The shipped layout counts each step for 0.5 s: the fragments run down from 0.5 s to 1 s, the
// stats start at 2 s, one every 0.5 s.
class UpgradeHeroInfoDialogTest : public test::CardsFixture {
protected:
    // The Knight just went from class 1 to 2, spending its 2 fragments; Crit Dmg went 0 -> 1.
    UpgradeHeroInfoDialog* ShowKnightStep(double oldEffect) {
        Hero& knight = HeroItem(test::kOwnedHero);
        knight.SetClass(2);
        FragmentItem(test::kOwnedFragment).SetAmount(0);
        UserProperty::SetCritDmg(1);
        // The game is paused: the result plays on real time all the same.
        platform::Time::SetTimeScale(0);
        UpgradeHeroInfoDialog* dialog = UpgradeHeroInfoDialog::Show(&knight, &FragmentItem(test::kOwnedFragment), 20, 1, 60,
                                                                    oldEffect, 0, 2, 2);
        Frame();
        return dialog;
    }
    void Until(double seconds) {
        while (platform::Time::realtimeSinceStartup() < start_ + seconds) Frame();
    }
    static bool Shown(const platform::ObjectRef<platform::GameObject>& group) { return group && group->ActiveInHierarchy(); }
    static bool Shown(const platform::ObjectRef<platform::Text>& label) { return label && label->gameObject().ActiveInHierarchy(); }
    void SetUp() override {
        CardsFixture::SetUp();
        start_ = platform::Time::realtimeSinceStartup();
    }
    double start_ = 0;
};

TEST_F(UpgradeHeroInfoDialogTest, TheStepCountsUpOneStatAfterAnother) {
    UpgradeHeroInfoDialog* d = ShowKnightStep(0.5);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nameText->text, "Knight");
    EXPECT_EQ(d->cardText->text, "2/2");
    EXPECT_EQ(d->classText->Label()->text, "Class 1") << "the class before the step, until the bar has run";
    EXPECT_EQ(d->uiHero3D->Describe(), "Knight, class 2");
    for (const auto* group : {&d->attackGroup, &d->attackSpeedGroup, &d->healGroup, &d->effectGroup, &d->critGroup})
        EXPECT_FALSE(Shown(*group));
    EXPECT_FALSE(d->closeButton->gameObject().ActiveSelf());

    Until(0.75);
    EXPECT_EQ(d->cardText->text, "1/2") << "half way down";
    Until(1.1);
    EXPECT_EQ(d->cardText->text, "0/4") << "then the fragments held against the next step";
    EXPECT_EQ(d->classText->Label()->text, "Class 2");
    Until(1.9);
    EXPECT_FALSE(Shown(d->attackGroup));

    Until(2.6);
    EXPECT_TRUE(Shown(d->attackGroup));
    EXPECT_EQ(d->attackText->text, "25");
    EXPECT_EQ(d->attackAddText->text, "+5");
    EXPECT_TRUE(Shown(d->attackSpeedGroup)) << "the second stat starts after one step";
    EXPECT_FALSE(Shown(d->healGroup));
    EXPECT_FALSE(d->closeButton->gameObject().ActiveSelf());

    Until(4.6);
    EXPECT_EQ(d->attackSpeedText->text, "1.25");
    EXPECT_EQ(d->attackSpeedAddText->text, "+0.25");
    EXPECT_EQ(d->healText->text, "70");
    EXPECT_EQ(d->healAddText->text, "+10");
    EXPECT_EQ(d->effectText->text, "75%");
    EXPECT_EQ(d->effectAddText->text, "+25%");
    EXPECT_EQ(d->critText->text, "1%");
    EXPECT_EQ(d->critAddText->text, "+1%");
    EXPECT_TRUE(d->closeButton->gameObject().ActiveSelf()) << "the close shows once the class effect step has counted";

    d->closeButton->onClick.Invoke();
    Frame();
    EXPECT_FALSE(Showing(UpgradeHeroInfoDialog::kName));
}

// Before the step the hero had no effect: no effect count, and the critical damage takes its place.
TEST_F(UpgradeHeroInfoDialogTest, AHeroWithoutEffectSkipsTheEffectNode) {
    UpgradeHeroInfoDialog* d = ShowKnightStep(0);
    Until(3.45);
    EXPECT_FALSE(Shown(d->critGroup));
    Until(3.6);
    EXPECT_TRUE(Shown(d->critGroup)) << "the crit count starts at 3 steps";
    Until(5);
    EXPECT_FALSE(Shown(d->effectGroup));
    EXPECT_EQ(d->critText->text, "1%");
}

// A stat the step did not raise shows its old value, with no increase.
TEST_F(UpgradeHeroInfoDialogTest, AStatThatDidNotRiseShowsAsItWas) {
    Hero& knight = HeroItem(test::kOwnedHero);
    knight.SetClass(2);
    UserProperty::SetCritDmg(3);
    UpgradeHeroInfoDialog* d = UpgradeHeroInfoDialog::Show(&knight, &FragmentItem(test::kOwnedFragment), 20, 1, 60, 0, 3, 2, 2);
    ASSERT_NE(d, nullptr);
    Until(5);
    EXPECT_TRUE(Shown(d->critGroup));
    EXPECT_EQ(d->critText->text, "3%");
    EXPECT_FALSE(Shown(d->critAddText));
}

}  // namespace
}  // namespace gatehold
