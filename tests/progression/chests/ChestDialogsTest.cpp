// The chest dialogs driven as a player would: "ChestInfo" in its three modes, the opening
// "OpenChestAnim" and the contents "ChestReward" with its buy-again offer.
#include "progression/chests/ChestInfoDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/data/BasicUserData.h"
#include "framework/data/LocalData.h"
#include "framework/items/ChestKey.h"
#include "framework/items/UserCurrency.h"
#include "presentation/widgets/UIGreyEffect.h"
#include "progression/CoinExchangeDialog.h"
#include "progression/CurrencyFacade.h"
#include "progression/chests/ChestRewardDialog.h"
#include "progression/chests/OpenChestAnimDialog.h"
#include "progression/rewards/RewardInfoDialog.h"
#include "tests/progression/rewards/RewardDialogFixture.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::LogLevel;
using test::kArcherFragment;
using test::kIronChest;
using test::kKnightFragment;
using test::kOakChest;
using test::kWardenCache;

class ChestDialogsTest : public test::RewardDialogFixture {
protected:
    void SetUp() override {
        RewardDialogFixture::SetUp();
        DialogManager::Ins()->onDialogWillShow.Add([this](Dialog* dialog) {
            if (dialog && dialog->name == OpenChestAnimDialog::kName) ++openings;
        });
    }

    static ChestInfoDialog* Info() { return Find<ChestInfoDialog>(ChestInfoDialog::kName); }
    static ChestRewardDialog* Reward() { return Find<ChestRewardDialog>(ChestRewardDialog::kName); }
    static OpenChestAnimDialog* Opening() { return Find<OpenChestAnimDialog>(OpenChestAnimDialog::kName); }
    static Currency& Balance(int32_t id) { return *UserCurrency::Ins()->Get(id); }
    static void SetBalance(int32_t id, double value) { Balance(id).SetValue(value, true); }
    // -1: no key record; 0 or more: a record with that many keys.
    static void SetKeys(int32_t chestId, int32_t keys) {
        if (keys < 0) return;
        UserInventory::Ins()->AddKey(chestId, 0, UnitApplyType::Single).SetAmount(keys);
    }
    // The shown item cells' names, in order.
    static std::vector<std::string> ShownCellNames() {
        std::vector<std::string> names;
        for (UIReward* cell : Info()->ItemCells())
            if (cell->gameObject().ActiveSelf()) names.push_back(cell->nameText->text);
        return names;
    }

    int openings = 0;
};

TEST_F(ChestDialogsTest, TheShippedLayoutsAreWiredByTheirPaths) {
    test::LogRecorder log;
    for (LayoutParts* dialog : std::vector<LayoutParts*>{Info(), Reward(), Opening()}) {
        ASSERT_NE(dialog, nullptr);
        std::vector<std::string> missing;
        dialog->MissingParts(missing);
        EXPECT_TRUE(missing.empty()) << missing.front();
    }
    EXPECT_FALSE(log.Has(LogLevel::Error, ""));
}

