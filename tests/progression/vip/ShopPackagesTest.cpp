// The shipped shop page's package cards, in a run of the shipped game: the cash packs, the value
// packs and the ad-removal card, taken with the take button, and the VIP badge in the top bar.
#include <gtest/gtest.h>

#include <string>

#include "framework/data/UserProperty.h"
#include "framework/items/UserInventory.h"
#include "framework/rewards/RewardHandler.h"
#include "platform/ui/ScrollRect.h"
#include "progression/CurrencyFacade.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "progression/main/MainView.h"
#include "progression/vip/CashPackageInfoDialog.h"
#include "services/IAPPackageAsset.h"
#include "services/InStorePackage.h"
#include "services/UserStore.h"
#include "tests/progression/main/MainScreenSession.h"

namespace gatehold {
namespace {

// Script taps append a section to this prefix, with names that hold a space in quotes, such as
// "Cash Packages"; Shop() below hands the same names to Find without quotes.
constexpr const char* kShop = "Main/Pages/Contents/Panel/Shop/Scroll/Viewport/Content/";
constexpr int32_t kRankOnePack = 2001;
constexpr int32_t kAdRemoval = 3003;

// Starts each test in a booted game with a named player. Quit() followed by Boot() then makes a
// second run, which is how the tests see what a stat leaves behind.
class ShopPackagesTest : public test::MainScreenSession {
protected:
    void SetUp() override {
        Boot();
        GiveName();
    }
    // Looked up at each call instead of being kept, so that after Quit() and Boot() the tests
    // reach the view of the new run.
    static MainView* View() { return ViewManager::Ins()->FindView<MainView>("Main"); }
    // The shop page turned to, its scroll at `scroll` units from the top.
    void OpenShopAt(float scroll) {
        Script("tap Main/Pages/Labels/Shop\nseconds 0.6\n");
        // Set after the 0.6 seconds that follow the tap; the extra frame then lets the moved
        // content settle before a dump or a tap looks at it.
        View()->shopScrollRect->SetContentPosition({0, scroll});
        Frames(1);
    }
    static platform::GameObject* Shop(const std::string& path) {
        return View()->gameObject().Find("Pages/Contents/Panel/Shop/Scroll/Viewport/Content/" + path);
    }
};

TEST_F(ShopPackagesTest, TheCashPacksAreListedByTheirKeysAndTakingOneAddsItsDiamondsAtOnce) {
    Script("tap Main/TopBar/Diamonds/Plus\nseconds 0.6\n");
    const std::string dump = Dump();
    // The cards' nodes carry the product key as their name, so the same key finds a card in the
    // dump and forms its tap path below.
    for (const char* card : {"gatehold.cash.small", "gatehold.cash.medium", "gatehold.cash.large", "gatehold.cash.huge"})
        EXPECT_NE(dump.find(std::string(card) + ": image \"UI/Store/CashCardFrame\""), std::string::npos) << card << "\n" << dump;
    EXPECT_NE(dump.find("Title: text \"Pouch of Diamonds\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("Icon: image \"Icons/Store/Cash_Small\""), std::string::npos) << dump;

    // Balances are compared as a difference, so the check holds for any starting amount.
    const double before = Cash::Value();
    Script(std::string("tap ") + kShop + "\"Cash Packages\"/List/gatehold.cash.small/Take\nframes 1\n");
    EXPECT_DOUBLE_EQ(Cash::Value(), before + 100);

    // What the grant's listener shows for a cash pack: the shipped dialog with "x100".
    const IAPPackage* pack = IAPPackageAsset::Ins()->Find("gatehold.cash.small");
    ASSERT_NE(pack, nullptr);
    // The results are those of the take just made. Another grant between the tap and this call
    // would change what the dialog is given.
    CashPackageInfoDialog::Show(*pack, RewardHandler::Results());
    Frames(1);
    const std::string shown = Dump();
    EXPECT_NE(shown.find("dialog CashPackageInfo (CashPackageInfoDialog)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Amount: text \"x100\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("Icon: image \"Icons/Store/Cash_Small\""), std::string::npos) << shown;
}

TEST_F(ShopPackagesTest, TheRankOnePackIsAPageOfTheValuePacksAndTakingItGrantsItsRows) {
    const InStorePackage* record = UserStore::Ins()->Find(kRankOnePack);
    ASSERT_NE(record, nullptr) << "the rank held at start brings its pack";
    ASSERT_TRUE(record->OnPromoted());
    OpenShopAt(5400);
    const std::string dump = Dump();
    EXPECT_NE(dump.find("Pages: pager page 1 of 1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Title: text \"Pebble 1-1 Value Pack - New Rank Offer\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("Amount: text \"x2,000\""), std::string::npos) << "its reward cells\n" << dump;

    const double coins = Coin::Value();
    const double cash = Cash::Value();
    Script(std::string("tap ") + kShop + "\"Value Packs\"/Pages/gatehold.valuepack.rank1/Take\nframes 1\n");
    EXPECT_DOUBLE_EQ(Coin::Value(), coins + 2000);
    EXPECT_DOUBLE_EQ(Cash::Value(), cash + 50);
    // Checked as a total, unlike coins and cash, so the test also relies on the player holding no
    // keys for chest 1 beforehand.
    const ChestKey* keys = UserInventory::Ins()->FindChestKey(1);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->Amount(), 2);
    EXPECT_FALSE(UserStore::Ins()->Find(kRankOnePack)->OnPromoted()) << "taking it ended its promotion";
    // The closing quote right after "Pack" matters: without it the search would also match the
    // promoted title "Pebble 1-1 Value Pack - New Rank Offer".
    EXPECT_NE(Dump().find("Title: text \"Pebble 1-1 Value Pack\""), std::string::npos);
}

TEST_F(ShopPackagesTest, TheAdRemovalCardComesWithItsPopupAndStaysHiddenForGoodOnceAdsAreRemoved) {
    platform::GameObject* section = Shop("Remove Ads");
    ASSERT_NE(section, nullptr);
    EXPECT_FALSE(section->ActiveSelf()) << "not offered before the tutorial matches are over";

    EndTutorial();
    // The test only switches the trigger on and returns to the main screen. It does not call
    // Invoke() itself, so the activation has to come from the game's own flow.
    TriggerManager::On(TriggerHandler::kActiveRemoveAdsPack);
    ShowMainAgain();
    Script("seconds 0.6\n");
    ASSERT_TRUE(UserStore::Ins()->Contains(kAdRemoval));
    EXPECT_TRUE(section->ActiveSelf());
    OpenShopAt(6300);
    EXPECT_NE(Dump().find("Title: text \"Quiet Gate\""), std::string::npos);

    Script(std::string("tap ") + kShop + "\"Remove Ads\"/Card/Take\nframes 1\n");
    EXPECT_EQ(UserProperty::RemoveAds().AsInt(), 1);
    EXPECT_FALSE(section->ActiveSelf());

    // The next run: ads stay removed, the card stays away.
    Quit();
    Boot();
    EXPECT_FALSE(Shop("Remove Ads")->ActiveSelf());
    // With nothing registered, the trigger has no way to bring the card back in this run.
    EXPECT_FALSE(TriggerManager::IsRegistered(TriggerHandler::kActiveRemoveAdsPack));
}

TEST_F(ShopPackagesTest, TheVipBadgeBesideTheNameFollowsTheStat) {
    // Searched without a sprite name, so that a badge with any image at all would fail the check.
    EXPECT_EQ(Dump().find("Vip: image"), std::string::npos) << "no member yet";
    UserProperty::SetVip(StatValue(1));
    Frames(1);
    EXPECT_NE(Dump().find("    Vip: image \"UI/Main/VipBadge\""), std::string::npos) << Dump();
    Quit();
    Boot();
    EXPECT_NE(Dump().find("    Vip: image \"UI/Main/VipBadge\""), std::string::npos) << "kept across runs";
}

}  // namespace
}  // namespace gatehold
