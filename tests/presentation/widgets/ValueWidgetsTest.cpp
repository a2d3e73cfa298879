/*
 * Checks the widgets that show a player's values: prices, balances, level and stage, inventory
 * items, and progress bars. The displays that follow data subscribe to a scope of a store's
 * provider when enabled and unsubscribe when disabled or destroyed, so a change missed in between
 * shows at the next enabling. Prices and bars follow nothing by themselves; their owner calls
 * them. The expected numbers rest on the start state of the fixture: 100 Coin, no Cash, one Knight
 * and no Archer. One test builds the widgets from a JSON layout instead of in code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/data/BasicUserData.h"
#include "framework/items/Currency.h"
#include "app/GameTypes.h"
#include "framework/items/Item.h"
#include "framework/rewards/PriceConfig.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "platform/Localization.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "presentation/widgets/UICurrency.h"
#include "presentation/widgets/UIInventory.h"
#include "presentation/widgets/UIInventoryItem.h"
#include "presentation/widgets/UIPrice.h"
#include "presentation/widgets/UIProgress.h"
#include "presentation/widgets/UIProgressBar.h"
#include "presentation/widgets/UIUserLevel.h"
#include "presentation/widgets/UIUserStage.h"
#include "tests/support/Capture.h"
#include "tests/presentation/WidgetFixture.h"
#include "tests/support/ShippedTexts.h"

namespace gatehold {
namespace {

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Image;
using platform::Text;
using test::kArcher;
using test::kCash;
using test::kCoin;
using test::kKnight;

class ValueWidgetsTest : public test::WidgetFixture {
protected:
    // Leaves the currency unset, so a test names one either through SetPrice or through currencyId
    // before SetPriceValue.
    UIPrice* MakePrice() {
        GameObject* root = GameObject::Create("Price");
        Image* icon = Picture("Icon", root);
        Text* text = Label("Text", root);
        return root->AddComponent<UIPrice>([&](UIPrice& p) {
            p.icon = icon;
            p.priceText = text;
        });
    }
    // A currency display of Coin on a node that is still inactive, so the test decides when it
    // is first enabled.
    UICurrency* MakeCoinDisplay() {
        GameObject* root = GameObject::Create("Coin");
        root->SetActive(false);
        Image* icon = Picture("Icon", root);
        Text* text = Label("Value", root);
        return root->AddComponent<UICurrency>([&](UICurrency& c) {
            c.currencyId = kCoin;
            c.icon = icon;
            c.valueText = text;
        });
    }
    static Currency& Coin() { return *UserCurrency::Ins()->Get(kCoin); }
    static std::string TextOf(const platform::ObjectRef<Text>& text) { return text->GetText(); }
};

// --- UIPrice

struct PriceCase {
    const char* what;
    int64_t price;
    std::string text;
    // Stands for the white text as well as for UserCanPay, since the colour tells whether the
    // balance covers the price; false expects red.
    bool white;
    bool iconShown;
};

TEST_F(ValueWidgetsTest, APriceIsFreeAtZeroWhiteWhileTheBalanceCoversItAndRedAboveIt) {
    // With these texts a free price reads "Free"; without them its key shows, which the next test
    // checks.
    test::UseShippedTexts();
    // The balance is 100, so 100 and 101 lie on either side of the limit: a price equal to the
    // balance can still be paid.
    const PriceCase cases[] = {
        {"free", 0, "Free", true, false},
        {"below the balance", 40, "40", true, true},
        {"the whole balance", 100, "100", true, true},
        {"above the balance", 101, "101", false, true},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.what);
        UIPrice* price = MakePrice();
        PriceConfig config;
        config.currencyId = kCoin;
        config.value = c.price;
        price->SetPrice(config);
        EXPECT_EQ(TextOf(price->priceText), c.text);
        EXPECT_EQ(price->priceText->color == Color::White(), c.white);
        EXPECT_EQ(price->priceText->color == Color::Red(), !c.white);
        EXPECT_EQ(price->UserCanPay(), c.white);
        EXPECT_EQ(Shown(price->icon.Get()), c.iconShown);
        // Set for the free price too, where the icon is hidden: the currency is taken over
        // whatever the price is.
        EXPECT_EQ(price->icon->sprite, "UI/Icons/Coin");
        EXPECT_EQ(price->currencyId.id, kCoin);
    }
}

TEST_F(ValueWidgetsTest, AFreePriceShowsTheKeyWhenNoTextIsLoaded) {
    UIPrice* price = MakePrice();
    price->currencyId = kCoin;
    price->SetPriceValue(0);
    EXPECT_EQ(TextOf(price->priceText), "TXT_FREE");
}

TEST_F(ValueWidgetsTest, SetPriceValueBindsAPriceInTheWidgetsCurrencyAndChangesOnlyTheWidgetsCopy) {
    UIPrice* price = MakePrice();
    price->currencyId = kCash;
    // No price has been bound yet, so the widget has to make one from its own currencyId.
    price->SetPriceValue(5);
    ASSERT_TRUE(price->Price());
    EXPECT_EQ(price->Price()->currencyId, kCash);
    EXPECT_EQ(TextOf(price->priceText), "5");
    EXPECT_EQ(price->priceText->color, Color::Red()) << "Cash starts at 0";

    PriceConfig authored;
    authored.currencyId = kCoin;
    authored.value = 500;
    price->SetPrice(authored);
    // Works on the widget's copy. Had SetPrice kept a pointer to the caller's record,
    // authored.value would turn to 20 here.
    price->SetPriceValue(20);
    EXPECT_EQ(price->Price()->value, 20);
    EXPECT_EQ(authored.value, 500) << "the caller's record is left alone";
    EXPECT_EQ(price->priceText->color, Color::White());

    // Owners refresh it when balances change.
    Coin().AddValue(-90, true, UnitApplyType::Single);
    // 10 Coin are left, too few for the price of 20, but the colour is worked out again only when
    // the owner calls UpdateUI.
    EXPECT_EQ(price->priceText->color, Color::White()) << "it does not follow the balance";
    price->UpdateUI();
    EXPECT_EQ(price->priceText->color, Color::Red());
}

TEST_F(ValueWidgetsTest, APriceWithoutACurrencyOfThePlayerIsLeftAsItWas) {
    UIPrice* price = MakePrice();
    price->priceText->SetText("as laid out");
    price->UpdateUI();
    PriceConfig unknown;
    unknown.currencyId = 99;
    // Zero on purpose: a widget that looked for a free price before looking for the currency would
    // write the free text here and let the user pay.
    unknown.value = 0;
    price->SetPrice(unknown);
    EXPECT_EQ(TextOf(price->priceText), "as laid out");
    EXPECT_FALSE(price->UserCanPay());
}

// --- UIProgressBar

struct BarCase {
    // The percent as handed to SetPercent, in parts of one; it may lie outside 0 to 1.
    float p;
    float fill;
    float inverseFill;
    std::string text;
};

TEST_F(ValueWidgetsTest, SetPercentAtOnceClampsTheFillButWritesTheValueAsGiven) {
    // The fill is clamped to 0..1 while the text keeps the given value, so 1.5 fills the bar and
    // reads "150%". Halves round away from zero: 12.5 gives 13 and -12.5 gives -13, while -0.1
    // reads "0%" without a sign. An inverse bar draws the rest, 0.75 for 0.25, but at 0 and below
    // it stays at 0 and does not become full.
    const BarCase cases[] = {
        {-0.2f, 0, 0, "-20%"}, {0, 0, 0, "0%"}, {0.25f, 0.25f, 0.75f, "25%"},
        {1, 1, 0, "100%"},     {1.5f, 1, 0, "150%"}, {0.125f, 0.125f, 0.875f, "13%"},
        {-0.001f, 0, 0, "0%"}, {-0.125f, 0, 0, "-13%"},
    };
    for (bool inverse : {false, true}) {
        for (const BarCase& c : cases) {
            SCOPED_TRACE(std::to_string(c.p) + (inverse ? " inverse" : ""));
            UIProgressBar* bar = ProgressBar("Bar", nullptr, inverse);
            bar->SetPercent(c.p);
            EXPECT_FLOAT_EQ(bar->image->FillAmount(), inverse ? c.inverseFill : c.fill);
            EXPECT_EQ(TextOf(bar->progressText), c.text);
            // percent keeps the clamped value before the inverse rule, so it is the same in both
            // passes of the outer loop.
            EXPECT_FLOAT_EQ(bar->percent, c.p < 0 ? 0 : (c.p > 1 ? 1 : c.p));
        }
    }
}

TEST_F(ValueWidgetsTest, APercentThatIsNotANumberShowsAnEmptyBar) {
    UIProgressBar* bar = ProgressBar("Bar");
    // Not a number counts as 0, in the fill as in the text. Infinity counts as 1 and reads "100%",
    // unlike a finite value above 1, which is written as given.
    bar->SetPercent(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bar->image->FillAmount(), 0);
    EXPECT_EQ(TextOf(bar->progressText), "0%");
    bar->SetPercent(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(bar->image->FillAmount(), 1);
    EXPECT_EQ(TextOf(bar->progressText), "100%");
}

TEST_F(ValueWidgetsTest, TheTweenedSetPercentMovesFillAndTextFromTheOldPercentAndThenCallsBack) {
    UIProgressBar* bar = ProgressBar("Bar", nullptr, true);
    // On an inverse bar this draws 1 - 0.2 = 0.8, the fill that has to stand until the delay is
    // over.
    bar->SetPercent(0.2f);
    int called = 0;
    // Target 0.6, half a second long, after a delay of a quarter second. The tween runs from the
    // old percent, 0.2, and not from the drawn fill of 0.8.
    bar->SetPercent(0.6f, 0.5f, 0.25f, [&] { ++called; });
    EXPECT_FLOAT_EQ(bar->percent, 0.6f) << "the target is remembered at once";
    EXPECT_FLOAT_EQ(bar->image->FillAmount(), 0.8f) << "nothing moves before the tween starts";

    Engine::Step(0.25);  // the delay
    Engine::Step(0.25);  // half the tween
    const float midway = bar->image->FillAmount();
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.6f);
    // The text must come from the same tweened value as the fill, so the two never disagree while
    // the bar moves.
    EXPECT_EQ(TextOf(bar->progressText), UIProgressBar::PercentText(midway));
    EXPECT_EQ(called, 0);

    // 1.5 s for the remaining quarter second; the surplus shows that the callback runs once and
    // not on every frame after the end.
    Engine::StepFrames(30, 0.05);
    EXPECT_FLOAT_EQ(bar->image->FillAmount(), 0.6f) << "the tweened value, without the inverse rule";
    EXPECT_EQ(TextOf(bar->progressText), "60%");
    EXPECT_EQ(called, 1);
}

TEST_F(ValueWidgetsTest, ASecondTweenDoesNotStopTheFirstAndADestroyedBarIsNotTouched) {
    UIProgressBar* bar = ProgressBar("Bar");
    bar->SetPercent(0);
    int first = 0;
    int second = 0;
    // Both tweens start together and last 1 s and 2 s. The 1.5 s stepped below lie between the two
    // ends, so the first has called back and the second is still running.
    bar->SetPercent(1, 1, 0, [&] { ++first; });
    bar->SetPercent(0.5f, 2, 0, [&] { ++second; });
    Engine::StepFrames(30, 0.05);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Taken while the bar is alive; the Ref turns empty once the image is destroyed along with its
    // node.
    platform::Ref<Image> fill = bar->image.AsRef();
    Engine::Destroy(&bar->gameObject());
    Frame();
    EXPECT_FALSE(fill) << "the bar's own parts went with it";
    // Three more seconds, well past the end of the second tween, so a callback that outlived the
    // bar would have run by now.
    Engine::StepFrames(60, 0.05);
    EXPECT_EQ(second, 0) << "a tween of a destroyed bar ends with it";
}

// --- UIProgress

TEST_F(ValueWidgetsTest, SetProgressWritesTheCountsAndTweensTheBarToTheirRatio) {
    struct Case {
        int32_t progress, require;
        std::string text;
        float fill;
        std::string percent;
    };
    // A requirement of 0 gives no ratio: 0 of 0 counts as empty and 4 of 0 as full. 12 of 10 is
    // limited before it reaches the bar, which is why the percent reads "100%" although the counts
    // stay "12 / 10".
    const Case cases[] = {
        {3, 10, "3 / 10", 0.3f, "30%"},
        {12, 10, "12 / 10", 1, "100%"},
        {0, 0, "0 / 0", 0, "0%"},
        {4, 0, "4 / 0", 1, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UIProgressBar* bar = ProgressBar("Bar");
        bar->SetPercent(0);
        Text* text = Label("Counts");
        UIProgress* progress = GameObject::Create("Progress")->AddComponent<UIProgress>([&](UIProgress& p) {
            p.progressText = text;
            p.progressBar = bar;
        });
        progress->SetProgress(c.progress, c.require, 0.5f);
        EXPECT_EQ(text->GetText(), c.text);
        Engine::Step(1.0 / 60);  // the tween starts
        Engine::Step(0.25);
        // The small margin is for the case that ends at 0, where the fill equals its target all
        // along and a plain less-than would fail.
        EXPECT_LT(bar->image->FillAmount(), c.fill + 1e-6f);
        // 0.25 + 0.3 = 0.55 s, just over the length of 0.5 s, so the tween has reached its end.
        Engine::Step(0.3);
        EXPECT_FLOAT_EQ(bar->image->FillAmount(), c.fill);
        EXPECT_EQ(TextOf(bar->progressText), c.percent) << "never NaN%";
    }
}

// --- UICurrency

TEST_F(ValueWidgetsTest, ACurrencyDisplayFollowsItsBalanceOnlyWhileEnabled) {
    UICurrency* display = MakeCoinDisplay();
    EXPECT_EQ(TextOf(display->valueText), "") << "nothing before it is first enabled";
    display->gameObject().SetActive(true);
    EXPECT_EQ(TextOf(display->valueText), "100") << "subscribing shows the balance at once";
    EXPECT_EQ(display->icon->sprite, "UI/Icons/Coin");

    Coin().AddValue(25, true, UnitApplyType::Single);
    EXPECT_EQ(TextOf(display->valueText), "125");
    // With false the balance changes without word to the observers; Notify then reports it, 125 +
    // 5 = 130.
    Coin().AddValue(5, false, UnitApplyType::Single);
    EXPECT_EQ(TextOf(display->valueText), "125") << "no notification yet";
    Coin().Notify();
    EXPECT_EQ(TextOf(display->valueText), "130");

    display->SetEnabled(false);
    // 130 + 70 = 200 is missed while disabled. Enabling subscribes again, and that shows the
    // balance as it is now.
    Coin().AddValue(70, true, UnitApplyType::Single);
    EXPECT_EQ(TextOf(display->valueText), "130") << "disabled: not notified";
    display->SetEnabled(true);
    EXPECT_EQ(TextOf(display->valueText), "200") << "enabled again: the balance now";
}

TEST_F(ValueWidgetsTest, ACurrencyDisplayIsFirstAmongItsCurrencysObservers) {
    std::vector<std::string> calls;
    test::Recorder other("other", calls);
    // The other observer comes first, so the display stands at the front of the list only if
    // subscribing puts it there and does not append it.
    Coin().Subscibe(&other);
    UICurrency* display = MakeCoinDisplay();
    display->gameObject().SetActive(true);
    const auto& observers = UserCurrency::Ins()->provider.ObserversByScope("Coin");
    ASSERT_EQ(observers.size(), 2u);
    EXPECT_EQ(observers[0], static_cast<IObserver*>(display));
    // The recorder is a local and has to leave the list before it goes out of scope, or the store
    // would keep a pointer to it.
    Coin().Unsubcribe(&other);
}

TEST_F(ValueWidgetsTest, ADestroyedCurrencyDisplayIsNeverCalledBack) {
    // Destroying a live display has to unsubscribe it, while one that was deactivated has left the
    // list already and must cope with that. Both ways the list ends up empty.
    for (bool inactiveFirst : {false, true}) {
        SCOPED_TRACE(inactiveFirst ? "deactivated, then destroyed" : "destroyed while live");
        UICurrency* display = MakeCoinDisplay();
        display->gameObject().SetActive(true);
        if (inactiveFirst) display->gameObject().SetActive(false);
        Engine::Destroy(&display->gameObject());
        Frame();
        EXPECT_TRUE(UserCurrency::Ins()->provider.ObserversByScope("Coin").empty());
        Coin().AddValue(1, true, UnitApplyType::Single);  // ASan reports a call into the freed widget
    }
}

TEST_F(ValueWidgetsTest, ADisplayOutlivingTheStoreUnsubscribesFromNothing) {
    UICurrency* display = MakeCoinDisplay();
    display->gameObject().SetActive(true);
    platform::Ref<UICurrency> ref(display);
    // Quit takes down the store and the display together, so the display cannot count on the store
    // being there when it unsubscribes.
    Engine::Quit();
    EXPECT_FALSE(ref);
}

TEST_F(ValueWidgetsTest, TheLastValueWithAPercentCountsBetweenTheOldAndNewBalanceAndNeverBelowZero) {
    UICurrency* display = MakeCoinDisplay();
    display->gameObject().SetActive(true);
    Coin().AddValue(100, true, UnitApplyType::Single);  // 100 -> 200
    display->ShowLastValue();
    EXPECT_EQ(TextOf(display->valueText), "100");
    // Counts from the balance before the last change to the one after it: 100 + 0.5 * (200 - 100)
    // = 150.
    const std::pair<float, std::string> rising[] = {{0, "100"}, {0.5f, "150"}, {1, "200"}};
    for (const auto& [percent, text] : rising) {
        display->ShowLastValueWithPercent(percent);
        EXPECT_EQ(TextOf(display->valueText), text) << percent;
    }

    Coin().AddValue(-500, true, UnitApplyType::Single);  // 200 -> 0: a spend beyond the balance
    // The spend stops at 0, so the count runs from 200 to 0 and is at 100 halfway. A percent of
    // 1.5 would lead to 200 - 300 = -100 and NaN to no number; both show 0.
    const std::pair<float, std::string> falling[] = {
        {0, "200"}, {0.5f, "100"}, {1, "0"}, {1.5f, "0"}, {std::numeric_limits<float>::quiet_NaN(), "0"}};
    for (const auto& [percent, text] : falling) {
        display->ShowLastValueWithPercent(percent);
        EXPECT_EQ(TextOf(display->valueText), text) << percent;
    }
}

TEST_F(ValueWidgetsTest, ADisplayOfACurrencyThePlayerLacksShowsNothing) {
    UICurrency* display = MakeCoinDisplay();
    // Changed while the node is still inactive, so the first enabling already looks for the
    // unknown currency and the display never shows Coin.
    display->currencyId = 99;
    display->gameObject().SetActive(true);
    display->ShowLastValueWithPercent(0.5f);
    EXPECT_EQ(TextOf(display->valueText), "");
    EXPECT_EQ(display->GetCurrency(), nullptr);
}

// --- UIUserLevel and UIUserStage

TEST_F(ValueWidgetsTest, LevelAndStageFollowTheLevelScopeWhileEnabled) {
    BasicUserData* data = BasicUserData::Ins();
    data->level = 4;
    data->stage = 2;
    Text* levelText = Label("Level");
    Text* stageText = Label("Stage");
    // The node is active, so the widget is enabled as it is added and shows the level without a
    // notification.
    UIUserLevel* level = GameObject::Create("L")->AddComponent<UIUserLevel>([&](UIUserLevel& w) { w.levelText = levelText; });
    UIUserStage* stage = GameObject::Create("S")->AddComponent<UIUserStage>([&](UIUserStage& w) { w.stageText = stageText; });
    EXPECT_EQ(levelText->GetText(), "4");
    EXPECT_EQ(stageText->GetText(), "2");

    data->level = 5;
    data->stage = 1;
    // One notification reaches both widgets, as the stage display listens to the level scope too.
    data->Notify({BasicUserData::kLevelScope});
    EXPECT_EQ(levelText->GetText(), "5");
    EXPECT_EQ(stageText->GetText(), "1");

    // The two ways of leaving are tried side by side, one widget disabled and the other destroyed;
    // the scope must be empty after both.
    level->SetEnabled(false);
    Engine::Destroy(&stage->gameObject());
    Frame();
    data->level = 6;
    data->Notify({BasicUserData::kLevelScope});
    EXPECT_EQ(levelText->GetText(), "5");
    EXPECT_TRUE(data->provider.ObserversByScope(BasicUserData::kLevelScope).empty());
}

// --- UIInventory and UIInventoryItem

class InventoryWidgetsTest : public ValueWidgetsTest {
protected:
    // With active false the cell can be given its item before it has ever been enabled.
    UIInventoryItem* MakeCell(bool active = true) {
        GameObject* root = GameObject::Create("Cell");
        root->SetActive(active);
        Image* icon = Picture("Icon", root);
        Text* name = Label("Name", root);
        Text* amount = Label("Amount", root);
        return root->AddComponent<UIInventoryItem>([&](UIInventoryItem& c) {
            c.icon = icon;
            c.nameText = name;
            c.amountText = amount;
        });
    }
    static Item* ItemOf(int32_t detailId) { return UserInventory::Ins()->Find(detailId); }
    static size_t Observers(int32_t detailId) {
        // Items are observed under their detail id written as text, so a cell hears its own item
        // alone; the empty scope is the one that hears changes to any item.
        return UserInventory::Ins()->provider.ObserversByScope(std::to_string(detailId)).size();
    }
    // Icon, name and amount in one list, so a single comparison catches a cell that was filled
    // only in part.
    static std::vector<std::string> Shows(const UIInventoryItem& cell) {
        return {cell.icon->sprite, cell.nameText->GetText(), cell.amountText->GetText()};
    }
};

TEST_F(InventoryWidgetsTest, AnItemCellFillsAtOnceAndFollowsItsItemsAmount) {
    UIInventoryItem* cell = MakeCell();
    cell->SetData(ItemOf(kKnight));
    EXPECT_EQ(Shows(*cell), (std::vector<std::string>{"UI/Heroes/Knight", "Knight", "1"}));
    ItemOf(kKnight)->AddAmount(2, UnitApplyType::Single);
    EXPECT_EQ(cell->amountText->GetText(), "3");
    ItemOf(kArcher)->AddAmount(4, UnitApplyType::Single);
    EXPECT_EQ(cell->amountText->GetText(), "3") << "another item's change is not heard";
}

TEST_F(InventoryWidgetsTest, ACellReboundToAnotherItemStopsHearingTheFirst) {
    UIInventoryItem* cell = MakeCell();
    cell->SetData(ItemOf(kKnight));
    // The cell has to leave the Knight's scope before it joins the Archer's. Otherwise a change to
    // the Knight would still call it, and the first item would keep a pointer to the cell.
    cell->SetData(ItemOf(kArcher));
    EXPECT_EQ(Observers(kKnight), 0u);
    EXPECT_EQ(Observers(kArcher), 1u);
    ItemOf(kKnight)->AddAmount(5, UnitApplyType::Single);
    EXPECT_EQ(Shows(*cell), (std::vector<std::string>{"UI/Heroes/Archer", "Archer", "0"}));
    // Binding to nothing is how an owner releases a cell: it leaves the scope and joins no other.
    cell->SetData(nullptr);
    EXPECT_EQ(Observers(kArcher), 0u);
}

TEST_F(InventoryWidgetsTest, ACellStopsListeningWhenDisabledOrDestroyedAndPicksUpWhenEnabledAgain) {
    UIInventoryItem* cell = MakeCell();
    cell->SetData(ItemOf(kKnight));
    cell->gameObject().SetActive(false);
    EXPECT_EQ(Observers(kKnight), 0u);
    // The amount goes from 1 to 2 unheard. The label keeps the old number, and enabling reads the
    // item again.
    ItemOf(kKnight)->AddAmount(1, UnitApplyType::Single);
    EXPECT_EQ(cell->amountText->GetText(), "1");
    cell->gameObject().SetActive(true);
    EXPECT_EQ(cell->amountText->GetText(), "2");

    Engine::Destroy(&cell->gameObject());
    Frame();
    EXPECT_EQ(Observers(kKnight), 0u);
    ItemOf(kKnight)->AddAmount(1, UnitApplyType::Single);  // ASan reports a call into the freed cell
}

TEST_F(InventoryWidgetsTest, ACellGivenAnItemWhileHiddenShowsItAndListensOnlyOnceShown) {
    UIInventoryItem* cell = MakeCell(false);
    // Filling happens at once, but subscribing waits until the cell is enabled.
    cell->SetData(ItemOf(kKnight));
    EXPECT_EQ(cell->amountText->GetText(), "1");
    EXPECT_EQ(Observers(kKnight), 0u);
    cell->gameObject().SetActive(true);
    EXPECT_EQ(Observers(kKnight), 1u);
}

TEST_F(InventoryWidgetsTest, TheInventoryWidgetHearsEveryInventoryChangeWhileEnabled) {
    UIInventory* inventory = GameObject::Create("Inventory")->AddComponent<UIInventory>();
    // Bound by reference to the provider's own list, so the check after disabling sees the change
    // without another lookup.
    auto& all = UserInventory::Ins()->provider.ObserversByScope("");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], static_cast<IObserver*>(inventory));
    ItemOf(kKnight)->AddAmount(1, UnitApplyType::Single);
    inventory->SetEnabled(false);
    EXPECT_TRUE(all.empty());
    // Enabled again so that destroying it has a live subscription to remove; left disabled, the
    // last check would prove nothing.
    inventory->SetEnabled(true);
    Engine::Destroy(&inventory->gameObject());
    Frame();
    EXPECT_TRUE(UserInventory::Ins()->provider.ObserversByScope("").empty());
}

// --- Layouts

TEST_F(ValueWidgetsTest, ALayoutNamesTheWidgetsAndTheirPartsByPath) {
    // The layout names its components by type, as "UIPrice", so the types have to be registered
    // before the prefab is built.
    RegisterGameTypes();
    std::filesystem::create_directories(config_ / "Prefabs/Test");
    // Parts are named by their path from the root of the prefab, so the bar writes "Bar/Fill" in
    // full although the fill is its own child. The file lies under Prefabs, and Instantiate takes
    // the path below that folder without the extension.
    test::Put(config_ / "Prefabs/Test/CoinPrice.json", R"({"name": "CoinPrice", "children": [
        {"name": "Icon", "components": [{"type": "Image"}]},
        {"name": "Label", "components": [{"type": "Text"}]},
        {"name": "Bar", "children": [{"name": "Fill", "components": [{"type": "Image"}]},
                                     {"name": "Percent", "components": [{"type": "Text"}]}],
         "components": [{"type": "UIProgressBar", "image": "Bar/Fill", "progressText": "Bar/Percent",
                         "percent": 0, "inverse": true}]},
        {"name": "Coins", "components": [{"type": "Text"}, {"type": "UICurrency", "currencyId": {"id": 11},
                                          "valueText": "Coins", "digit": 4, "alignment": "Right"}]}],
      "components": [{"type": "UIPrice", "currencyId": {"id": 11}, "icon": "Icon", "priceText": "Label",
                      "digit": 5, "precision": 1, "alignment": "Right"}]})");
    // Placed before Instantiate so that it catches what building the layout logs.
    test::LogRecorder log;
    GameObject* object = platform::Resources::Instantiate("Test/CoinPrice");
    ASSERT_NE(object, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().second;
    UIPrice* price = object->GetComponent<UIPrice>();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->digit, 5);
    EXPECT_EQ(price->alignment, UICurrency::CurrencyAlignment::Right);
    // 150 is above the balance of 100, which makes the text red; the price of 0 further down hides
    // the icon.
    price->SetPriceValue(150);
    EXPECT_EQ(object->Find("Label")->GetComponent<Text>()->GetText(), "150");
    EXPECT_EQ(object->Find("Label")->GetComponent<Text>()->color, Color::Red());
    price->SetPriceValue(0);
    EXPECT_FALSE(object->Find("Icon")->ActiveSelf());
    UIProgressBar* bar = object->Find("Bar")->GetComponent<UIProgressBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->inverse);
    // Shows that "inverse" was read from the layout: the text gives 25% while the fill draws the
    // rest, 1 - 0.25 = 0.75.
    bar->SetPercent(0.25f);
    EXPECT_EQ(object->Find("Bar/Percent")->GetComponent<Text>()->GetText(), "25%");
    EXPECT_FLOAT_EQ(object->Find("Bar/Fill")->GetComponent<Image>()->FillAmount(), 0.75f);
    EXPECT_EQ(object->Find("Coins")->GetComponent<Text>()->GetText(), "100") << "enabled as it joined the scene";
}

}  // namespace
}  // namespace gatehold
