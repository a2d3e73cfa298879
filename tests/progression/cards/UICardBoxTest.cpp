/*
 * Checks the card box, whose bar measures the player's card points against the price of the
 * current rank's chest. Trophies pick the rank, and the rank picks both the chest and its price. A
 * change of the points redraws the bar, while a change of the trophies alone goes unseen until the
 * box is opened, so the tests set the two in a deliberate order. Buying through the offered chest
 * dialog then takes the points.
 */
#include "progression/cards/UICardBox.h"

#include <gtest/gtest.h>

#include "framework/data/UserProperty.h"
#include "progression/ChestAsset.h"
#include "progression/chests/ChestInfoDialog.h"
#include "tests/progression/cards/CardsFixture.h"

namespace gatehold {
namespace {

// Three ranks: from 0 trophies chest 1 for 30 card points, from 100 chest 2 for 40, from 250 no
// chest. Each chest pays 5 coins.
class UICardBoxTest : public test::CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        // Replaces the config file that the base SetUp wrote, this time with rank rows, so it has
        // to come after that call.
        WriteRows(R"([{"clazz": 2, "cardRequired": 2, "cost": 20, "addCrit": 1}])",
                  R"([{"id": 1, "rank": 1, "trophy": 0, "chestId": 1, "cardRequire": 30},
                      {"id": 2, "rank": 2, "trophy": 100, "chestId": 2, "cardRequire": 40},
                      {"id": 3, "rank": 3, "trophy": 250, "chestId": -1, "cardRequire": 50}])");
        std::string chests = R"({"chests": [)";
        for (int id : {1, 2})
            chests += std::string(id == 1 ? "" : ",") + R"({"id": )" + std::to_string(id) + R"(, "name": "Chest )" +
                      std::to_string(id) + R"(", "displayName": "Chest )" + std::to_string(id) +
                      R"(", "currencies": [{"contentId": 1, "amount": {"min": 5, "max": 5}}]})";
        test::Put(config_ / "GameAssets/ChestAsset.json", chests + "]}");
        ChestAsset::Reload();
        RegisterShippedDialogs({"ChestInfoDialog", "OpenChestAnimDialog", "ChestRewardDialog"});

        platform::GameObject* root = platform::GameObject::Create("Box");
        platform::GameObject* notify = platform::GameObject::Create("Notify", root);
        platform::Button* button = Part<platform::Button>("Open", root);
        UIProgress* progress = root->AddComponent<UIProgress>([&](UIProgress& p) { p.progressText = Label("Count", root); });
        // The box is added and wired while its root is inactive, so it is not active before its
        // parts are assigned.
        root->SetActive(false);
        box_ = root->AddComponent<UICardBox>([&](UICardBox& b) {
            b.currencyId.id = 3;
            b.progress = progress;
            b.notify = notify;
            b.openBoxButton = button;
        });
        root->SetActive(true);
        Frame();
    }
    // Adds the difference to the current balance: going from 31.5 to 30 adds -1.5.
    static void SetPoints(double points) { CardBox::AddValue(points - CardBox::Value(), true); }

    UICardBox* box_ = nullptr;
};

TEST_F(UICardBoxTest, TheBarFollowsThePointsAgainstTheRanksChest) {
    struct Case {
        int32_t trophies;
        double points;
        const char* shown;
        bool full;
    };
    // The shown count drops the fraction, so 31.5 reads 31. At 120 trophies rank 2 still holds,
    // since the next begins at 250.
    const Case cases[] = {
        {0, 29, "29 / 30", false}, {0, 30, "30 / 30", true}, {0, 31.5, "31 / 30", true},
        {100, 30, "30 / 40", false}, {120, 40, "40 / 40", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.trophies) + " trophies, " + std::to_string(c.points) + " points");
        // The trophies go first because the points trigger the redraw; in the other order the bar
        // would still show the previous rank's price.
        UserProperty::SetTrophy(c.trophies);
        SetPoints(c.points);  // the balance's change redraws the box
        EXPECT_EQ(box_->progress->progressText->text, c.shown);
        EXPECT_EQ(box_->notify->ActiveSelf(), c.full);
        EXPECT_EQ(box_->Pulsing(), c.full);
    }
}

// The trophies can move between the bar's last drawing and the tap (a match's end): the chest
// offered and its price are both the current rank's.
TEST_F(UICardBoxTest, TheBoxChargesTheRankOfTheChestItOffers) {
    // 100 points cover both prices, so the balance left tells which was charged: 60 for rank 2, 70
    // for rank 1.
    SetPoints(100);
    ASSERT_EQ(box_->cardRequire, 30);
    UserProperty::SetTrophy(150);  // rank 2, unseen by the box so far
    ChestInfoDialog* offer = box_->OpenBox();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Chest().id, 2);
    EXPECT_EQ(box_->cardRequire, 40);
    ASSERT_TRUE(offer->DoBuyChest());
    EXPECT_EQ(CardBox::Value(), 60) << "the chest of rank 2 costs rank 2's 40 points";
}

TEST_F(UICardBoxTest, ARankWithoutAChestOffersNothing) {
    SetPoints(100);
    // Rank 3 asks for 50 points and 100 are there, so the missing chest is what stops the offer.
    // The direct call and the button's click must both leave the points alone.
    UserProperty::SetTrophy(300);
    EXPECT_EQ(box_->OpenBox(), nullptr);
    box_->openBoxButton->onClick.Invoke();
    EXPECT_FALSE(Showing(ChestInfoDialog::kName));
    EXPECT_EQ(CardBox::Value(), 100);
}

}  // namespace
}  // namespace gatehold