// Buy mode: the price shown, whether the button takes a press, and what a press spends and
// opens. Keys go before currency; a record at 0 keys is no key; short of card points nothing
// opens, since they are not sold.
TEST_F(ChestDialogsTest, BuyModeSpendsAKeyFirstElseThePriceAndOffersOnlyWhatCanBeBought) {
    struct Case {
        const char* what;
        int32_t currency;
        double balance;
        int64_t priceValue;
        int32_t keys;
        const char* buyText;
        const char* priceText;
        const char* priceIcon;
        bool pressable;
        // After the press:
        double balanceAfter;
        int32_t keysAfter;
        bool opened;
        const char* otherDialog;  // the exchange, when it opens
        const char* logged;       // the package offer's line, when one is asked for
    };
    // The cases without a key come first: a key record, once made, stays.
    const std::vector<Case> cases = {
        {"short of coins: the exchange for the 50 missing", test::kCoin, 30, 80, -1, "Buy", "80", "Icons/Coin", true, 30, -1,
         false, "CoinExchange", nullptr},
        {"short of diamonds: the package offer for the 10 missing", test::kCash, 0, 10, -1, "Buy", "10", "Icons/Cash", true, 0, -1,
         false, nullptr, "IAPOfferDialog: no package offer to show for 10 missing diamonds"},
        {"card points 12 of 20: red, not pressable, nothing opens", test::kCardBox, 12, 20, -1, "Open",
         "<color=red>12</color>/20", "Icons/CardBox", false, 12, -1, false, nullptr, nullptr},
        {"card points 20 of 20: the points pay", test::kCardBox, 20, 20, -1, "Open", "<color=white>20</color>/20",
         "Icons/CardBox", true, 0, -1, true, nullptr, nullptr},
        {"2 keys and enough coins: one key goes, no coin", test::kCoin, 100, 80, 2, "Open", "2/1", "Icons/WardenKey", true, 100,
         1, true, nullptr, nullptr},
        {"a key record at 0 is no key: the coins pay", test::kCoin, 100, 80, 0, "Buy", "80", "Icons/Coin", true, 20, 0, true,
         nullptr, nullptr},
        {"card points 12 of 20 and a key: the key opens it", test::kCardBox, 12, 20, 1, "Open", "1/1", "Icons/WardenKey", true,
         12, 0, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogManager::Ins()->HideAllDialogs();
        SetBalance(c.currency, c.balance);
        SetKeys(kWardenCache, c.keys);
        const int64_t fragments = AmountOf(kKnightFragment);
        openings = 0;
        test::LogRecorder log;

        ChestInfoDialog* dialog = ChestInfoDialog::ShowAsBuy(Chest(kWardenCache), Balance(c.currency), c.priceValue);
        ASSERT_NE(dialog, nullptr);
        Script("seconds 0.5");
        EXPECT_EQ(dialog->buyText->text, c.buyText);
        EXPECT_EQ(dialog->price->priceText->text, c.priceText);
        EXPECT_EQ(dialog->price->icon->sprite, c.priceIcon);
        EXPECT_EQ(dialog->buyButton->interactable, c.pressable);
        EXPECT_EQ(dialog->buyButton->GetComponent<UIGreyEffect>()->IsOn(), !c.pressable) << "greyed exactly when not pressable";
        EXPECT_FALSE(dialog->okButton->gameObject().ActiveSelf());
        EXPECT_FALSE(dialog->openButton->gameObject().ActiveSelf());

        Script("tap ChestInfo/Panel/Buy\nseconds 2");
        EXPECT_EQ(Balance(c.currency).Value(), c.balanceAfter);
        EXPECT_EQ(KeysOf(kWardenCache), c.keysAfter);
        EXPECT_EQ(AmountOf(kKnightFragment), fragments + (c.opened ? 1 : 0)) << "the chest's one fragment";
        EXPECT_EQ(openings, c.opened ? 1 : 0);
        EXPECT_EQ(Showing(ChestRewardDialog::kName), c.opened);
        EXPECT_EQ(Showing(CoinExchangeDialog::kName), c.otherDialog != nullptr);
        if (c.otherDialog) {
            EXPECT_EQ(Find<CoinExchangeDialog>(CoinExchangeDialog::kName)->valueGet, 50);
        }
        EXPECT_EQ(log.Has(LogLevel::Info, c.logged ? c.logged : "IAPOfferDialog"), c.logged != nullptr);
        EXPECT_EQ(dialog->IsShown(), !c.pressable) << "a press closes the dialog; short of points nothing happens";
    }
}

// The spend, the contents and what the opening counts reach the disk in one write: nothing is
// written between the price being taken and the contents being granted.
TEST_F(ChestDialogsTest, APurchaseIsWrittenInOneGoWithTheOpening) {
    SetBalance(test::kCoin, 100);
    ChestInfoDialog* dialog = ChestInfoDialog::ShowAsBuy(Chest(kWardenCache), Balance(test::kCoin), 80);
    ASSERT_NE(dialog, nullptr);
    // A player always has the basic block (the purchase report reads its match count); made
    // here it would be a write of its own before the purchase.
    ASSERT_NE(BasicUserData::Ins(), nullptr);
    const int before = LocalData::Problems().writes;
    std::optional<int> duringGrant;
    auto receiver = RewardHandler::onChestOpened;
    RewardHandler::onChestOpened = [&](const ChestDetail& chest, RewardResults& results, RewardHandler::CompletedCallback done) {
        duringGrant = LocalData::Problems().writes;
        receiver(chest, results, std::move(done));
    };
    ASSERT_TRUE(dialog->DoBuyChest());
    ASSERT_TRUE(duringGrant.has_value());
    EXPECT_EQ(*duringGrant, before) << "the spend waited for the grant";
    EXPECT_GT(LocalData::Problems().writes, before);

    Restart();
    EXPECT_EQ(Balance(test::kCoin).Value(), 20);
    EXPECT_EQ(AmountOf(kKnightFragment), 1);
}

// Item cells: one per row, the layout's first cell copied when there are more rows, the rest
// hidden; the currency cell shows the first currency row or hides; an info button only for a
// random table of exactly one entry.
TEST_F(ChestDialogsTest, TheCellsFollowTheChestsRows) {
    struct Case {
        const char* what;
        int32_t chest;
        size_t cells;
        std::vector<std::string> shown;
        std::vector<bool> info;
        const char* currency;  // the currency cell's amount, or none when hidden
    };
    const std::vector<Case> cases = {
        {"3 rows and 1 cell: two copies; 2 currency rows: the first", kIronChest, 3,
         {"Archer Pick", "Any Fragment", "Knight Fragment"}, {true, false, false}, "10"},
        {"1 row and 3 cells: the other 2 hidden; no currency row: no cell", kWardenCache, 3, {"Knight Fragment"}, {false},
         nullptr},
        {"1 row and 1 currency row", kOakChest, 3, {"Archer Fragment"}, {false}, "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChestInfoDialog* dialog = ChestInfoDialog::ShowAsInfo(Chest(c.chest));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->nameText->text, Chest(c.chest).displayName);
        EXPECT_EQ(dialog->chestIcon->sprite, Chest(c.chest).icon.path);
        EXPECT_EQ(dialog->ItemCells().size(), c.cells);
        EXPECT_EQ(ShownCellNames(), c.shown);
        for (size_t j = 0; j < c.info.size(); ++j)
            EXPECT_EQ(dialog->ItemCells()[j]->infoButton->gameObject().ActiveSelf(), c.info[j]) << j;
        EXPECT_EQ(dialog->currencyReward->gameObject().ActiveSelf(), c.currency != nullptr);
        if (c.currency) {
            EXPECT_EQ(dialog->currencyReward->amountText->text, c.currency);
        }
        EXPECT_TRUE(dialog->okButton->gameObject().ActiveSelf());
        EXPECT_FALSE(dialog->buyButton->gameObject().ActiveSelf());
        EXPECT_FALSE(dialog->openButton->gameObject().ActiveSelf());
        dialog->Hide(true);
    }
}

// The info button previews the table's one entry by the cell; a tap on the preview hides it.
// A table without entries has nothing to preview.
TEST_F(ChestDialogsTest, TheInfoButtonPreviewsTheTablesEntryAndATapHidesIt) {
    ASSERT_NE(ChestInfoDialog::ShowAsInfo(Chest(kIronChest)), nullptr);
    Script("seconds 0.5\ntap ChestInfo/Panel/Items/Cell/Info");
    UIItemRewardDetail* preview = Info()->rewardInfo.Get();
    ASSERT_TRUE(preview->gameObject().ActiveSelf());
    EXPECT_EQ(preview->icon->sprite, "Icons/ArcherFragment");
    EXPECT_EQ(preview->nameText->text, "Archer Fragment");
    const platform::Vector3 at = Info()->ItemCells()[0]->infoButton->gameObject().transform.Position();
    EXPECT_NEAR(preview->gameObject().transform.Position().x, at.x, 0.01);
    EXPECT_NEAR(preview->gameObject().transform.Position().y, at.y, 0.01);
    Script("tap ChestInfo/Panel/Preview");
    EXPECT_FALSE(preview->gameObject().ActiveSelf());
    EXPECT_TRUE(Info()->IsShown()) << "a tap on the preview is inside the panel";

    EXPECT_FALSE(preview->Show(ItemReward(ItemRewardType::Random, test::kEmptyTable, Range::By(1, 1))));
    EXPECT_FALSE(preview->Show(ItemReward(ItemRewardType::Random, 999, Range::By(1, 1))));
    EXPECT_FALSE(preview->gameObject().ActiveSelf());
}

// Open mode opens the chest once per showing, with one opening, then its contents.
TEST_F(ChestDialogsTest, OpenModeOpensTheChestOnceWithOneOpening) {
    ChestInfoDialog* dialog = ChestInfoDialog::ShowAsOpen(Chest(kOakChest));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->openButton->gameObject().ActiveSelf());
    EXPECT_FALSE(dialog->okButton->gameObject().ActiveSelf());
    EXPECT_FALSE(dialog->buyButton->gameObject().ActiveSelf());
    const double coins = Balance(test::kCoin).Value();

    Script("seconds 0.5\ntap ChestInfo/Panel/Open");
    EXPECT_FALSE(dialog->openButton->gameObject().ActiveSelf());
    EXPECT_FALSE(dialog->IsShown());
    dialog->OnOpenClick();  // a second press of the same showing
    Script("seconds 2");
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(AmountOf(kArcherFragment), 2);
    EXPECT_EQ(Balance(test::kCoin).Value(), coins + 50);
    EXPECT_EQ(Showing(), std::vector<std::string>{ChestRewardDialog::kName});
    EXPECT_FALSE(Reward()->ContinueBuyArmed()) << "a free opening offers no purchase";

    // A new showing may open it again.
    ChestInfoDialog::ShowAsOpen(Chest(kOakChest));
    EXPECT_TRUE(dialog->openButton->gameObject().ActiveSelf());
}

// The opening shows the chest's own pictures, or the defaults, opens and closes itself; a tap
// ends it at once.
TEST_F(ChestDialogsTest, TheOpeningShowsTheChestsPicturesAndEndsByItselfOrByATap) {
    struct Case {
        const char* what;
        int32_t chest;
        const char* closed;
        const char* open;
        bool tap;
    };
    const Case cases[] = {
        {"a chest with pictures", kOakChest, "UI/Chests/OakClosed", "UI/Chests/OakOpen", false},
        {"no picture row: the defaults", kWardenCache, "UI/Chests/DefaultClosed", "UI/Chests/DefaultOpen", false},
        {"a tap ends it", kIronChest, "UI/Chests/IronClosed", "UI/Chests/IronOpen", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int closed = 0;
        OpenChestAnimDialog* opening = OpenChestAnimDialog::Show(Chest(c.chest));
        ASSERT_NE(opening, nullptr);
        opening->onClosed = [&closed] { ++closed; };
        EXPECT_EQ(opening->chestClose->sprite, c.closed);
        EXPECT_EQ(opening->chestOpen->sprite, c.open);
        EXPECT_TRUE(opening->chestClose->gameObject().ActiveSelf());
        EXPECT_FALSE(opening->chestOpen->gameObject().ActiveSelf());
        if (c.tap) {
            Script("seconds 0.25\ntap OpenChestAnim/Open");
            EXPECT_EQ(closed, 1);
        } else {
            Script("seconds 1");
            EXPECT_FALSE(opening->chestClose->gameObject().ActiveSelf());
            EXPECT_TRUE(opening->chestOpen->gameObject().ActiveSelf());
            EXPECT_EQ(closed, 0);
            Script("seconds 0.6");
            EXPECT_EQ(closed, 1);
        }
        EXPECT_FALSE(opening->IsShown());
        Script("seconds 2");
        EXPECT_EQ(closed, 1) << "the timed end of a finished opening does nothing";
        opening->onClosed = nullptr;
    }
}

// The contents: the first currency in its own cell, everything else in the list, kept from the
// moment of the opening even when another grant comes during the animation.
TEST_F(ChestDialogsTest, TheRewardDialogShowsTheOpeningsRowsAfterTheAnimation) {
    SetBalance(test::kCash, 50);
    ChestInfoDialog::ShowAsBuy(Chest(kIronChest), Balance(test::kCash), 20);
    Script("seconds 0.5\ntap ChestInfo/Panel/Buy\nseconds 0.5");
    ASSERT_TRUE(Showing(OpenChestAnimDialog::kName));
    RewardDetail other;
    other.currencies.emplace_back(test::kCoin, Range::By(7, 7));
    RewardHandler::Apply(other, 1);  // refills the handler's list meanwhile
    Script("seconds 1.5");

    ChestRewardDialog* reward = Reward();
    ASSERT_TRUE(reward->IsShown());
    ASSERT_EQ(reward->Results().rewards.size(), 5u);
    EXPECT_TRUE(reward->coinReward->gameObject().ActiveSelf());
    EXPECT_EQ(reward->coinReward->nameText->text, "Coin");
    EXPECT_EQ(reward->coinReward->amountText->text, "x10");
    std::vector<std::string> listed;
    for (auto& cell : reward->listContainer.uiList)
        if (cell && cell->gameObject().ActiveSelf()) listed.push_back(cell->Result()->Name());
    ASSERT_EQ(listed.size(), 3u) << "no currency in the list";
    EXPECT_EQ(listed[0], "Archer Fragment");
    EXPECT_EQ(listed[2], "Knight Fragment");

    // A chest without currency rows hides the coin cell.
    RewardResults fragmentsOnly;
    fragmentsOnly.Add(std::make_shared<ItemRewardResult>(Owned(kKnightFragment), 1));
    ChestRewardDialog::ShowReward(fragmentsOnly);
    EXPECT_FALSE(reward->coinReward->gameObject().ActiveSelf());
}

// Buying again from the contents: the same chest at the same price, a key first; short of coins
// the exchange opens; card points that no longer cover the price offer nothing.
TEST_F(ChestDialogsTest, BuyAgainTakesTheSamePriceOrOffersNothingForCardPointsShort) {
    SetBalance(test::kCoin, 200);
    SetKeys(kWardenCache, 1);
    ChestInfoDialog::ShowAsBuy(Chest(kWardenCache), Balance(test::kCoin), 80);
    Script("seconds 0.5\ntap ChestInfo/Panel/Buy\nseconds 2");
    EXPECT_EQ(KeysOf(kWardenCache), 0) << "the key went first";
    ChestRewardDialog* reward = Reward();
    ASSERT_TRUE(reward->IsShown());
    ASSERT_TRUE(reward->ContinueBuyArmed());
    EXPECT_EQ(reward->price->priceText->text, "80");

    Script("tap ChestReward/Panel/BuyAgain\nseconds 2");
    EXPECT_EQ(Balance(test::kCoin).Value(), 120);
    EXPECT_EQ(AmountOf(kKnightFragment), 2);
    Script("tap ChestReward/Panel/BuyAgain\nseconds 2");
    EXPECT_EQ(Balance(test::kCoin).Value(), 40);
    EXPECT_EQ(AmountOf(kKnightFragment), 3);
    EXPECT_EQ(reward->price->priceText->color, platform::Color::Red()) << "40 does not cover 80";
    Script("tap ChestReward/Panel/BuyAgain");
    EXPECT_EQ(Balance(test::kCoin).Value(), 40);
    EXPECT_TRUE(Showing(CoinExchangeDialog::kName));
    EXPECT_EQ(Find<CoinExchangeDialog>(CoinExchangeDialog::kName)->valueGet, 40);

    // 20 of 20 card points: after the opening they are gone, so no second purchase is offered.
    DialogManager::Ins()->HideAllDialogs();
    SetBalance(test::kCardBox, 20);
    ChestInfoDialog::ShowAsBuy(Chest(kWardenCache), Balance(test::kCardBox), 20);
    Script("seconds 0.5\ntap ChestInfo/Panel/Buy\nseconds 2");
    EXPECT_EQ(Balance(test::kCardBox).Value(), 0);
    ASSERT_TRUE(reward->IsShown());
    EXPECT_FALSE(reward->ContinueBuyArmed());
    EXPECT_FALSE(reward->buyButton->gameObject().ActiveSelf());
}

TEST_F(ChestDialogsTest, TheDumpShowsTheChestAndItsPrice) {
    SetBalance(test::kCardBox, 12);
    ChestInfoDialog::ShowAsBuy(Chest(kOakChest), Balance(test::kCardBox), 20);
    const std::string dump = DumpAfter(0.5);
    EXPECT_NE(dump.find("dialog ChestInfo (ChestInfoDialog)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Name: text \"Oak Chest\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("Label: text \"Open\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("Amount: text \"<color=red>12</color>/20\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("button not interactable"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("TXT_"), std::string::npos) << dump;
}

}  // namespace
}  // namespace gatehold
