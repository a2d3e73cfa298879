/*
 * Drives the hero dialog against the shared card content and reads the results from its widgets,
 * the inventory, the balances and the logs. Tests open the dialog for a hero, or for a fragment
 * that leads to one, let frames run and then call its actions directly. The cases cover an owned
 * card, a locked one, a fragment whose hero is absent, and the hand-over to the deck dialog.
 * Upgrades are followed from the price check through the spending to the class, the critical
 * damage, the spend reports and the cloud document.
 */
#include "progression/cards/HeroDialog.h"

#include <gtest/gtest.h>

#include "app/UiDump.h"
#include "framework/data/UserProperty.h"
#include "matches/FireStore.h"
#include "matches/cloud/RemoteUserData.h"
#include "platform/services/AnalyticsLog.h"
#include "progression/CoinExchangeDialog.h"
#include "progression/cards/UpgradeHeroInfoDialog.h"
#include "tests/progression/cards/CardsFixture.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

class HeroDialogTest : public test::CardsFixture {
protected:
    // Runs 30 frames before returning, so checks see the dialog after it has had time to settle.
    // The pointer can belong to a dialog that has closed itself in the meantime, as with the stray
    // fragment, so a non-null result does not prove that it shows.
    HeroDialog* Open(Hero* hero, CardFragment* fragment) {
        HeroDialog* dialog = HeroDialog::ShowHero(hero, fragment);
        for (int i = 0; i < 30; ++i) Frame();
        return dialog;
    }
    HeroDialog* OpenKnight() { return Open(&HeroItem(test::kOwnedHero), &FragmentItem(test::kOwnedFragment)); }
    // Asks for activity in the whole hierarchy, so a part under a switched-off parent counts as
    // hidden, and so does a null part. The second overload serves fields that hold a game object
    // instead of a component.
    static bool ShownInDialog(const platform::Component* part) { return part && part->gameObject().ActiveInHierarchy(); }
    static bool ShownInDialog(const platform::GameObject* part) { return part && part->ActiveInHierarchy(); }
    // The "Upgrade_Hero" spends reported from line `from` on, as "currency amount item".
    static std::vector<std::string> UpgradeSpends(size_t from) {
        std::vector<std::string> out;
        const auto lines = platform::AnalyticsLog::Lines();
        for (size_t i = from; i < lines.size(); ++i) {
            // Lines of other backends are passed over, so a spend is taken from one backend's
            // entries alone; the key check keeps the read of "progression" below from meeting an
            // entry without it.
            if (lines[i]["backend"] != "GameAnalytics" || !lines[i]["params"].contains("progression")) continue;
            // "level!Sink!itemType!itemId!currency!amount"
            std::vector<std::string> parts;
            std::string progression = lines[i]["params"]["progression"].get<std::string>();
            // Splits at each "!" and leaves the loop after adding the piece behind the last one,
            // so five marks give six parts and empty pieces are kept.
            for (size_t at = 0;;) {
                const size_t bang = progression.find('!', at);
                parts.push_back(progression.substr(at, bang == std::string::npos ? std::string::npos : bang - at));
                if (bang == std::string::npos) break;
                at = bang + 1;
            }
            // The size is tested first, which makes the indexes up to 5 valid. For example
            // "1!Sink!Upgrade_Hero!Knight!Coin!20" becomes "Coin 20 Knight".
            if (parts.size() == 6 && parts[1] == "Sink" && parts[2] == "Upgrade_Hero")
                out.push_back(parts[4] + " " + parts[5] + " " + parts[3]);
        }
        return out;
    }
};

