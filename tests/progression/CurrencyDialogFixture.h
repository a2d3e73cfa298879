#pragma once
// What the currency dialog tests share: the UI root with the shipped "CoinExchange" and
// "CurrencyGift" layouts, coins (id 11, 100 at start), cash (id 12, 0 at start) and the "Rank"
// stat, the exchange rows and gift settings a test writes, the ads service started, and a
// script runner whose frames are the fixture's.
#include <string>

#include "battle/GameConfig.h"
#include "framework/definitions/GameSettingAsset.h"
#include "platform/services/AnalyticsLog.h"
#include "services/AdsManager.h"
#include "tests/app/ShippedDialogFixture.h"
#include "tests/app/UiScreenFixture.h"
#include "tests/services/ads/AdsStandIn.h"

namespace gatehold::test {

class CurrencyDialogFixture : public ShippedDialogFixture<UiScreenFixture> {
protected:
    void SetUp() override {
        ShippedDialogFixture::SetUp();
        WriteDefinitions(R"({
            "currencies": [
                {"id": 11, "name": "Coin", "initialValue": 100, "icon": "Icons/Currency/Coin"},
                {"id": 12, "name": "Cash", "icon": "Icons/Currency/Gem"}],
            "userData": {"id": 1, "name": "Player", "stats": [
                {"id": 7, "name": "Rank", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 1}}]}})");
        WriteExchange("");
        WriteGameConfig(R"({"coinGiftValue": 10, "diamondGiftValue": 7, "maxCoinGift": 5, "maxDiamondGift": 5,
            "rankConfigs": [{"id": 1, "rank": 1, "coinGiftFactor": 1.25}]})");
        RegisterShippedDialogs({"CoinExchangeDialog", "CurrencyGiftDialog"});
        BuildUiRoot();
        UseShippedAdsSettings(config_.Path());
        AdsManager::Ins()->InitAds();
    }

    // `rows`: the exchange rows' JSON, without brackets.
    void WriteExchange(const std::string& rows) {
        Put(config_ / "GameAssets/GameSettingAsset.json", R"({"currencyExchanges": [)" + rows + "]}");
        GameSettingAsset::Reload();
    }
    void WriteGameConfig(const std::string& json) {
        Put(config_ / "GameAssets/GameConfig.json", json);
        GameConfig::Reload();
    }
    const std::string& LastDump() const { return script.context.dumps.back(); }
    // The game-analytics progressions reported from line `from` on.
    static std::vector<std::string> Progressions(size_t from) {
        std::vector<std::string> out;
        const auto lines = platform::AnalyticsLog::Lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i]["backend"] == "GameAnalytics") out.push_back(lines[i]["params"]["progression"].get<std::string>());
        return out;
    }
    static size_t AnalyticsCount() { return platform::AnalyticsLog::Lines().size(); }
};

}  // namespace gatehold::test
