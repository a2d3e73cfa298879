/*
 * Checks the currency rules without any dialog: the facades' balances and notifications, the coin
 * exchange's rounding and pricing, and the choice and receipt of daily gifts. An exchange takes
 * two steps, first rounding the shortfall to whole tens and then pricing that rounded amount; the
 * trade itself spends the price it is handed. Gifts are picked from the kinds still under their
 * daily cap, and receiving one raises the counter that later picks read. Tests write their own
 * exchange rows or game config, then reload the asset before calling the rules.
 */
#include "progression/CurrencyExchangeRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/definitions/GameSettingAsset.h"
#include "progression/CurrencyFacade.h"
#include "tests/framework/UserBlockFixture.h"

namespace gatehold {
namespace {

// Coin 1 (100 at start), Cash 2 (50), CardBox 3, and the "Rank" stat.
const char* kDefinitions = R"({
  "currencies": [
    {"id": 1, "name": "Coin", "type": "Soft", "initialValue": 100},
    {"id": 2, "name": "Cash", "type": "Hard", "initialValue": 50},
    {"id": 3, "name": "CardBox", "type": "Soft"}
  ],
  "userData": {"id": 1, "name": "Player", "stats": [
    {"id": 7, "name": "Rank", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 1}}
  ]}
})";

class CurrencyRulesTest : public test::UserBlockFixture {
protected:
    // The exchange starts without rows, so coins cost one cash each unless a test writes a row.
    void SetUp() override {
        UserBlockFixture::SetUp();
        WriteDefinitions(kDefinitions);
        WriteExchange("");
    }
    // `rows`: the exchange rows' JSON, without brackets.
    void WriteExchange(const std::string& rows) {
        test::Put(config_ / "GameAssets/GameSettingAsset.json", R"({"currencyExchanges": [)" + rows + "]}");
        GameSettingAsset::Reload();
    }
    // Reloads after writing, so that the gift rules see the new values and rank rows.
    void WriteGameConfig(const std::string& json) {
        test::Put(config_ / "GameAssets/GameConfig.json", json);
        GameConfig::Reload();
    }
};

// Keeps a copy of the scopes of each notification, so the size of heard is the number of calls so
// far. It must be unsubscribed before it goes out of scope, as the facade holds a pointer to it.
struct Recorder : IObserver {
    std::vector<Scopes> heard;
    void OnNotify(IObservable*, const Scopes& scopes) override { heard.push_back(scopes); }
};

TEST_F(CurrencyRulesTest, TheFacadesReachTheirOwnCurrency) {
    ASSERT_NE(Coin::Currency(), nullptr);
    EXPECT_EQ(Coin::Currency()->Id(), 1);
    EXPECT_EQ(Cash::Currency()->Id(), 2);
    EXPECT_EQ(CardBox::Currency()->Id(), 3);
    EXPECT_EQ(Coin::Value(), 100);
    EXPECT_EQ(Cash::Value(), 50);

    Recorder coins;
    Coin::Subscibe(&coins);
    ASSERT_EQ(coins.heard.size(), 1u) << "called once at once";
    Cash::AddValue(-5, true);
    EXPECT_EQ(coins.heard.size(), 1u) << "another currency's change is not heard";
    // 100 - 130 would be -30, so the balance stops at 0. Observers still hear of it once, because
    // the balance did change.
    Coin::AddValue(-130, true);
    EXPECT_EQ(Coin::Value(), 0) << "a balance never goes below 0";
    ASSERT_EQ(coins.heard.size(), 2u);
    EXPECT_EQ(coins.heard.back(), (Scopes{"Coin"}));
    Coin::AddValue(0, true);
    EXPECT_EQ(coins.heard.size(), 2u) << "0 changes nothing";
    Coin::Unsubcribe(&coins);
    // A real change, unlike the 0 above, so the silence can only come from the unsubscribing.
    Coin::AddValue(7, true);
    EXPECT_EQ(coins.heard.size(), 2u);
    EXPECT_EQ(Cash::Value(), 45);
}

TEST_F(CurrencyRulesTest, TheCoinExchangeSellsWholeTensAtTheRowsRateRoundedUp) {
    struct Case {
        const char* what;
        std::string rows;
        double need;
        // 64 bits wide because the largest case sells 4,000,000,010 coins, more than a 32-bit int
        // holds.
        int64_t coins;
        int64_t cash;
    };
    const std::string oneFor100 = R"({"srcCurrency": 2, "destCurrency": 1, "srcValue": 1, "destValue": 100})";
    const std::string threeFor100 = R"({"srcCurrency": 2, "destCurrency": 1, "srcValue": 3, "destValue": 100})";
    // Same two currencies with source and destination swapped. It must not match, so 130 coins
    // fall back to costing 130 cash.
    const std::string reverse = R"({"srcCurrency": 1, "destCurrency": 2, "srcValue": 100, "destValue": 1})";
    const std::vector<Case> cases = {
        {"nothing missing", oneFor100, 0, 0, 0},
        {"a negative shortfall buys nothing", oneFor100, -35, 0, 0},
        {"123 rounds up to 130", oneFor100, 123, 130, 2},
        {"120 stays", oneFor100, 120, 120, 2},
        {"a fraction of a coin counts as a coin", oneFor100, 120.25, 130, 2},
        {"100 coins cost exactly 1", oneFor100, 100, 100, 1},
        {"3 per 100: 3.9 rounds up to 4", threeFor100, 130, 130, 4},
        {"3 per 100 for 1000 coins: exactly 30", threeFor100, 995, 1000, 30},
        {"without a row one cash a coin", "", 123, 130, 130},
        {"the reverse pair does not price coins", reverse, 123, 130, 130},
        {"a large shortfall stays exact", oneFor100, 4'000'000'001, 4'000'000'010, 40'000'001},
    };
    for (const Case& c : cases) {
        WriteExchange(c.rows);
        // The price is taken from the rounded amount, not from the shortfall: without a row, a
        // need of 123 costs 130 and not 123.
        const int64_t coins = CoinExchange::CoinsToBuy(c.need);
        EXPECT_EQ(coins, c.coins) << c.what;
        EXPECT_EQ(CoinExchange::PriceInCash(coins), c.cash) << c.what;
    }
}