TEST_F(HeroDialogTest, AnOwnedCardShowsItsStatsAndItsNextStep) {
    // One fragment against the two that class 2 requires leaves the card one short.
    FragmentItem(test::kOwnedFragment).SetAmount(1);
    HeroDialog* dialog = OpenKnight();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Showing("Hero"));
    EXPECT_EQ(dialog->nameText->text, "Knight");
    EXPECT_EQ(dialog->classText->Label()->text, "Class 1");
    EXPECT_EQ(dialog->rarityText->Label()->text, "Common");
    EXPECT_EQ(dialog->attackText->text, "20");
    EXPECT_EQ(dialog->attackAddText->text, "+5");
    EXPECT_EQ(dialog->attackUpText->text, "3");
    EXPECT_EQ(dialog->attackSpeedText->text, "1");
    EXPECT_EQ(dialog->attackSpeedAddText->text, "+0.25");
    EXPECT_EQ(dialog->critChanceText->text, "13%") << "12.5% rounds half away from zero";
    EXPECT_EQ(dialog->targetTypeText->text, "Front");
    EXPECT_EQ(dialog->effectNameText->text, "Knight fx");
    EXPECT_EQ(dialog->effectValueText->text, "50%") << "the unit \"%\" shows the fraction as a percentage";
    EXPECT_EQ(dialog->effectUpNameText->text, "Knight fx Up");
    EXPECT_EQ(dialog->healText->text, "60");
    EXPECT_EQ(dialog->healUpText->text, "+10");
    EXPECT_EQ(dialog->speedText->text, "1.5");
    EXPECT_EQ(dialog->cardText->text, "<color=#FF0000>1</color>/2") << "short of fragments: red";
    EXPECT_EQ(dialog->upgradeCritText->text, "+1%");
    EXPECT_EQ(dialog->upgradePrice->priceText->text, "20");
    // The starting 500 coins cover the price of 20, so it is the missing fragment that disables
    // the button.
    EXPECT_FALSE(dialog->upgradeButton->interactable);
    EXPECT_FALSE(ShownInDialog(dialog->upgradeNotify.Get()));
    EXPECT_TRUE(ShownInDialog(dialog->changeHeroButton.Get()));
    EXPECT_TRUE(ShownInDialog(dialog->uiHero3D.Get()));
    EXPECT_EQ(dialog->uiHero3D->Describe(), "Knight, class 1");
    const std::string dump = app::UiDump::Dump();
    EXPECT_NE(dump.find("dialog Hero (HeroDialog)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Stand: 3D: Knight, class 1"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("TXT_"), std::string::npos) << "every text key is translated: " << dump;

    // A fragment arriving while the dialog shows is seen at once.
    FragmentItem(test::kOwnedFragment).AddAmount(1, UnitApplyType::Single);
    // No frame runs after AddAmount, so the dialog has to redraw within that call for these checks
    // to hold.
    EXPECT_EQ(dialog->cardText->text, "<color=#FFFFFF>2</color>/2");
    EXPECT_TRUE(dialog->upgradeButton->interactable);
    EXPECT_TRUE(ShownInDialog(dialog->upgradeNotify.Get()));
}

// The upgrade in the order its button judges it: coins first (the exchange is offered the coins
// missing, in whole tens), then fragments; a card past its rarity's last row takes that row
// again.
TEST_F(HeroDialogTest, TheUpgradeSpendsOrOffersTheExchange) {
    struct Case {
        const char* name;
        int32_t heroClass;
        double coins;
        int64_t fragments;
        int64_t exchangeOffer;  // 0: no exchange
        int32_t classAfter;
        double coinsAfter;
        int64_t fragmentsAfter;
        int32_t critAfter;
    };
    // The offer rounds the missing coins up to a multiple of ten: 17 of 20 lacks 3 and offers 10,
    // 5 of 20 lacks 15 and offers 20, and a lack of exactly 20 stays 20. From class 2 on, the row
    // for class 3 applies: 60 coins less 50 leave 10, 5 fragments less 4 leave 1, and the critical
    // damage gains 2.
    const Case cases[] = {
        {"coins and fragments exactly", 1, 20, 2, 0, 2, 0, 0, 1},
        {"short of 3 coins", 1, 17, 2, 10, 1, 17, 2, 0},
        {"short of 20 coins", 1, 0, 2, 20, 1, 0, 2, 0},
        {"short of fragments", 1, 100, 1, 0, 1, 100, 1, 0},
        {"short of both: the coins come first", 1, 5, 0, 20, 1, 5, 0, 0},
        {"the last row", 2, 60, 5, 0, 3, 10, 1, 2},
        {"past the last row, which applies again", 3, 60, 5, 0, 4, 10, 1, 2},
        {"far past the last row", 12, 50, 4, 0, 13, 0, 0, 2},
        {"past the last row and short of coins", 7, 45, 4, 10, 7, 45, 4, 0},
    };
    // The cases share one inventory and one set of balances, so each sets the class, fragments,
    // coins and critical damage afresh. Starting the critical damage at 0 makes critAfter equal to
    // the gain of a single upgrade.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero& knight = HeroItem(test::kOwnedHero);
        CardFragment& fragments = FragmentItem(test::kOwnedFragment);
        knight.SetClass(c.heroClass);
        fragments.SetAmount(c.fragments);
        SetCoins(c.coins);
        UserProperty::SetCritDmg(0);
        HeroDialog* dialog = OpenKnight();
        ASSERT_NE(dialog, nullptr);
        // Counted after the setup and right before the upgrade, so spends reported by earlier
        // cases stay out of the comparison.
        const size_t analytics = platform::AnalyticsLog::Lines().size();

        // Called directly instead of through the button, so the method's own refusal is tested
        // even where the button would be disabled, as with one fragment of two.
        dialog->Upgrade();
        Frame();
        EXPECT_EQ(knight.Class(), c.classAfter);
        EXPECT_EQ(Coin::Value(), c.coinsAfter);
        EXPECT_EQ(fragments.Amount(), c.fragmentsAfter);
        EXPECT_EQ(UserProperty::CritDmg().AsInt(), c.critAfter);
        const bool upgraded = c.classAfter != c.heroClass;
        EXPECT_EQ(Showing(CoinExchangeDialog::kName), c.exchangeOffer > 0);
        if (c.exchangeOffer > 0) {
            auto* exchange = DialogManager::Ins()->FindDialog<CoinExchangeDialog>(CoinExchangeDialog::kName);
            EXPECT_EQ(exchange->valueGet, static_cast<double>(c.exchangeOffer));
            EXPECT_FALSE(ShownInDialog(dialog->uiHero3D.Get())) << "the stand hides under the exchange";
            exchange->Hide(true);
            Frame();
            EXPECT_TRUE(ShownInDialog(dialog->uiHero3D.Get())) << "and comes back when it closes";
        }
        EXPECT_EQ(Showing(UpgradeHeroInfoDialog::kName), upgraded);
        if (upgraded) {
            // The cast drops the decimals that std::to_string would print for a double: 60 - 10
            // gives "50", not "50.000000".
            const std::string cost = std::to_string(static_cast<int>(c.coins - c.coinsAfter));
            const std::string spent = std::to_string(c.fragments - c.fragmentsAfter);
            // The order matters in this comparison: the coin spend is reported before the fragment
            // spend.
            EXPECT_EQ(UpgradeSpends(analytics),
                      (std::vector<std::string>{"Coin " + cost + " Knight", "Hero_Card_Knight " + spent + " Knight"}));
            EXPECT_EQ(dialog->classText->Label()->text, "Class " + std::to_string(c.classAfter));
        } else {
            EXPECT_TRUE(UpgradeSpends(analytics).empty());
        }
        // An upgrade dialog left open here would make the next refused case fail its check that
        // none is showing.
        DialogManager::Ins()->HideAllDialogs();
        for (int i = 0; i < 30; ++i) Frame();
    }
}

