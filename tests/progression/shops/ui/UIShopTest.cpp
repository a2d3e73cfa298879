// The shop screens as a player uses them: a cell's press through the generic shop, the coin shop
// short of diamonds, the chest shop's order and its dialog, the daily offer across rank changes,
// its countdown and its reroll, and the shop tab's mark.
#include "progression/shops/ui/UIShop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/items/ChestKey.h"
#include "framework/items/UserInventory.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Network.h"
#include "progression/CoinExchangeDialog.h"
#include "progression/chests/ChestInfoDialog.h"
#include "progression/shops/Shop.h"
#include "progression/shops/ui/UIChestShop.h"
#include "progression/shops/ui/UIChestShopItem.h"
#include "progression/shops/ui/UICoinShop.h"
#include "progression/shops/ui/UIDailyOffer.h"
#include "progression/shops/ui/UIDailyShopItem.h"
#include "progression/shops/ui/UIShopTabLabel.h"
#include "tests/progression/shops/ui/ShopScreenFixture.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::AdNetwork;
using platform::RewardedOutcome;
using test::kCash;
using test::kCoin;
using test::kKnightFragment;

class UIShopTest : public test::ShopScreenFixture {
protected:
    static int32_t Fragments() { return UserInventory::Ins()->Find(kKnightFragment)->Amount(); }
    static void Press(UIShopItem& cell) { cell.buyButton->Press(); }
};

// Every press goes through the one-write purchase: what is paid, what arrives, what the offer
// has left, and which events are raised. A refused press raises only the selection.
TEST_F(UIShopTest, APressBuysOnceWhatCanBeBoughtAndOnlySelectsWhatCannot) {
    struct Case {
        const char* what;
        int32_t detailId;
        int presses;
        bool selectable;
        double coinsAfter, cashAfter;
        int32_t fragmentsAdded;
        int32_t quantityAfter;
        int bought;  // onBuyShopItem
        int delivered;  // the delivery's own event
    };
    const std::vector<Case> cases = {
        {"a currency, once", 101, 1, false, 60, 5, 0, 0, 1, 1},
        {"sold out on a selectable cell: the second press only selects", 101, 2, true, 60, 5, 0, 0, 1, 1},
        {"an item for nothing takes nothing", 102, 1, false, 100, 0, 2, 0, 1, 1},
        {"an unlimited chest, twice, 50 coins in each: the quantity stays unlimited", 103, 2, false, 140, 0, 0, -1, 2, 2},
        {"short of the price on a selectable cell", 104, 1, true, 100, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBalance(kCoin, 100);
        SetBalance(kCash, 0);
        const int32_t fragments = Fragments();
        UIShop* shop = Screen<UIShop>("UIShop", test::kMixedShop, "UIShopItem", c.selectable);
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(Offer(*shop), (std::vector<int32_t>{101, 102, 103, 104}));
        int selected = 0, bought = 0, delivered = 0;
        shop->onShopItemSelected.Add([&](UIShopItem&) { ++selected; });
        shop->onBuyShopItem.Add([&](UIShopItem&) { ++bought; });
        shop->onBuyCurrency.Add([&](ShopItem&, Currency& currency) { delivered += currency.Id() == kCash; });
        shop->onBuyItem.Add([&](ShopItem&, Item& item) { delivered += item.DetailId() == kKnightFragment; });
        shop->onBuyChest.Add([&](ShopItem&, const ChestDetail& chest) { delivered += chest.id == test::kOakChest; });
        UIShopItem* cell = CellOf(*shop, c.detailId);
        ASSERT_NE(cell, nullptr);
        for (int i = 0; i < c.presses; ++i) {
            Press(*cell);
            Script("seconds 0.5");
        }
        EXPECT_EQ(selected, c.selectable || c.bought ? c.presses : 0) << "a cell that cannot be pressed raises nothing";
        EXPECT_EQ(bought, c.bought);
        EXPECT_EQ(delivered, c.delivered);
        EXPECT_EQ(Balance(kCoin).Value(), c.coinsAfter);
        EXPECT_EQ(Balance(kCash).Value(), c.cashAfter);
        EXPECT_EQ(Fragments() - fragments, c.fragmentsAdded);
        EXPECT_EQ(Quantity(c.detailId), c.quantityAfter);
        // Sold out: the mark shows and only a selectable cell stays pressable.
        if (c.quantityAfter == 0) {
            EXPECT_TRUE(cell->outStockNode->ActiveSelf());
            EXPECT_EQ(cell->buyButton->interactable, c.selectable);
        }
        if (c.bought) {
            EXPECT_FALSE(UserShop::Ins()->dirty) << "the purchase is written with its delivery";
        }
        platform::Engine::Destroy(&shop->gameObject());
        DialogManager::Ins()->HideAllDialogs();
        Script("seconds 0.5");
        UserShop::Ins()->ActiveShop(test::kMixedShop, true);
    }
}

// Short of diamonds, the coin pack opens the package offer for exactly the diamonds missing and
// buys nothing; with them, the pack is bought and reported.
TEST_F(UIShopTest, TheCoinShopShortOfDiamondsOpensTheOfferForTheMissingAmount) {
    UICoinShop* shop = Screen<UICoinShop>("UICoinShop", test::kCoinShop, "UIShopItem", true);
    ASSERT_NE(shop, nullptr);
    UIShopItem* pack = CellOf(*shop, 301);
    ASSERT_NE(pack, nullptr);
    SetBalance(kCash, 4);
    {
        test::LogRecorder log;
        Press(*pack);
        EXPECT_TRUE(log.Has(platform::LogLevel::Info, "IAPOfferDialog: no package offer to show for 11 missing diamonds"));
    }
    EXPECT_EQ(Balance(kCash).Value(), 4);
    EXPECT_EQ(Balance(kCoin).Value(), 100);

    SetBalance(kCash, 15);
    Press(*pack);
    EXPECT_EQ(Balance(kCash).Value(), 0);
    EXPECT_EQ(Balance(kCoin).Value(), 200);
    EXPECT_EQ(Quantity(301), -1);
}

// Cheapest first by amount, whatever the currency; a press opens "ChestInfo" in buy mode with
// the chest as the player's rank gives it, and takes nothing itself.
TEST_F(UIShopTest, TheChestShopListsCheapestFirstAndOpensTheRanksChestInBuyMode) {
    UIChestShop* shop = Screen<UIChestShop>("UIChestShop", test::kChestShop, "UIChestShopItem", true);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Offer(*shop), (std::vector<int32_t>{202, 203, 201}));
    UIShopItem* oak = CellOf(*shop, 202);
    ASSERT_NE(oak, nullptr);
    SetBalance(kCash, 20);
    Press(*oak);
    Script("seconds 0.5\ndump");
    ASSERT_TRUE(Showing(ChestInfoDialog::kName));
    EXPECT_NE(script.context.dumps.back().find("\"999\""), std::string::npos)
        << "the rank's contents, not the chest's own 50 coins\n" << script.context.dumps.back();
    EXPECT_EQ(Balance(kCash).Value(), 20) << "the dialog takes the price, not the press";
}

