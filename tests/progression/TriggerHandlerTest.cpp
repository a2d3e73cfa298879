#include "progression/TriggerHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "framework/boot/GlobalConfig.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/engine/SceneManager.h"
#include "presentation/views/DialogManager.h"
#include "progression/CurrencyFacade.h"
#include "progression/TriggerManager.h"
#include "tests/platform/TempFolder.h"
#include "tests/progression/CurrencyDialogFixture.h"

namespace gatehold {
namespace {

using H = TriggerHandler;

class TriggerHandlerFixture : public test::CurrencyDialogFixture {
protected:
    void SetUp() override {
        CurrencyDialogFixture::SetUp();
        SetAds(true);
    }
    void SetAds(bool on) {
        test::Put(config_ / "GameAssets/GlobalConfig.json", std::string(R"({"adsEnabled": )") + (on ? "true" : "false") + "}");
        GlobalConfig::Reload();
    }
    // The chance of a currency gift, on the gift settings of the fixture.
    void SetGiftChance(float chance) {
        WriteGameConfig(R"({"coinGiftValue": 10, "diamondGiftValue": 7, "maxCoinGift": 5, "maxDiamondGift": 5,
            "giftProbability": )" + std::to_string(chance) + "}");
    }
    static void MakeHandler() { platform::GameObject::Create("TriggerHandler")->AddComponent<TriggerHandler>(); }
    static std::vector<std::string> Showing() {
        std::vector<std::string> out;
        for (auto& d : DialogManager::Ins()->ShowingDialogs())
            if (d) out.push_back(d->name);
        return out;
    }
    // The whole pass, its delayed half included.
    void Pass() {
        TriggerManager::FirePass();
        Script("seconds 0.6\n");
    }
};

TEST_F(TriggerHandlerFixture, ItsCreationRegistersSevenActionsInOrderAndLeavesTheAdRemovalToItsWidget) {
    MakeHandler();
    EXPECT_EQ(TriggerManager::Registered(),
              (std::vector<std::string>{"First Day Login", "New Value Pack", "Offer Remove Ads", "Rank Update", "Currency Gift",
                                        "Daily Battle Pass Gift", "Show Rating"}));
    EXPECT_FALSE(TriggerManager::IsRegistered(H::kActiveRemoveAdsPack));
}

// One main-screen pass over the armed triggers (armed before the handler is made, as at a
// start whose login arms them early): which dialogs then show, what the player was given, and
// whether the gift's chance was drawn at all.
struct PassCase {
    const char* what;
    std::vector<std::string> armed;
    bool ads;
    float giftChance;
    bool dialogBefore;  // "CoinExchange" showing when the pass starts
    std::vector<std::string> showingAfter;
    double coins, cash;  // after the pass; 100 and 0 before
    bool draws;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.what; }

class TriggerPassTest : public TriggerHandlerFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPassTest, ThePassShowsWhatItsConditionsAllowAndDisarmsEverything) {
    const PassCase& c = GetParam();
    SetAds(c.ads);
    SetGiftChance(c.giftChance);
    for (const std::string& name : c.armed) TriggerManager::On(name);
    MakeHandler();
    if (c.dialogBefore) {
        ASSERT_NE(DialogManager::Ins()->Show("CoinExchange"), nullptr);
    }
    const std::vector<std::string> before = Showing();
    platform::Random untouched = platform::Random::Default();

    TriggerManager::FirePass();
    EXPECT_EQ(Showing(), before) << "the six wait for the delay";
    Script("seconds 0.6\n");
    EXPECT_EQ(Showing(), c.showingAfter);
    EXPECT_EQ(Coin::Value(), c.coins);
    EXPECT_EQ(Cash::Value(), c.cash);
    EXPECT_EQ(platform::Random::Default().NextUInt64() != untouched.NextUInt64(), c.draws);
    EXPECT_TRUE(TriggerManager::Armed().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerPassTest,
    ::testing::Values(
        PassCase{"a currency gift whose draw falls below the chance", {H::kCurrencyGift}, true, 1, false, {"CurrencyGift"}, 100, 0, true},
        PassCase{"a currency gift whose draw does not", {H::kCurrencyGift}, true, 0, false, {}, 100, 0, true},
        PassCase{"a currency gift with ads off: no draw", {H::kCurrencyGift}, false, 1, false, {}, 100, 0, false},
        PassCase{"a currency gift behind a dialog: no draw", {H::kCurrencyGift}, true, 1, true, {"CoinExchange"}, 100, 0, false},
        PassCase{"the daily pass gift, given even behind a dialog", {H::kDailyBattlePassGift}, true, 1, true, {"CoinExchange"}, 600, 20, false},
        PassCase{"the popups whose dialogs are not built show nothing",
                 {H::kFirstDayLogin, H::kNewValuePack, H::kRankUpdate, H::kOfferRemoveAdsPack, H::kShowRating, H::kActiveRemoveAdsPack},
                 true, 1, false, {}, 100, 0, false},
        PassCase{"nothing armed: nothing shown, nothing drawn", {}, true, 1, false, {}, 100, 0, false}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return "Case" + std::to_string(info.index); });

// Records, at every notification, whether the saved currency block is still as it was before the
// gift.
struct FileWatch : IObserver {
    explicit FileWatch(std::function<std::string()> read) : read(std::move(read)) {}
    void OnNotify(IObservable*, const Scopes& scopes) override {
        if (!armed) return;
        heard.push_back(scopes.empty() ? "" : scopes[0]);
        unchanged.push_back(read() == before);
    }
    std::function<std::string()> read;
    std::string before;
    bool armed = false;
    std::vector<std::string> heard;
    std::vector<bool> unchanged;
};

TEST_F(TriggerHandlerFixture, TheDailyPassGiftIsOneWriteBothCurrenciesHearOfAndComesOncePerArming) {
    MakeHandler();
    FileWatch watch([this] { return Stored("UserCurrency"); });
    Coin::Subscibe(&watch);
    Cash::Subscibe(&watch);
    UserCurrency::Ins()->Save();
    watch.before = Stored("UserCurrency");
    watch.armed = true;

    TriggerManager::On(H::kDailyBattlePassGift);
    Pass();
    EXPECT_EQ(watch.heard, (std::vector<std::string>{"Coin", "Cash"}));
    EXPECT_EQ(watch.unchanged, (std::vector<bool>{true, true})) << "nothing is written before both balances hold the gift";
    EXPECT_NE(Stored("UserCurrency"), watch.before);
    Pass();
    EXPECT_EQ(Coin::Value(), 600) << "a second pass without a new arming gives nothing";
    Coin::Unsubcribe(&watch);
    Cash::Unsubcribe(&watch);

    Restart();  // killed right after the write, without a quit
    EXPECT_EQ(Coin::Value(), 600);
    EXPECT_EQ(Cash::Value(), 20);
}

TEST(TriggerHandlerSceneTest, TheShippedMainSceneHoldsTheHandler) {
    test::TempFolder data;
    platform::Application::SetPersistentDataPath(data.Path().string());
    RegisterGameTypes();
    ASSERT_TRUE(platform::SceneManager::LoadScene("Main"));
    EXPECT_TRUE(TriggerHandler::Exists());
    EXPECT_EQ(TriggerManager::Registered().size(), 7u);
}

}  // namespace
}  // namespace gatehold
