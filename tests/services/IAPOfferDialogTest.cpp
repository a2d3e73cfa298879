// The package offer: which package of its group it shows for a shortfall, the activation of
// that package as it shows, and the shipped dialog closing when the package is taken (and only
// then).
#include "services/IAPOfferDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/items/UserCurrency.h"
#include "services/offers/UIIAPPackageGroup.h"
#include "tests/app/ShippedDialogFixture.h"
#include "tests/services/offers/PackageCardFixture.h"

namespace gatehold {
namespace {

// A package of `group` whose bundle starts with `amount` of Cash (12), or of no currency for 0.
std::string CashPack(int id, int group, int amount, const std::string& extra = "") {
    // The minimum equals the maximum, so a grant is a fixed amount and the tests can name it
    // exactly. For 0 the bundle holds an empty stats list and no currency row at all, which is
    // different from a row that grants nothing.
    const std::string reward = amount == 0 ? std::string(R"(, "reward": {"stats": []})")
                                           : R"(, "reward": {"currencies": [{"contentId": 12, "amount": {"min": )" +
                                                 std::to_string(amount) + R"(, "max": )" + std::to_string(amount) + "}}]}";
    // The extra fields follow the reward, so they must begin with a comma, as in the activeOnLoad
    // rows below.
    return test::PackageRow(id, group, "gatehold.cash." + std::to_string(id), reward + extra);
}

const char* kGroups = R"([{"id": 1, "name": "Cash"}, {"id": 2, "name": "Two"}, {"id": 3, "name": "Empty"}, {"id": 4, "name": "Mixed"}])";

// Gives the offer a store with packages of known sizes in groups 1, 2 and 4, while group 3 exists
// but stays empty.
class IAPOfferDialogTest : public test::ShippedDialogFixture<test::PackageCardFixture> {
protected:
    void SetUp() override {
        ShippedDialogFixture::SetUp();
        // In group 1 only 103 is active from the start; 101 and 102 wait for an activation. That
        // lets a test see the offer add 102 to the store. The group also rises in size, 100, 500,
        // 1200, so the first pack that covers a need is the smallest one that does.
        WriteStore(test::StoreAsset({CashPack(101, 1, 100, R"(, "activeOnLoad": false)"), CashPack(102, 1, 500, R"(, "activeOnLoad": false)"),
                                     CashPack(103, 1, 1200), CashPack(201, 2, 100), CashPack(202, 2, 500),
                                     CashPack(401, 4, 0), CashPack(402, 4, 300), CashPack(403, 4, 300)},
                                    kGroups));
    }
    // The shipped offer over its shipped cash card, and a list of group 1 beside it.
    void BuildOffer() {
        RegisterShippedDialogs({"IAPOfferDialog"});
        RegisterPrefabFile("UI/Packages/CashPackCard", ShippedConfig() / "Prefabs/UI/Packages/CashPackCard.json");
        BuildUiRoot();
    }
    // Finds the dialog whether or not it is showing, so a test can change its groupId before the
    // first Show().
    static IAPOfferDialog* Offer() { return DialogManager::Ins()->FindDialog<IAPOfferDialog>(IAPOfferDialog::kName); }
    static double Cash() { return UserCurrency::Ins()->Get("Cash")->Value(); }
};

TEST_F(IAPOfferDialogTest, TheOfferIsTheFirstPackageGrantingMoreThanTheNeedElseTheLargest) {
    struct Case {
        const char* what;
        int group;
        double need;
        int chosen;  // 0: none
    };
    const Case cases[] = {
        {"120 missing: 100 does not cover it, 500 is the first that does", 1, 120, 102},
        {"1500 missing: nothing covers it, 1200 is the largest", 1, 1500, 103},
        {"exactly 500 missing: 500 does not exceed it, so it comes as the largest", 2, 500, 202},
        {"a fraction more than a pack grants passes it by", 1, 100.5, 102},
        {"nothing missing: the first pack", 1, 0, 101},
        {"a package without a currency row is never offered; of equal largest the first", 4, 1000, 402},
        {"a group without packages", 3, 10, 0},
        {"a group the asset lacks", 9, 10, 0},
    };
    const IAPPackageAsset& asset = *IAPPackageAsset::Ins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on the asset alone and ignores whether a package is active: 101 and 102 are chosen
        // here although neither is active on load.
        const IAPPackage* chosen = IAPOfferDialog::Choose(asset, c.group, c.need);
        EXPECT_EQ(chosen ? chosen->id : 0, c.chosen);
    }
}

TEST_F(IAPOfferDialogTest, ShowingActivatesTheChosenPackageSoTheGroupsListGrows) {
    BuildOffer();
    platform::GameObject* node = platform::GameObject::Create("List");
    platform::Resources::Instantiate("Test/Card", node)->SetName("Template");
    auto* list = node->AddComponent<UIIAPPackageGroup>([](UIIAPPackageGroup& l) { l.groupId = 1; });
    Frame();
    ASSERT_EQ(list->Records().size(), 1u) << "only the pack active from the start";

    // A need of 130 passes over the 100 of pack 101 and stops at the 500 of pack 102. The group is
    // the one set in the shipped dialog, which has to be 1 for this result.
    ASSERT_NE(IAPOfferDialog::Show(130), nullptr);
    Frames(2);
    IAPOfferDialog* offer = Offer();
    ASSERT_NE(offer->iapPackage, nullptr);
    EXPECT_EQ(offer->iapPackage->id, 102);
    EXPECT_TRUE(offer->uiPackage->gameObject().ActiveSelf());
    EXPECT_EQ(offer->uiPackage->titleText->text, "Package 102");
    EXPECT_TRUE(Store().Contains(102));
    std::vector<int32_t> listed;
    for (const InStorePackage* record : list->Records()) listed.push_back(record->DetailId());
    // The records come in the order of their activation, not by id: 103 was there from the start
    // and 102 joined when the offer showed.
    EXPECT_EQ(listed, (std::vector<int32_t>{103, 102}));

    // Shown again for the same shortfall: the record is the one made before.
    offer->Hide(true);
    ASSERT_NE(IAPOfferDialog::Show(130), nullptr);
    Frames(2);
    // Still two: activating a package that already has a record must not add a second one to the
    // list.
    EXPECT_EQ(list->Records().size(), 2u);
}

TEST_F(IAPOfferDialogTest, TakingTheOfferedPackageClosesTheOfferAFailedGrantLeavesItOpen) {
    BuildOffer();
    const double before = Cash();
    ASSERT_NE(IAPOfferDialog::Show(130), nullptr);
    Frames(2);
    Script("tap IAPOffer/Panel/Card/Take\nframes 1\n");
    EXPECT_EQ(Cash(), before + 500);
    EXPECT_FALSE(Showing(IAPOfferDialog::kName));

    // The package leaves the asset while its card shows: nothing is granted, the offer stays.
    ASSERT_NE(IAPOfferDialog::Show(1500), nullptr);
    Frames(2);
    ASSERT_EQ(Offer()->iapPackage->id, 103);
    // The new asset holds only 101. The card still shows 103, which can no longer be found when it
    // is taken.
    WriteStore(test::StoreAsset({CashPack(101, 1, 100)}, kGroups));
    Script("tap IAPOffer/Panel/Card/Take\nframes 1\n");
    EXPECT_EQ(Cash(), before + 500);
    EXPECT_TRUE(Showing(IAPOfferDialog::kName));
}

TEST_F(IAPOfferDialogTest, AGroupWithoutAPackageShowsTheOfferWithoutACard) {
    BuildOffer();
    // Set before Show(), because the package is chosen as the dialog shows.
    Offer()->groupId = 3;
    ASSERT_NE(IAPOfferDialog::Show(50), nullptr);
    Frames(2);
    EXPECT_EQ(Offer()->iapPackage, nullptr);
    // The dialog itself still opens; only its card is hidden, so callers cannot take a shown offer
    // as proof that there is a package.
    EXPECT_FALSE(Offer()->uiPackage->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace gatehold