// A held key shows in place of the price, with the cell's mark, and keeps the cell pressable.
TEST_F(UIShopTest, AChestCellShowsAHeldKeyInPlaceOfThePrice) {
    UIChestShop* shop = Screen<UIChestShop>("UIChestShop", test::kChestShop, "UIChestShopItem", false);
    ASSERT_NE(shop, nullptr);
    auto* iron = dynamic_cast<UIChestShopItem*>(CellOf(*shop, 201));
    ASSERT_NE(iron, nullptr);
    SetBalance(kCoin, 0);
    EXPECT_FALSE(iron->notify->ActiveSelf());
    EXPECT_FALSE(iron->buyButton->interactable) << "80 coins, none held";
    UserInventory::Ins()->AddKey(test::kIronChest, 2, UnitApplyType::Single);
    EXPECT_TRUE(iron->notify->ActiveSelf());
    EXPECT_EQ(iron->price->priceText->text, "2/1");
    EXPECT_EQ(iron->price->icon->sprite, "Icons/IronKey");
    EXPECT_TRUE(iron->buyButton->interactable);
    UserInventory::Ins()->FindChestKey(test::kIronChest)->SetAmount(0);
    UserInventory::Ins()->Notify({std::to_string(test::kIronChest)});
    EXPECT_FALSE(iron->notify->ActiveSelf());
    EXPECT_EQ(iron->price->priceText->text, "80");
}

// Up a rank the new rank's offer shows and the old one is emptied; back down, the first rank's
// offer, emptied by the switch and not yet due, is drawn again instead of showing nothing.
TEST_F(UIShopTest, TheDailyOfferFollowsTheRankUpDownAndBackAndIsNeverEmptyWhenShown) {
    UIDailyOffer* offer = Screen<UIDailyOffer>("UIDailyOffer", test::kRankOneOffer, "UIDailyShopItem", true);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->dailyOfferShopId, test::kRankOneOffer);
    EXPECT_EQ(Offer(*offer), (std::vector<int32_t>{3101, 3102}));

    struct Step {
        int32_t trophies;
        int32_t shown, emptied;
        std::vector<int32_t> offer;
    };
    for (const Step& step : {Step{150, test::kRankTwoOffer, test::kRankOneOffer, {3201, 3202}},
                             Step{20, test::kRankOneOffer, test::kRankTwoOffer, {3101, 3102}},
                             Step{150, test::kRankTwoOffer, test::kRankOneOffer, {3201, 3202}}}) {
        SCOPED_TRACE(step.trophies);
        SetTrophy(step.trophies);
        offer->gameObject().SetActive(false);
        offer->gameObject().SetActive(true);
        EXPECT_EQ(static_cast<int32_t>(offer->shopId), step.shown);
        EXPECT_EQ(offer->dailyOfferShopId, step.shown);
        EXPECT_EQ(Offer(*offer), step.offer);
        EXPECT_TRUE(UserShop::Ins()->FindByGroup(step.emptied).empty());
    }
}

