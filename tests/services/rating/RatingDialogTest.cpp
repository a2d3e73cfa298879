// The rating prompt on its shipped layout: the stars lit by a tap, what rating or dismissing
// does to the store page and the player's record, and the prompt coming back five end screens
// after a dismissal, opened by the main screen's popup pass.
#include "services/rating/RatingDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/data/UserSaveData.h"
#include "platform/services/OpenLink.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "services/rating/GameRating.h"
#include "tests/progression/CurrencyDialogFixture.h"

namespace gatehold {
namespace {

class RatingDialogTest : public test::CurrencyDialogFixture {
protected:
    void SetUp() override {
        CurrencyDialogFixture::SetUp();
        // The save block is written only once every asset it is judged against has loaded.
        std::filesystem::copy_file(ShippedConfig() / "GameAssets/BattlePassAsset.json", config_ / "GameAssets/BattlePassAsset.json");
        RegisterShippedDialogs({"RatingDialog"});
    }
    static RatingDialog* Rating() { return DialogManager::Ins()->FindDialog<RatingDialog>(RatingDialog::kName); }
    // The lit stars, as '*' for lit and '.' for dark.
    static std::string Lit() {
        std::string out;
        for (const auto& star : Rating()->stars) out += star->gameObject().Children().front()->ActiveSelf() ? '*' : '.';
        return out;
    }
    void OpenRating() {
        ASSERT_NE(RatingDialog::Show(), nullptr);
        Script("frames 2\n");
    }
    static bool Rated() { return UserSaveData::Ins()->rated; }
};

TEST_F(RatingDialogTest, StarsThenRateOrDismiss) {
    struct Case {
        const char* what;
        int star;  // 1 to 5; 0: no tap, the stars as the dialog opens
        bool rate;
        const char* lit;
        bool storePage;
    };
    const Case cases[] = {
        {"opened: five stars, rated", 0, true, "*****", true},
        {"four stars open the store page", 4, true, "****.", true},
        {"three stars only end the prompts", 3, true, "***..", false},
        {"one star", 1, true, "*....", false},
        {"dismissed after choosing five", 5, false, "*****", false},
        {"dismissed after choosing two", 2, false, "**...", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserSaveData::Ins()->rated = false;
        const size_t links = platform::OpenLink::Opened().size();
        OpenRating();
        ASSERT_TRUE(Showing(RatingDialog::kName));
        if (c.star > 0) Script("tap Rating/Panel/Stars/Star" + std::to_string(c.star) + "\nframes 1\n");
        EXPECT_EQ(Lit(), c.lit);
        EXPECT_EQ(Rating()->currentRating, c.star > 0 ? c.star : 5);
        // Dismissed as a tap on the backdrop, outside the panel, does it.
        if (c.rate)
            Script("tap Rating/Panel/Rate\n");
        else
            Rating()->OnTouchOutside();
        Script("seconds 1\n");
        EXPECT_FALSE(Showing(RatingDialog::kName));
        EXPECT_EQ(Rated(), c.rate);
        ASSERT_EQ(platform::OpenLink::Opened().size(), links + (c.storePage ? 1 : 0));
        if (c.storePage) {
            EXPECT_EQ(platform::OpenLink::Opened().back(), "market://details?id=com.gatehold.game");
        }
    }
}

TEST_F(RatingDialogTest, ADismissedPromptComesBackFiveEndScreensLaterOnTheMainScreensPass) {
    platform::GameObject::Create("TriggerHandler")->AddComponent<TriggerHandler>();
    UserSaveData* save = UserSaveData::Ins();
    auto endScreens = [&](int count) {
        for (int i = 0; i < count; ++i) save->UpdateRatingCount();
    };
    auto pass = [&] {
        TriggerManager::FirePass();
        Script("seconds 0.6\n");
    };
    endScreens(4);
    pass();
    EXPECT_FALSE(Showing(RatingDialog::kName)) << "four end screens ask nothing";
    endScreens(1);
    pass();
    ASSERT_TRUE(Showing(RatingDialog::kName));
    Rating()->OnTouchOutside();
    Script("seconds 1\n");
    EXPECT_FALSE(save->rated);

    endScreens(4);
    pass();
    EXPECT_FALSE(Showing(RatingDialog::kName));
    endScreens(1);
    pass();
    ASSERT_TRUE(Showing(RatingDialog::kName)) << "asked again five end screens after the dismissal";
    Script("tap Rating/Panel/Rate\nseconds 1\n");
    EXPECT_TRUE(save->rated);
    endScreens(10);
    pass();
    EXPECT_FALSE(Showing(RatingDialog::kName)) << "rated: never asked again";
}

TEST_F(RatingDialogTest, ThePromptWaitsBehindAnotherDialog) {
    platform::GameObject::Create("TriggerHandler")->AddComponent<TriggerHandler>();
    ASSERT_NE(DialogManager::Ins()->ShowWithParams("CoinExchange", {10.0}), nullptr);
    TriggerManager::On(TriggerHandler::kShowRating);
    TriggerManager::FirePass();
    Script("seconds 0.6\n");
    EXPECT_FALSE(Showing(RatingDialog::kName));
    EXPECT_FALSE(TriggerManager::IsOn(TriggerHandler::kShowRating)) << "the pass disarms it either way";
}

}  // namespace
}  // namespace gatehold
