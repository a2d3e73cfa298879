#include "progression/CurrencyGiftDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/data/UserSaveData.h"
#include "platform/services/Network.h"
#include "platform/services/AdNetwork.h"
#include "presentation/effects/AnimRequestManager.h"
#include "progression/CurrencyFacade.h"
#include "tests/progression/CurrencyDialogFixture.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::LogLevel;
using platform::AdNetwork;
using platform::RewardedOutcome;

class CurrencyGiftDialogTest : public test::CurrencyDialogFixture {
protected:
    // The counters of gifts received today.
    static void Received(int32_t cash, int32_t coins) {
        UserSaveData::Ins()->maxDiamondGiftReceived = cash;
        UserSaveData::Ins()->maxCoinGiftReceived = coins;
    }
    static bool AnyDialogShowing() { return !DialogManager::Ins()->ShowingDialogs().empty(); }
};

TEST_F(CurrencyGiftDialogTest, TheShippedLayoutIsWiredByItsPaths) {
    test::LogRecorder log;
    auto* dialog = DialogManager::Ins()->FindDialog<CurrencyGiftDialog>(CurrencyGiftDialog::kName);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->icon);
    EXPECT_TRUE(dialog->valueText);
    EXPECT_TRUE(dialog->container);
    EXPECT_EQ(dialog->coinImage, "Icons/Currency/Coin");
    EXPECT_EQ(dialog->diamondImage, "Icons/Currency/Gem");
    EXPECT_FALSE(log.Has(LogLevel::Error, "")) << "the layout and its receive button's call load without a problem";
    EXPECT_FALSE(log.Has(LogLevel::Warning, ""));
}

// A watched video grants the gift once, counts it against its own cap, marks the rewarded-ad
// flag, closes the dialog, queues the fly-in and reports the bonus.
TEST_F(CurrencyGiftDialogTest, AWatchedVideoGrantsTheGiftOnceAndCountsIt) {
    struct Case {
        const char* what;
        int32_t cashReceived, coinsReceived;
        const char* sprite;
        const char* amountShown;
        double cashAfter, coinsAfter;
        int32_t cashCount, coinCount;
        int32_t flyInCurrency;
        const char* reported;
    };
    const std::vector<Case> cases = {
        {"coins capped: diamonds", 0, 5, "Icons/Currency/Gem", "7", 7, 100, 1, 5, 12, "0!Source!Ads!Bonus_Diamond!Diamond!7"},
        {"diamonds capped: coins at the rank's factor (12.5 rounds to even)", 5, 2, "Icons/Currency/Coin", "12", 0, 112, 5, 3,
         11, "0!Source!Ads!Bonus_Coin!Coin!12"},
    };
    // Through the network's own show, so that the show can be counted.
    AdNetwork::SetRewardedOutcome(RewardedOutcome::Rewarded);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cash::AddValue(-Cash::Value(), true);
        Coin::AddValue(-Coin::Value() + 100, true);
        Received(c.cashReceived, c.coinsReceived);
        UserSaveData::Ins()->coopPlayTimeForSearching = 0;
        AnimRequestManager::Ins()->currencyRequests.clear();

        CurrencyGiftDialog* dialog = CurrencyGiftDialog::Show();
        ASSERT_NE(dialog, nullptr);
        Script("seconds 0.5\ndump\n");
        EXPECT_NE(LastDump().find("Icon: image \"" + std::string(c.sprite) + "\"\n"), std::string::npos) << LastDump();
        EXPECT_NE(LastDump().find("Amount: text \"" + std::string(c.amountShown) + "\"\n"), std::string::npos) << LastDump();

        const size_t reportedFrom = AnalyticsCount();
        const int shows = AdNetwork::RewardedShows();
        Script("tap CurrencyGift/Panel/Receive\n");
        EXPECT_EQ(AdNetwork::RewardedShows(), shows + 1);
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(Cash::Value(), c.cashAfter);
        EXPECT_EQ(Coin::Value(), c.coinsAfter);
        EXPECT_EQ(UserSaveData::Ins()->maxDiamondGiftReceived, c.cashCount);
        EXPECT_EQ(UserSaveData::Ins()->maxCoinGiftReceived, c.coinCount);
        EXPECT_EQ(UserSaveData::Ins()->coopPlayTimeForSearching, 1);
        // The day's gift count is on disk with the gift, not left for the autosave: a kill after
        // the gift must not let the cap be passed.
        EXPECT_FALSE(UserSaveData::Ins()->dirty);
        const auto flyIns = AnimRequestManager::FindByCurrency(c.flyInCurrency);
        EXPECT_EQ(flyIns.size(), 1u);
        const std::vector<std::string> progressions = Progressions(reportedFrom);
        EXPECT_NE(std::find(progressions.begin(), progressions.end(), c.reported), progressions.end())
            << ::testing::PrintToString(progressions);

        // Receiving again on the closed dialog neither shows a video nor grants.
        dialog->DoReceive();
        EXPECT_EQ(AdNetwork::RewardedShows(), shows + 1);
        EXPECT_EQ(Cash::Value(), c.cashAfter);
        EXPECT_EQ(Coin::Value(), c.coinsAfter);
        Script("seconds 0.5\n");
    }
}