TEST_F(HeroDialogTest, AnUpgradeWritesTheCriticalDamageToTheCloudDocument) {
    FireStore::SetHasDocument(true);
    // Starting at 4 tells the total from the gain: the class 2 row adds 1, and the document must
    // hold 5, not 1.
    UserProperty::SetCritDmg(4);
    FragmentItem(test::kOwnedFragment).SetAmount(2);
    HeroDialog* dialog = OpenKnight();
    dialog->Upgrade();
    ASSERT_NE(FireStore::LoadedUserData(), nullptr);
    EXPECT_EQ(FireStore::LoadedUserData()->Critical, 5);
}

TEST_F(HeroDialogTest, ALockedCardShowsItsStatsOnly) {
    // Five fragments and the starting coins would pay for class 2, so the refusal below comes from
    // the hero being locked and not from a shortage.
    FragmentItem(test::kLockedFragment).SetAmount(5);
    HeroDialog* dialog = Open(nullptr, &FragmentItem(test::kLockedFragment));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Hero(), &HeroItem(test::kLockedHero)) << "the fragment names its hero";
    EXPECT_EQ(dialog->nameText->text, "Archer");
    EXPECT_EQ(dialog->targetTypeText->text, "Random");
    EXPECT_FALSE(ShownInDialog(dialog->upgradeButton.Get()));
    EXPECT_FALSE(ShownInDialog(dialog->upgradeNode.Get()));
    EXPECT_FALSE(ShownInDialog(dialog->changeHeroButton.Get()));
    const double coins = Coin::Value();
    dialog->Upgrade();  // as a stray tap would
    EXPECT_EQ(FragmentItem(test::kLockedFragment).Amount(), 5);
    EXPECT_EQ(Coin::Value(), coins);
    EXPECT_EQ(HeroItem(test::kLockedHero).Class(), 1);

    // A reward unlocking the hero while it shows brings its controls.
    HeroItem(test::kLockedHero).AddAmount(1, UnitApplyType::Single);
    EXPECT_TRUE(ShownInDialog(dialog->upgradeButton.Get()));
    EXPECT_TRUE(ShownInDialog(dialog->changeHeroButton.Get()));
    EXPECT_TRUE(dialog->upgradeButton->interactable) << "5 fragments cover the 2 of class 2";
}

TEST_F(HeroDialogTest, AFragmentWithoutItsHeroShowsNothing) {
    // Recording starts before the dialog opens because the error is logged while it opens. The
    // fragment refers to hero 199, which the item asset does not hold.
    test::LogRecorder log;
    HeroDialog* dialog = Open(nullptr, &FragmentItem(test::kStrayFragment));
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "Hero - no hero card to show for the fragments 203"), 1);
    EXPECT_FALSE(Showing("Hero")) << "the dialog closes itself";
    // The dialog object outlives its closing, and both actions must cope with having no hero.
    ASSERT_NE(dialog, nullptr);
    dialog->Upgrade();
    dialog->ShowChangeHeroDialog();  // nothing to swap in: no crash
}

TEST_F(HeroDialogTest, ChangeHeroHandsTheCardToTheDeckDialog) {
    HeroDialog* dialog = OpenKnight();
    test::LogRecorder log;
    dialog->ShowChangeHeroDialog();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(Showing("Hero"));
    // The deck dialog is not part of this build: the request is made and refused by name.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "ShowDialog - ChangeHeroDeck dialog does not exist!!"), 1);
}

}  // namespace
}  // namespace gatehold