TEST_F(CurrencyRulesTest, AnExchangeNeedsTheWholePriceAndSpendsExactlyIt) {
    // No exchange row is set here, so the rules would price 5100 coins at 5100 cash. Exchange goes
    // by the price passed in, and refuses 51 only because 50 is held.
    EXPECT_FALSE(CoinExchange::Exchange(5100, 51)) << "one cash short";
    EXPECT_EQ(Cash::Value(), 50);
    EXPECT_EQ(Coin::Value(), 100);
    // Spending the entire balance is allowed: 50 - 50 leaves 0, and 100 + 5000 gives 5100 coins.
    EXPECT_TRUE(CoinExchange::Exchange(5000, 50));
    EXPECT_EQ(Cash::Value(), 0);
    EXPECT_EQ(Coin::Value(), 5100);
    EXPECT_TRUE(CoinExchange::Exchange(0, 0)) << "nothing for nothing";
    EXPECT_EQ(Coin::Value(), 5100);
}

TEST_F(CurrencyRulesTest, TheGiftFollowsItsDailyCapsAndTheRanksCoinFactor) {
    WriteGameConfig(R"({"coinGiftValue": 10, "diamondGiftValue": 7, "maxCoinGift": 5, "maxDiamondGift": 5,
      "rankConfigs": [{"id": 1, "rank": 1, "coinGiftFactor": 1.25}, {"id": 2, "rank": 2, "coinGiftFactor": 1.5},
                      {"id": 3, "rank": 3, "coinGiftFactor": 1.75}, {"id": 4, "rank": 4, "coinGiftFactor": 1.1}]})");
    struct Factor {
        int32_t rank;
        int32_t coins;
    };
    // 12.5 and 17.5 round to even; 1.1 as a float is a hair above 1.1.
    for (const Factor& f : std::vector<Factor>{{1, 12}, {2, 15}, {3, 18}, {4, 11}, {9, 10}}) {
        UserProperty::SetRank(StatValue(f.rank));
        // Starts at a value no gift has, so a call that leaves it unwritten is noticed.
        int32_t value = -1;
        EXPECT_EQ(CurrencyGift::ReturnCoin(value), Coin::Currency());
        EXPECT_EQ(value, f.coins) << "rank " << f.rank;
    }
    int32_t cash = 0;
    EXPECT_EQ(CurrencyGift::ReturnCash(cash), Cash::Currency());
    EXPECT_EQ(cash, 7);

    struct Caps {
        int32_t cashReceived, coinReceived;
        const char* expected;  // "coin", "cash", "either" or "none"
    };
    UserSaveData* save = UserSaveData::Ins();
    // Both caps are 5, so a counter of 5 rules its kind out and 4 still allows one more.
    for (const Caps& c : std::vector<Caps>{{4, 5, "cash"}, {5, 4, "coin"}, {5, 5, "none"}, {0, 0, "either"}}) {
        save->maxDiamondGiftReceived = c.cashReceived;
        save->maxCoinGiftReceived = c.coinReceived;
        // Where both kinds are open the pick can vary, so one draw could match by luck; repeating
        // it makes a capped kind slipping through likely to show.
        for (int draw = 0; draw < 8; ++draw) {
            int32_t value = -1;
            const Currency* picked = CurrencyGift::RandomCurrency(value);
            const std::string expected = c.expected;
            if (expected == "none") {
                EXPECT_EQ(picked, nullptr);
                EXPECT_EQ(value, 0);
            } else if (expected == "cash") {
                EXPECT_EQ(picked, Cash::Currency());
            } else if (expected == "coin") {
                EXPECT_EQ(picked, Coin::Currency());
            } else {
                EXPECT_TRUE(picked == Coin::Currency() || picked == Cash::Currency());
            }
        }
    }

    save->maxCoinGiftReceived = 0;
    save->coopPlayTimeForSearching = 0;
    // Adds the value as given, 100 + 12, and counts it against the coin cap and the rewarded-ad
    // counter.
    CurrencyGift::Receive(*Coin::Currency(), 12);
    EXPECT_EQ(Coin::Value(), 112);
    EXPECT_EQ(save->maxCoinGiftReceived, 1);
    EXPECT_EQ(save->coopPlayTimeForSearching, 1);
    // The diamond counter was left at 0 by the last row of caps, so it becomes 1, and the cash
    // goes from 50 to 57.
    CurrencyGift::Receive(*Cash::Currency(), 7);
    EXPECT_EQ(save->maxDiamondGiftReceived, 1);
    EXPECT_EQ(Cash::Value(), 57);
}

}  // namespace
}  // namespace gatehold
