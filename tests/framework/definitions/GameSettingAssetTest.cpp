/*
 * Checks currency exchange prices and the validation of the settings asset. The price tests fill
 * an asset in code, while the fixture tests load JSON. A price is the amount times srcValue over
 * destValue, rounded up, and an amount without a usable row comes back unchanged. Rows that would
 * divide by zero are dropped at load but stay in the problem list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/DefinitionAssetFolder.h"
#include "framework/definitions/GameSettingAsset.h"

namespace gatehold {
namespace {

using platform::LogLevel;

constexpr int32_t kCash = 1;
constexpr int32_t kCoin = 2;

CurrencyExchange Row(int32_t src, int32_t dest, int32_t srcValue, int32_t destValue) {
    CurrencyExchange row;
    row.srcCurrency = src;
    row.destCurrency = dest;
    row.srcValue = srcValue;
    row.destValue = destValue;
    return row;
}

TEST(GameSettingAsset, ExchangePricesRoundUpAndAreExactBeyondFloatPrecision) {
    struct Case {
        int32_t srcValue, destValue;
        double valueGet;
        int64_t price;
    };
    // 250 * 1 / 100 = 2.5 gives 3 and 5 * 3 / 2 = 7.5 gives 8, while 200 / 100 = 2 stays as it is.
    // Rounding up goes towards zero for negative prices, so -2.5 gives -2 and -7.5 gives -7.
    const Case cases[] = {
        {1, 100, 250, 3},
        {1, 100, 200, 2},
        {3, 2, 5, 8},
        {3, 2, 4, 6},
        {1, 100, 0, 0},
        {1, 2, -5, -2},
        {-3, 2, 5, -7},
        {1, 3, 10.5, 4},
        // Above 2^24 a float product loses the last units: 16777217 would price as 16777216,
        // 3 * 16777217 as 50331652, and 7 * 123456789 / 3 as 288065835.
        {1, 1, 16777217, 16777217},
        {3, 1, 16777217, 50331651},
        {7, 3, 123456789, 288065841},
        {2147483647, 2147483646, 2147483646, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.srcValue << "/" << c.destValue << " of " << c.valueGet);
        GameSettingAsset asset;
        asset.currencyExchanges = {Row(kCash, kCoin, c.srcValue, c.destValue)};
        // Whole prices, compared as integers so that a miss shows every digit.
        EXPECT_EQ(static_cast<int64_t>(asset.GetExchangeValue(kCash, kCoin, c.valueGet)), static_cast<int64_t>(c.price));
    }
}

TEST(GameSettingAsset, ExchangeUsesTheFirstRowOfThePairAndPassesUnpricedAmountsThrough) {
    GameSettingAsset asset;
    asset.currencyExchanges = {Row(kCash, kCoin, 1, 100), Row(kCash, kCoin, 1, 10), Row(kCoin, 3, 2, 1)};
    // The first row gives 250 / 100, rounded up to 3; the second would give 25.
    EXPECT_EQ(asset.GetExchangeValue(kCash, kCoin, 250), 3);
    // The reverse pair is no row for it.
    EXPECT_EQ(asset.GetExchangeValue(kCoin, kCash, 250), 250);
    // Without a row the amount is not rounded either, so the fraction of 7.25 remains.
    EXPECT_EQ(asset.GetExchangeValue(kCash, 3, 7.25), 7.25);
}

class GameSettingAssetTest : public test::DefinitionAssetFolder {
protected:
    // Definitions and items have to be in place before a settings asset is loaded, since
    // validation checks currency and item ids against them.
    void SetUp() override {
        DefinitionAssetFolder::SetUp();
        WriteRoot();
        WriteItems();
    }
    // Reload lets one test call this several times, as the case loop does with a new text per
    // round. The result is null when the load fails, so callers check it first.
    GameSettingAsset* Load(const std::string& json) {
        Write("GameSettingAsset", json);
        GameSettingAsset::Reload();
        return GameSettingAsset::Ins();
    }
};

TEST_F(GameSettingAssetTest, ARowWithDestinationZeroIsDroppedAtLoadAndReported) {
    GameSettingAsset* asset = Load(R"({"currencyExchanges": [
        {"srcCurrency": 1, "destCurrency": 2, "srcValue": 5, "destValue": 0},
        {"srcCurrency": 1, "destCurrency": 3, "srcValue": 1, "destValue": 10}]})");
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->currencyExchanges.size(), 1u);
    EXPECT_EQ(asset->currencyExchanges[0].destCurrency, 3);
    // With its row gone, 1 -> 2 has no price and 40 comes back as it is; 1 -> 3 still gives 40 /
    // 10 = 4.
    EXPECT_EQ(asset->GetExchangeValue(kCash, kCoin, 40), 40);
    EXPECT_EQ(asset->GetExchangeValue(kCash, 3, 40), 4);

    const std::string line =
        "GameAssets/GameSettingAsset.json: currencyExchanges[0] (1 -> 2).destValue: 0 cannot divide a price";
    const std::vector<std::string> problems = asset->Validate();
    // The dropped row remains in the problems under the index 0 it had in the file, although index
    // 0 of the list is now the 1 -> 3 row.
    ASSERT_EQ(problems.size(), 1u);
    // rfind with start 0 can match only at the beginning, so this tests for a prefix and lets more
    // text follow.
    EXPECT_EQ(problems[0].rfind(line, 0), 0u) << problems[0];
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Has(LogLevel::Error, line));

    // A row added in code later cannot divide by zero either.
    asset->currencyExchanges.push_back(Row(kCoin, kCash, 1, 0));
    EXPECT_EQ(asset->GetExchangeValue(kCoin, kCash, 9), 9);
}

TEST_F(GameSettingAssetTest, ValidationNamesTheFileTheRecordAndTheField) {
    struct Case {
        const char* json;
        const char* line;
    };
    // Each text is meant to give one problem. Rows without srcValue and destValue, and entries
    // without a weight, add none of their own, so the defaults of these fields have to pass
    // validation.
    const Case cases[] = {
        {R"({"currencyExchanges": [{"srcCurrency": 9, "destCurrency": 2}]})",
         "GameAssets/GameSettingAsset.json: currencyExchanges[0] (9 -> 2).srcCurrency: no currency has the id 9"},
        {R"({"currencyExchanges": [{"srcCurrency": 1, "destCurrency": 8}]})",
         "currencyExchanges[0] (1 -> 8).destCurrency: no currency has the id 8"},
        {R"({"currencyExchanges": [{"srcCurrency": 1, "destCurrency": 2}, {"srcCurrency": 1, "destCurrency": 2}]})",
         "currencyExchanges[1] (1 -> 2): an earlier row prices the same pair"},
        {R"({"itemRandoms": [{"id": 7, "name": "Heroes"}]})",
         R"(GameAssets/GameSettingAsset.json: itemRandoms[0] (id 7, "Heroes").randoms: the table has no entries)"},
        {R"({"itemRandoms": [{"id": 7, "name": "Heroes", "randoms": [{"itemId": 41}, {"itemId": 99}]}]})",
         R"(itemRandoms[0] (id 7, "Heroes").randoms[1].itemId: no item has the id 99)"},
        {R"({"itemRandoms": [{"id": 7, "name": "Heroes", "randoms": [{"itemId": 41, "weight": -5}]}]})",
         R"(itemRandoms[0] (id 7, "Heroes").randoms[0].weight: negative weight -5)"},
        {R"({"itemRandoms": [{"id": 7, "name": "A", "randoms": [{"itemId": 41}]},
                             {"id": 7, "name": "B", "randoms": [{"itemId": 42}]}]})",
         R"(itemRandoms[1] (id 7, "B").id: the id is already used)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        log_.Clear();
        GameSettingAsset* asset = Load(c.json);
        ASSERT_NE(asset, nullptr);
        const std::vector<std::string> problems = asset->Validate();
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        EXPECT_NE(problems[0].find(c.line), std::string::npos) << problems[0];
        EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    }
}

TEST_F(GameSettingAssetTest, FindItemRandomTakesTheFirstTableWithThatId) {
    GameSettingAsset* asset = Load(R"({"itemRandoms": [
        {"id": 7, "name": "A", "randoms": [{"itemId": 41}]},
        {"id": 8, "name": "B", "randoms": [{"itemId": 42}]}]})");
    ASSERT_NE(asset, nullptr);
    // Comparing addresses shows that the result points into itemRandoms and is not a copy.
    EXPECT_EQ(asset->FindItemRandom(8), &asset->itemRandoms[1]);
    EXPECT_EQ(asset->FindItemRandom(9), nullptr);
    EXPECT_TRUE(asset->Validate().empty());
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace gatehold
