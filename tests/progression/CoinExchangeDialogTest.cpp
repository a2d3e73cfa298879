/*
 * Drives the coin exchange dialog through the shipped layout, with scripted frames and taps, and
 * checks how a coin shortfall becomes an amount sold and a price. Show rounds the shortfall up to
 * whole tens and prices it by the exchange row; a tap then either moves both balances, reports the
 * trade and closes, or asks for a package offer for the missing cash and stays open. Balances,
 * exchange rows and logs outlive a single case, so the table test sets them again before each
 * Show.
 */
#include "progression/CoinExchangeDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "presentation/effects/CurrencyParticle.h"
#include "progression/CurrencyFacade.h"
#include "tests/progression/CurrencyDialogFixture.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::LogLevel;

class CoinExchangeDialogTest : public test::CurrencyDialogFixture {
protected:
    // Finds the dialog by name without showing it, which is enough to check its wiring.
    static CoinExchangeDialog* Dialog() { return DialogManager::Ins()->FindDialog<CoinExchangeDialog>(CoinExchangeDialog::kName); }
};

// Sells coins (11) for cash (12) at 3 per 100. A shortfall of 123 becomes 130 coins, which cost
// 3.9 and so 4 cash.
const std::string kThreeFor100 = R"({"srcCurrency": 12, "destCurrency": 11, "srcValue": 3, "destValue": 100})";

TEST_F(CoinExchangeDialogTest, TheShippedLayoutIsWiredByItsPaths) {
    // The recorder has to exist before the dialog is looked up, or messages logged while the
    // layout loads would be missed.
    test::LogRecorder log;
    CoinExchangeDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->button);
    EXPECT_TRUE(dialog->coinText);
    EXPECT_TRUE(dialog->priceText);
    EXPECT_TRUE(dialog->container);
    EXPECT_FALSE(log.Has(LogLevel::Error, "")) << "the layout loads without a problem";
    EXPECT_FALSE(log.Has(LogLevel::Warning, ""));
}