// A price of 0 is taken for nothing and marked while it waits; a daily item short of coins
// opens the exchange for the coins missing.
TEST_F(UIShopTest, TheDailyOffersFreeItemIsMarkedUntilTakenAndAShortPriceOpensTheExchange) {
    UIDailyOffer* offer = Screen<UIDailyOffer>("UIDailyOffer", test::kRankOneOffer, "UIDailyShopItem", true);
    ASSERT_NE(offer, nullptr);
    auto* free = dynamic_cast<UIDailyShopItem*>(CellOf(*offer, 3101));
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->notify->ActiveSelf());
    Press(*free);
    EXPECT_EQ(Balance(kCoin).Value(), 110);
    EXPECT_FALSE(free->notify->ActiveSelf());
    Press(*free);
    EXPECT_EQ(Balance(kCoin).Value(), 110) << "taken once";

    SetBalance(kCoin, 10);
    Press(*CellOf(*offer, 3102));
    ASSERT_TRUE(Showing(CoinExchangeDialog::kName));
    EXPECT_EQ(Find<CoinExchangeDialog>(CoinExchangeDialog::kName)->valueGet, 30) << "40 asked, 10 held";
    EXPECT_EQ(Quantity(3102), 3);
}

// The countdown shows the time left; a shop due now is drawn anew on the next tick and shows its
// full period again.
TEST_F(UIShopTest, TheCountdownOfADueShopRebuildsItOnTheNextTick) {
    UIDailyOffer* offer = Screen<UIDailyOffer>("UIDailyOffer", test::kRankOneOffer, "UIDailyShopItem", true);
    ASSERT_NE(offer, nullptr);
    Press(*CellOf(*offer, 3101));
    ASSERT_EQ(Quantity(3101), 0);
    EXPECT_EQ(offer->refreshTimeText->text, "01:00:00");
    clock_->AdvanceSeconds(59 * 60 + 30);
    Script("seconds 1.1");
    EXPECT_EQ(offer->refreshTimeText->text, "00:30");
    EXPECT_EQ(Quantity(3101), 0);
    clock_->AdvanceSeconds(31);
    Script("seconds 1.1");
    EXPECT_EQ(Quantity(3101), 1) << "the new offer";
    EXPECT_EQ(offer->refreshTimeText->text, "01:00:00") << "the new full period";
}

// The reroll draws a new offer only once the rewarded ad has paid.
TEST_F(UIShopTest, TheRerollDrawsANewOfferOnlyAfterAPaidAd) {
    UIDailyOffer* offer = Screen<UIDailyOffer>("UIDailyOffer", test::kRankOneOffer, "UIDailyShopItem", true);
    ASSERT_NE(offer, nullptr);
    Press(*CellOf(*offer, 3101));
    ASSERT_EQ(Quantity(3101), 0);
    struct Case {
        const char* what;
        RewardedOutcome outcome;
        bool online;
        int32_t freeLeft;
    };
    for (const Case& c : {Case{"closed early", RewardedOutcome::Closed, true, 0},
                          Case{"failed to show", RewardedOutcome::ShowFail, true, 0},
                          Case{"offline", RewardedOutcome::Rewarded, false, 0},
                          Case{"watched to its end", RewardedOutcome::Rewarded, true, 1}}) {
        SCOPED_TRACE(c.what);
        AdNetwork::SetRewardedOutcome(c.outcome);
        platform::Network::SetReachable(c.online);
        offer->RefreshShop();
        Script("seconds 1");
        EXPECT_EQ(Quantity(3101), c.freeLeft);
        EXPECT_EQ(Offer(*offer), (std::vector<int32_t>{3101, 3102}));
    }
}

// The tab's mark: a free item of the daily offer of the rank now, or a key of a chest the chest
// shop sells.
TEST_F(UIShopTest, TheTabMarksAFreeItemOfTheCurrentRankAndAHeldKey) {
    UIChestShop* chests = Screen<UIChestShop>("UIChestShop", test::kChestShop, "UIChestShopItem", true);
    ASSERT_NE(chests, nullptr);
    platform::GameObject* mark = platform::GameObject::Create("Mark");
    auto* tab = platform::GameObject::Create("Tab")->AddComponent<UIShopTabLabel>([&](UIShopTabLabel& t) {
        t.chestShop = chests;
        t.dailyOfferShopId = test::kRankOneOffer;
        t.notify = mark;
    });
    Frame();
    EXPECT_TRUE(tab->HaveFree());
    EXPECT_FALSE(tab->HaveKey());
    EXPECT_TRUE(mark->ActiveSelf());

    // Up a rank: the second rank's offer is read, once built.
    SetTrophy(150);
    UserShop::Ins()->ActiveShop(test::kRankTwoOffer, true);
    ASSERT_EQ(UserShop::Buy(3201), ShopPurchase::Done);
    EXPECT_FALSE(tab->HaveFree()) << "the first rank's free item no longer counts";
    EXPECT_FALSE(mark->ActiveSelf());

    UserInventory::Ins()->AddKey(test::kWardenCache, 1, UnitApplyType::Single);
    EXPECT_TRUE(tab->HaveKey());
    EXPECT_TRUE(mark->ActiveSelf());
}

}  // namespace
}  // namespace gatehold