// A video that was not watched to its end grants nothing, counts nothing and leaves the dialog
// open for another try.
TEST_F(CurrencyGiftDialogTest, AVideoNotWatchedLeavesTheDialogOpenAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool videoShown;
    };
    const std::vector<Case> cases = {
        {"closed early", [] { AdNetwork::SetRewardedOutcome(RewardedOutcome::Closed); }, true},
        {"failed to show", [] { AdNetwork::SetRewardedOutcome(RewardedOutcome::ShowFail); }, true},
        {"no video to show", [] { AdNetwork::SetRewardedOutcome(RewardedOutcome::NoFill); }, false},
        {"offline", [] { platform::Network::SetReachable(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdNetwork::SetRewardedOutcome(RewardedOutcome::Rewarded);
        platform::Network::SetReachable(true);
        Received(0, 5);
        UserSaveData::Ins()->coopPlayTimeForSearching = 0;
        CurrencyGiftDialog* dialog = CurrencyGiftDialog::Show();
        ASSERT_NE(dialog, nullptr);
        Script("seconds 0.5\n");

        c.arrange();
        const int shows = AdNetwork::RewardedShows();
        Script("tap CurrencyGift/Panel/Receive\n");
        EXPECT_EQ(AdNetwork::RewardedShows(), shows + (c.videoShown ? 1 : 0));
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(Cash::Value(), 0);
        EXPECT_EQ(UserSaveData::Ins()->maxDiamondGiftReceived, 0);
        EXPECT_EQ(UserSaveData::Ins()->maxCoinGiftReceived, 5);
        EXPECT_EQ(UserSaveData::Ins()->coopPlayTimeForSearching, 0);

        // The next try, watched, takes the gift.
        AdNetwork::SetRewardedOutcome(RewardedOutcome::Rewarded);
        platform::Network::SetReachable(true);
        Script("tap CurrencyGift/Panel/Receive\n");
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(Cash::Value(), 7);
        EXPECT_EQ(UserSaveData::Ins()->maxDiamondGiftReceived, 1);
        Cash::AddValue(-Cash::Value(), true);
        Script("seconds 0.5\n");
    }
}

TEST_F(CurrencyGiftDialogTest, TheDailyCapsDecideTheGiftAndBothReachedOpenNothing) {
    // Four diamond gifts and five coin gifts taken (caps 5 and 5): always diamonds.
    for (int draw = 0; draw < 12; ++draw) {
        Received(4, 5);
        CurrencyGiftDialog* dialog = CurrencyGiftDialog::Show();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currency, Cash::Currency()) << "draw " << draw;
        EXPECT_EQ(dialog->value, 7);
        dialog->Hide(true);
    }
    // Taking that last diamond gift reaches both caps: from then on no gift opens.
    CurrencyGiftDialog* last = CurrencyGiftDialog::Show();
    ASSERT_NE(last, nullptr);
    last->DoReceive();
    EXPECT_EQ(UserSaveData::Ins()->maxDiamondGiftReceived, 5);
    Script("seconds 0.5\n");
    EXPECT_EQ(CurrencyGiftDialog::Show(), nullptr);
    EXPECT_FALSE(AnyDialogShowing());
    int32_t value = -1;
    EXPECT_EQ(CurrencyGiftDialog::RandomCurrency(value), nullptr);
    EXPECT_EQ(value, 0);

    // Both caps open: both kinds come up over a run of draws.
    Received(0, 0);
    bool sawCoins = false, sawCash = false;
    for (int draw = 0; draw < 40 && !(sawCoins && sawCash); ++draw) {
        CurrencyGiftDialog* dialog = CurrencyGiftDialog::Show();
        ASSERT_NE(dialog, nullptr);
        sawCoins |= dialog->currency == Coin::Currency();
        sawCash |= dialog->currency == Cash::Currency();
        dialog->Hide(true);
    }
    EXPECT_TRUE(sawCoins && sawCash);
}

}  // namespace
}  // namespace gatehold