// Each row opens the exchange for a shortfall, shows what it sells and asks, taps the exchange
// button as a player would and looks at the balances, the dialog and what was reported.
TEST_F(CoinExchangeDialogTest, TheExchangeButtonTradesTheShownPriceOrOffersTheMissingCash) {
    struct Case {
        const char* what;
        std::string rows;
        double cash;
        double need;
        const char* coinsShown;
        const char* priceShown;
        double cashAfter;
        double coinsAfter;
        bool closes;
        // The package offer's log line, when one is asked for.
        const char* offer;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {"enough cash: 123 missing coins sell as 130 for 4 (3 x 1.3 rounded up)", kThreeFor100, 10, 123, "130", "4", 6, 230,
         true, nullptr, {"0!Sink!Exchange!Exchange_Coin!Diamond!4", "0!Source!Exchange!Diamond_To_Coin!Coin!130"}},
        {"exactly the price leaves no cash", kThreeFor100, 4, 123, "130", "4", 0, 230, true, nullptr,
         {"0!Sink!Exchange!Exchange_Coin!Diamond!4", "0!Source!Exchange!Diamond_To_Coin!Coin!130"}},
        {"one cash short: the offer opens for the 1 missing, nothing moves and the exchange stays", kThreeFor100, 3, 123,
         "130", "4", 3, 100, false, "IAPOfferDialog: no package offer to show for 1 missing diamonds", {}},
        {"no cash at all: the offer is for the whole price", kThreeFor100, 0, 120, "120", "4", 0, 100, false,
         "IAPOfferDialog: no package offer to show for 4 missing diamonds", {}},
        {"0 missing coins: 0 for 0, confirming moves nothing and closes", kThreeFor100, 5, 0, "0", "0", 5, 100, true,
         nullptr, {"0!Sink!Exchange!Exchange_Coin!Diamond!0", "0!Source!Exchange!Diamond_To_Coin!Coin!0"}},
        {"without a row one cash buys one coin", "", 200, 120, "120", "120", 80, 220, true, nullptr,
         {"0!Sink!Exchange!Exchange_Coin!Diamond!120", "0!Source!Exchange!Diamond_To_Coin!Coin!120"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteExchange(c.rows);
        // Balances carry over from the previous case, so each is first cancelled and then set.
        // After the first case coins stand at 230, and adding -230 + 100 brings them back to 100.
        Cash::AddValue(-Cash::Value() + c.cash, true);
        Coin::AddValue(-Coin::Value() + 100, true);
        // A new recorder per case keeps an earlier case's offer line from satisfying or failing
        // this one.
        test::LogRecorder log;

        CoinExchangeDialog* dialog = CoinExchangeDialog::Show(c.need);
        ASSERT_NE(dialog, nullptr);
        Script("seconds 0.5\ndump\n");
        EXPECT_NE(LastDump().find("Amount: text \"" + std::string(c.coinsShown) + "\"\n"), std::string::npos) << LastDump();
        EXPECT_NE(LastDump().find("Price: text \"" + std::string(c.priceShown) + "\"\n"), std::string::npos) << LastDump();

        // Remembers where the log ends before the tap, so that Progressions returns only what the
        // tap reported.
        const size_t reportedFrom = AnalyticsCount();
        Script("tap CoinExchange/Panel/Exchange\n");
        EXPECT_EQ(Cash::Value(), c.cashAfter);
        EXPECT_EQ(Coin::Value(), c.coinsAfter);
        EXPECT_EQ(dialog->IsShown(), !c.closes);
        if (c.offer) {
            EXPECT_TRUE(log.Has(LogLevel::Info, c.offer)) << c.offer;
        } else {
            EXPECT_FALSE(log.Has(LogLevel::Info, "IAPOfferDialog"));
        }
        // The order counts: the cash spent is reported before the coins gained. A refused exchange
        // reports nothing.
        EXPECT_EQ(Progressions(reportedFrom), c.reported);

        // A second tap on a closed exchange trades nothing more.
        dialog->OnExchangeClick();
        EXPECT_EQ(Cash::Value(), c.cashAfter);
        EXPECT_EQ(Coin::Value(), c.coinsAfter);
        // Refused cases leave the dialog up; it is hidden so that the next case starts from a
        // closed one.
        if (dialog->IsShown()) dialog->Hide(true);
        Script("seconds 0.5\n");
    }
}

// Where the scene has the currency bursts, a done exchange plays the cash burst at its button; a
// refused one plays none.
TEST_F(CoinExchangeDialogTest, ADoneExchangePlaysTheCashBurstAtItsButton) {
    // A stand-alone burst that does not loop and lasts one second, so it is still playing when
    // counted right after the tap.
    platform::Resources::RegisterPrefab("Particles/Cash", [](platform::GameObject& root) {
        root.AddComponent<platform::ParticleSystem>([](platform::ParticleSystem& p) {
            p.loop = false;
            p.duration = 1;
        });
    });
    platform::GameObject::Create("Bursts")->AddComponent<CurrencyParticle>(
        [](CurrencyParticle& c) { c.cashTemplate.path = "Particles/Cash"; });
    // Counts the systems that are playing rather than those that exist, since isPlaying adds 1 or
    // 0.
    const auto playing = [] {
        int count = 0;
        for (auto* burst : platform::Engine::FindObjectsOfType<platform::ParticleSystem>()) count += burst->isPlaying();
        return count;
    };
    WriteExchange(kThreeFor100);
    // Cash starts at 0, so 3 is one short of the price of 4 for 130 coins.
    Cash::AddValue(3, true);
    CoinExchangeDialog* dialog = CoinExchangeDialog::Show(123);
    ASSERT_NE(dialog, nullptr);
    Script("seconds 0.5\ntap CoinExchange/Panel/Exchange\n");
    EXPECT_EQ(playing(), 0) << "short of cash";
    // Supplies the missing cash. The refused dialog is still open, so the same button can be
    // tapped again without another Show.
    Cash::AddValue(1, true);
    Script("tap CoinExchange/Panel/Exchange\n");
    EXPECT_EQ(playing(), 1);
    for (auto* burst : platform::Engine::FindObjectsOfType<platform::ParticleSystem>())
        if (burst->isPlaying()) {
            EXPECT_EQ(burst->transform().Position(), dialog->button->gameObject().transform.Position());
        }
}

TEST_F(CoinExchangeDialogTest, TheShortfallIsRoundedUpToWholeTensWhateverOpensTheDialog) {
    WriteExchange(kThreeFor100);
    struct Case {
        double need;
        double sold;
        double price;
    };
    // Half a coin already sells ten, whose price of 0.3 rounds up to 1. A negative shortfall sells
    // 0 for 0, and 1000 coins cost exactly 30, with no extra cash from rounding.
    for (const Case& c : std::vector<Case>{{123, 130, 4}, {120, 120, 4}, {0.5, 10, 1}, {-40, 0, 0}, {1000, 1000, 30}}) {
        CoinExchangeDialog* dialog = CoinExchangeDialog::Show(c.need);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->valueGet, c.sold) << c.need;
        EXPECT_EQ(dialog->valueSpend, c.price) << c.need;
        dialog->Hide(true);
    }
    // Opened by name with a count that is not whole tens, it still sells whole tens.
    auto* byName = dynamic_cast<CoinExchangeDialog*>(DialogManager::Ins()->ShowWithParams(CoinExchangeDialog::kName, {95.0}));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->valueGet, 100);
    EXPECT_EQ(byName->valueSpend, 3);
}

}  // namespace
}  // namespace gatehold
