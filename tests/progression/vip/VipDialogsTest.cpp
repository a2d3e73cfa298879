// The dialogs of the shipped layouts: "ValuePackage" with the pack of the latest rank on its own
// card or on the package's template, "CashPackageInfo" with the diamonds received, "VIPconfirm"
// and "VipMembership".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"
#include "framework/rewards/RewardHandler.h"
#include "progression/CurrencyFacade.h"
#include "progression/RankHandler.h"
#include "progression/vip/CashPackageInfoDialog.h"
#include "progression/vip/ValuePackageDialog.h"
#include "progression/vip/VipDialogs.h"
#include "services/InStorePackage.h"
#include "tests/app/ShippedDialogFixture.h"
#include "tests/services/offers/PackageCardFixture.h"

namespace gatehold {
namespace {

// Joins the test packages and cards of PackageCardFixture with the shipped dialog layouts. Ranks
// are not running by default: a test that needs a rank change calls StartRanks(), and the others
// see no new value pack.
class VipDialogsTest : public test::ShippedDialogFixture<test::PackageCardFixture> {
protected:
    void SetUp() override {
        ShippedDialogFixture::SetUp();
        // Rank 1 names the value pack 22, rank 2 the pack 21 with its own card.
        test::Put(config_ / "GameAssets/GameConfig.json", R"({"rankConfigs": [
            {"id": 1, "name": "Bronze 1-1", "rank": 1, "trophy": 0, "iapPackageId": 22},
            {"id": 2, "name": "Bronze 1-2", "rank": 2, "trophy": 100, "iapPackageId": 21}]})");
        // Writing the file is not enough, since the config is held in memory; the reload makes the
        // two test ranks take effect before a rank handler or a dialog reads them.
        GameConfig::Reload();
        RegisterShippedDialogs({"ValuePackageDialog", "CashPackageInfoDialog", "VIPconfirmDialog", "VipMembershipDialog"});
        RegisterPrefabFile("UI/Packages/PackageCard", ShippedConfig() / "Prefabs/UI/Packages/PackageCard.json");
        BuildUiRoot();
    }
    static void StartRanks() { platform::GameObject::Create("GameCoreHandlers")->AddComponent<RankHandler>(); }
    // Gives the id of the package on the visible card, or -1 when there is no card or the card has
    // no record yet. Both cases are checked first, so it can be called on a dialog in either
    // state.
    static int32_t ShownPackage(const ValuePackageDialog& dialog) {
        const UIIAPPackage* card = dialog.ShownCard();
        return card && card->Record() ? card->Record()->DetailId() : -1;
    }
};

TEST_F(VipDialogsTest, TheValuePackOfTheLatestRankShowsOnTheDialogsCardOrOnItsOwnTemplateInItsPlace) {
    StartRanks();
    ValuePackageDialog* dialog = ValuePackageDialog::Show();
    ASSERT_NE(dialog, nullptr);
    // The player starts at rank 1, whose row names pack 22. That pack has no card of its own, so
    // the dialog's default card shows it.
    EXPECT_EQ(ShownPackage(*dialog), 22);
    EXPECT_EQ(dialog->CustomCard(), nullptr);
    EXPECT_TRUE(dialog->defaultCard->gameObject().ActiveSelf());
    dialog->Hide(true);

    // Moves the player to rank 2, whose row names pack 21. The handler reacts to the stat at once:
    // its new value pack is the store's record of 21 before any frame has run.
    UserProperty::SetRank(StatValue(2));
    ASSERT_EQ(RankHandler::NewValuePackage(), Store().Find(21));
    // The same dialog object is shown again, so whatever the first showing left on it has to be
    // replaced, not added to.
    ASSERT_EQ(ValuePackageDialog::Show(), dialog);
    UIIAPPackage* own = dialog->CustomCard();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->gameObject().PrefabPath(), "Test/OwnCard");
    EXPECT_EQ(ShownPackage(*dialog), 21);
    EXPECT_FALSE(dialog->defaultCard->gameObject().ActiveSelf());
    // Same parent and same anchored position together mean that the own card stands exactly where
    // the hidden default card was.
    EXPECT_EQ(own->gameObject().Parent(), dialog->defaultCard->gameObject().Parent());
    EXPECT_EQ(platform::RectTransform::Of(own->gameObject()).AnchoredPosition(),
              platform::RectTransform::Of(dialog->defaultCard->gameObject()).AnchoredPosition());

    // The next showing makes its own instance and destroys the old one.
    platform::Ref<UIIAPPackage> first(own);
    ValuePackageDialog::Show();
    Frame();
    EXPECT_FALSE(first) << "destroyed";
    ASSERT_NE(dialog->CustomCard(), nullptr);
    EXPECT_EQ(ShownPackage(*dialog), 21);

    // Taking the pack closes the dialog.
    dialog->CustomCard()->OnPurchaseClicked();
    EXPECT_FALSE(Showing(ValuePackageDialog::kName));
}

// Without a rank change in this run (a popup kept across a restart): the newest value pack the
// player holds, or no dialog. 31 is no value pack: the rank table names only 21 and 22.
struct NoRankChange {
    std::vector<int> activate;
    int shown;  // -1: the dialog does not open
};
// GoogleTest finds this by argument lookup and prints a failing case as "shows 22" instead of as
// raw bytes.
void PrintTo(const NoRankChange& c, std::ostream* out) { *out << "shows " << c.shown; }

class ValuePackWithoutRankChangeTest : public VipDialogsTest, public ::testing::WithParamInterface<NoRankChange> {};

TEST_P(ValuePackWithoutRankChangeTest, TheNewestValuePackShowsOrTheDialogDoesNotOpen) {
    for (int id : GetParam().activate) Activate(id);
    // StartRanks() is not called here, so activating packages alone must leave the handler without
    // a new one. The dialog then has to fall back on the records in the store.
    ASSERT_EQ(RankHandler::NewValuePackage(), nullptr);
    ValuePackageDialog* dialog = ValuePackageDialog::Show();
    const bool opens = GetParam().shown != -1;
    EXPECT_EQ(dialog != nullptr, opens);
    EXPECT_EQ(Showing(ValuePackageDialog::kName), opens);
    if (dialog) {
        EXPECT_EQ(ShownPackage(*dialog), GetParam().shown);
    }
}

// In {22, 31} the newest record is 31, but no rank names it, so 22 shows. In {22, 21, 31} the
// packs 22 and 21 both qualify, and 21 was activated later.
INSTANTIATE_TEST_SUITE_P(Records, ValuePackWithoutRankChangeTest,
                         ::testing::Values(NoRankChange{{}, -1}, NoRankChange{{31}, -1}, NoRankChange{{22, 31}, 22},
                                           NoRankChange{{22, 21, 31}, 21}));

TEST_F(VipDialogsTest, TheCashDialogShowsThePacksIconAndTheFirstResultsAmountFromItsOwnCopy) {
    const IAPPackage& pack = *Package(11);
    RewardResults& results = RewardHandler::ConsumeIAPPackage(pack);
    CashPackageInfoDialog::Show(pack, results);
    auto* dialog = DialogManager::Ins()->FindDialog<CashPackageInfoDialog>(CashPackageInfoDialog::kName);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Showing(CashPackageInfoDialog::kName));
    // The amount comes from the first result and the icon from the package, so the dialog needs
    // both arguments of Show().
    EXPECT_EQ(dialog->uiReward->amountText->text, "x100");
    EXPECT_EQ(dialog->uiReward->image->sprite, "Icons/Cash");
    Script("dump\n");
    EXPECT_NE(script.context.dumps.back().find("Amount: text \"x100\""), std::string::npos) << script.context.dumps.back();

    // The handler refills its one result list at the next grant; the dialog kept its own.
    RewardHandler::ConsumeIAPPackage(*Package(3001));
    // By now the handler's list describes package 3001, so a dialog that had kept a reference
    // would no longer show the single row of 100.
    ASSERT_EQ(dialog->Results().rewards.size(), 1u);
    EXPECT_EQ(dialog->Results().rewards[0]->Amount(), 100);
    EXPECT_EQ(dialog->Package()->id, 11);

    struct Case {
        int32_t amount;
        const char* text;
    };
    // Thousands are grouped with commas, and 125000 is still written in full. 3500000 is divided
    // by 1000 and gets a K, giving "x3,500K"; the point where the short form starts lies somewhere
    // between the two.
    for (const Case& c : {Case{5, "x5"}, Case{2500, "x2,500"}, Case{125000, "x125,000"}, Case{3500000, "x3,500K"}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(CashPackageInfoDialog::AmountText(c.amount), c.text);
    }
}

TEST_F(VipDialogsTest, TheVipDialogsGreetTheMemberAndOfferTheMembership) {
    VIPconfirmDialog::Show();
    ASSERT_TRUE(Showing(VIPconfirmDialog::kName));
    Script("tap VIPconfirm/Panel/OK\nframes 1\n");
    EXPECT_FALSE(Showing(VIPconfirmDialog::kName));

    VipMembershipDialog* membership = VipMembershipDialog::Show();
    ASSERT_NE(membership, nullptr);
    Script("frames 1\ndump\n");
    const std::string dump = script.context.dumps.back();
    EXPECT_NE(dump.find("dialog VipMembership (VipMembershipDialog)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Title: text \"Package 3001\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("Amount: text \"x30\""), std::string::npos) << "its reward cells\n" << dump;
    Script("tap VipMembership/Panel/Card/Take\nframes 1\n");
    EXPECT_EQ(UserProperty::Vip().AsInt(), 1);
    // A total, not a difference: the player starts with no cash here, and the 30 is the amount the
    // card's reward cell showed.
    EXPECT_DOUBLE_EQ(Cash::Value(), 30);
    EXPECT_FALSE(Showing(VipMembershipDialog::kName)) << "taken, the offer closes";
}

}  // namespace
}  // namespace gatehold
