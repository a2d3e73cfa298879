// The prize wheels: the draw by weight, the turn, what a paid, premium, free and ad spin costs and
// grants, and the wheel's buttons and looks between spins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/data/LocalData.h"
#include "framework/items/UserCurrency.h"
#include "framework/time/TimerSetting.h"
#include "framework/time/UserTimer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/services/AdNetwork.h"
#include "progression/CurrencyFacade.h"
#include "progression/spin/SpinSetting.h"
#include "progression/spin/SpinWheelDialog.h"
#include "progression/spin/UISpinController.h"
#include "progression/spin/UISpinInfo.h"
#include "progression/spin/UISpinItem.h"
#include "tests/progression/CurrencyDialogFixture.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::AdNetwork;
using platform::GameObject;
using platform::LogLevel;
using platform::RewardedOutcome;

// These ids repeat as plain numbers in the JSON below: 1 and 2 in kSpins, 51 and 52 both in the
// timers that SetUp writes and in the wheels' freeSpinTimer and premiumSpinTimer. Changing a
// constant alone leaves the tests asking for a wheel or timer that the settings do not hold.
constexpr int32_t kPaidWheel = 1;
constexpr int32_t kFreeWheel = 2;
constexpr int32_t kFreeTimer = 51;
constexpr int32_t kPremiumTimer = 52;

// Two wheels of three prizes weighing 1, 1 and 98: 10 coins, 20 coins, 1 diamond. The paid one
// costs 30 coins, or 5 diamonds for three times the prize within a minute of a spin; the free
// one cools down for a minute.
class SpinWheelTest : public test::CurrencyDialogFixture {
protected:
    // Each test starts from the same settings: the base fixture is set up first, then both JSON
    // files are written and reloaded. A test that writes wheels of its own therefore leaves
    // nothing behind for the next.
    void SetUp() override {
        CurrencyDialogFixture::SetUp();
        // Both periods last 60 seconds, so the tests step the clock by 61 to be just past the end
        // of either.
        test::Put(config_ / "GameAssets/TimerSetting.json", R"({"timers": [
            {"id": 51, "name": "Free Spin", "duration": 60}, {"id": 52, "name": "Premium Spin", "duration": 60}]})");
        TimerSetting::Reload();
        WriteSpins(kSpins);
    }
    // Both wheels use this one list, so an item id means the same prize on each. The weights add
    // up to 100 and every ratioPercent is the weight's share of that, 98 of 100 being 0.98, which
    // ValidateData demands. Each min equals its max, so a prize's amount is exact and balances can
    // be compared with ==.
    static constexpr const char* kPrizes = R"([
        {"id": 1, "name": "Ten", "ratio": 1, "ratioPercent": 0.01,
         "reward": {"currencies": [{"contentId": 11, "amount": {"min": 10, "max": 10}}]}},
        {"id": 2, "name": "Twenty", "ratio": 1, "ratioPercent": 0.01,
         "reward": {"currencies": [{"contentId": 11, "amount": {"min": 20, "max": 20}}]}},
        {"id": 3, "name": "Gem", "ratio": 98, "ratioPercent": 0.98,
         "reward": {"currencies": [{"contentId": 12, "amount": {"min": 1, "max": 1}}]}}])";
    // The paid wheel has a cost and a premiumCost but no watchAd; the free one has watchAd and a
    // cooldown timer but no price. Neither breaks a rule of the check, and the test of the check
    // relies on that for its first expectation.
    static inline const std::string kSpins = std::string(R"({"spins": [
        {"id": 1, "name": "Paid", "multiplyValue": 3, "cost": {"currencyId": 11, "value": 30},
         "premiumCost": {"currencyId": 12, "value": 5}, "premiumSpinTimer": 52, "spinItems": )") + kPrizes + R"(},
        {"id": 2, "name": "Free", "watchAd": true, "freeSpinTimer": 51, "spinItems": )" + kPrizes + "}]}";

    // Replaces the whole set of wheels, not one wheel in it. The reload is needed for
    // SpinSetting::Ins() to show the new text.
    void WriteSpins(const std::string& json) {
        test::Put(config_ / "GameAssets/SpinSetting.json", json);
        SpinSetting::Reload();
    }

    // A wheel of the three prizes' cells, at 0, 120 and 240 degrees, with its buttons and price.
    UISpinController* Wheel(int32_t spinId) {
        // The parts are made before the controller so that its fields can point at them, and the
        // cells after it because each points back at the wheel. onRequestAd stays unset, so a test
        // that wants videos must give the wheel a host itself.
        GameObject* node = GameObject::Create("Wheel " + std::to_string(spinId));
        node->AddComponent<platform::Image>([](platform::Image& i) { i.sprite = "Wheel/Normal"; });
        platform::Button* spin = Part<platform::Button>("Spin", node);
        platform::Button* ad = Part<platform::Button>("Ad", node);
        platform::Text* priceText = Label("Price", node);
        UIPrice* tag = Part<UIPrice>("Tag", node);
        tag->priceText = priceText;
        platform::Image* pointer = Picture("Pointer");
        UISpinController* wheel = node->AddComponent<UISpinController>([&](UISpinController& c) {
            c.spinId = spinId;
            c.spinButton = spin;
            c.adButton = ad;
            c.price = tag;
            c.cursor = pointer;
            // With no padding the prize stops exactly under the pointer, and with round at 2 a
            // turn is 720 degrees plus the cell's own angle. The turn test computes its expected
            // duration from these two values.
            c.anglePadding = 0;
            c.round = 2;
            c.normalBackgroundSprite = {"Wheel/Normal"};
            c.premiumBackgroundSprite = {"Wheel/Premium"};
            c.normalCursorSprite = {"Pointer/Normal"};
            c.premiumCursorSprite = {"Pointer/Premium"};
        });
        for (int32_t i = 0; i < 3; ++i) {
            GameObject* cell = GameObject::Create("Cell" + std::to_string(i + 1), node);
            // The cells with ids 1, 2 and 3 stand at 0, 120 and 240 degrees. The angle is local,
            // so it holds on the wheel however far earlier spins have turned it.
            cell->transform.SetLocalEulerAngles({0, 0, 120.0f * static_cast<float>(i)});
            cell->AddComponent<UISpinItem>([&](UISpinItem& c) {
                c.spinController = wheel;
                c.spinItemId = i + 1;
            });
        }
        return wheel;
    }
    // Looks a cell up by its prize id, not by its place on the wheel. The result is null when no
    // cell has the id, as happens once a test has renumbered it.
    static UISpinItem* Cell(UISpinController* wheel, int32_t itemId) {
        for (UISpinItem* cell : wheel->SpinItems())
            if (cell->spinItemId == itemId) return cell;
        return nullptr;
    }
    // Frames until the turn ends (at most 20 s); false when it did not.
    static bool Finish(UISpinController* wheel) {
        for (int i = 0; i < 1200 && wheel->Spinning(); ++i) Frame();
        return !wheel->Spinning();
    }
    // Frames until the video is answered and the turn (if any) ends.
    static void Settle(UISpinController* wheel) {
        for (int i = 0; i < 600; ++i) Frame();
        Finish(wheel);
    }
    // Creates the timer when there is none yet, so a test can ask about a period that no spin has
    // started.
    static Timer* TimerOf(int32_t id) { return UserTimer::Ins()->FindOrCreate(id); }
    // Reads the button's own active flag, which is separate from interactable: a paid wheel short
    // of money still shows its button but does not let it be pressed.
    static bool Shown(const platform::ObjectRef<platform::Button>& button) { return button->gameObject().ActiveSelf(); }
    static double Coins() { return UserCurrency::Ins()->Get(test::kCoin)->Value(); }
    static double Gems() { return UserCurrency::Ins()->Get(test::kCash)->Value(); }
    // Setting a balance this way also reaches the wheel: the tests read the button's interactable
    // straight after it, without calling UpdateUI.
    static void SetCoins(double v) { UserCurrency::Ins()->Get(test::kCoin)->SetValue(v, true); }
    static void SetGems(double v) { UserCurrency::Ins()->Get(test::kCash)->SetValue(v, true); }
};

// The draw sorts the weights from the lightest, adds them up and picks the first whose running sum
// is above r. For 1, 1, 98 the sums are 1, 2 and 100, so r = 2.5 passes the first two and falls to
// the third prize. The result is the index in the list as given, not in the sorted order.
TEST(SpinPickTest, TheDrawWalksThePrizesFromTheLightestUp) {
    struct Case {
        const char* what;
        std::vector<int32_t> weights;
        float r;
        size_t picked;
    };
    // The comparison is strict, which settles the edges. With weights 0 and 4 and r = 0, 0 < 0
    // fails and 0 < 4 picks index 1, so a weightless prize cannot win. With 5, -3, 2 the sums are
    // 0, 2 and 7, and r = 1 gives index 2. An r equal to the whole sum is below no running sum and
    // falls back to the lightest prize.
    const Case cases[] = {
        {"inside the heavy prize's share", {1, 1, 98}, 2.5f, 2},
        {"inside the first light prize's share", {1, 1, 98}, 0.5f, 0},
        {"the light prizes come first whatever their place", {98, 1, 1}, 0.5f, 1},
        {"a draw at the whole sum gives the lightest", {1, 1, 98}, 100.0f, 0},
        {"a draw at the whole sum gives the lightest, wherever it is", {5, 2, 9}, 16.0f, 1},
        {"all weights 0: the first", {0, 0, 0}, 0.0f, 0},
        {"a weight below 0 counts as 0", {5, -3, 2}, 1.0f, 2},
        {"a weight of 0 never wins a draw inside the sum", {0, 4}, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto picked = UISpinController::PickByWeight(c.weights, c.r);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(*picked, c.picked);
    }
    // Without prizes there is no index to give, so the result is empty and not 0; a caller has to
    // test it before use.
    EXPECT_FALSE(UISpinController::PickByWeight({}, 0).has_value());
}

// The target is the wheel's angle with the cell's angle and padding taken off or added, less the
// whole turns. With the flag false that is 30 - 90 - 5 - 3600 = -3665; with it true, 30 + 90 + 5 -
// 3600 = -3475.
TEST(SpinPickTest, TheTargetAngleBringsThePrizeUnderThePointer) {
    // A wheel at 30 degrees whose prize cell is at 90 (world), 5 degrees of padding, 10 turns.
    EXPECT_FLOAT_EQ(UISpinController::TargetAngle(false, 90, 5, 30, 10), -3665);
    // The flag changes the sign of the cell's angle and the padding only; the 3600 degrees of
    // whole turns are taken off in both cases.
    EXPECT_FLOAT_EQ(UISpinController::TargetAngle(true, 90, 5, 30, 10), -3475);
}

// Two spins to the same cell show that the turn is measured from where the wheel stands, not from
// its starting position. The balances cover both prices: 30 coins for the first spin, 5 diamonds
// for the second.
TEST_F(SpinWheelTest, TheWheelTurnsAtItsSpeedOnUnscaledTimeAndStopsWithThePrizeUnderThePointer) {
    UISpinController* wheel = Wheel(kPaidWheel);
    wheel->angleSpeed = 420;
    SetCoins(1000);
    SetGems(100);  // the second spin falls in the premium period
    platform::Time::SetTimeScale(0);  // a paused game does not stop the wheel
    for (int spin = 0; spin < 2; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin + 1));
        UISpinItem* cell = Cell(wheel, 2);  // at 120 degrees on the wheel
        // Read in world space and before the spin, since the first turn leaves the wheel rotated.
        // For the first spin the cell is at 120 degrees, so the turn covers 840 degrees and takes
        // 840 / 420 = 2 seconds.
        const float cellAngle = std::fmod(cell->gameObject().transform.EulerAngles().z + 360.0f, 360.0f);
        wheel->Spin(cell);
        ASSERT_TRUE(wheel->Spinning());
        ASSERT_TRUE(wheel->Rotation());
        Frame();
        // Two whole turns and the cell's angle back to the pointer, at 420 degrees a second.
        const double expected = (720.0 + cellAngle) / 420.0;
        EXPECT_NEAR(wheel->Rotation()->Duration(), expected, 1e-3);
        ASSERT_TRUE(Finish(wheel));
        const float z = cell->gameObject().transform.EulerAngles().z;
        // Folds the angle into -180 to 180 before comparing. A cell resting at 359.98 degrees is
        // 0.02 from the pointer: 359.98 + 540 leaves 179.98 after the division by 360, and less
        // 180 that is -0.02.
        EXPECT_NEAR(std::fmod(z + 540.0f, 360.0f) - 180.0f, 0.0f, 0.05f) << "the prize stops under the pointer";
        EXPECT_EQ(wheel->SelectedItem(), cell);
    }
    // The time scale is engine-wide and not part of the wheel, so it has to be put back for the
    // tests that follow.
    platform::Time::SetTimeScale(1);
}

// One wheel goes through three states: the normal price, the premium period opened by the first
// spin, and normal again. The coins run 100, 80, 110, and each step starts from the balance the
// one before it left.
TEST_F(SpinWheelTest, APaidSpinTakesItsPriceWithThePrizeAndOpensThePremiumPeriod) {
    UISpinController* wheel = Wheel(kPaidWheel);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Shown(wheel->spinButton));
    EXPECT_TRUE(wheel->spinButton->interactable);
    EXPECT_EQ(wheel->price->priceText->text, "30");

    // Counted just before the spin, so the comparison covers the start of the turn alone. Price
    // and prize belong to one step at the end; if something were saved at the start, a game closed
    // mid-turn could keep half of the spin.
    const int writes = LocalData::Problems().writes;
    wheel->Spin(Cell(wheel, 1));
    EXPECT_TRUE(wheel->Spinning());
    EXPECT_FALSE(Shown(wheel->spinButton)) << "no button while the wheel turns";
    EXPECT_EQ(Coins(), 100) << "the price goes with the prize, at the end of the turn";
    EXPECT_EQ(LocalData::Problems().writes, writes) << "nothing is written as the turn starts";
    ASSERT_TRUE(Finish(wheel));
    EXPECT_EQ(Coins(), 100 - 30 + 10);
    EXPECT_FALSE(wheel->IsPremiumSpin());
    // The period opens when the spin is settled, so the spin that opens it is still a normal one,
    // as IsPremiumSpin shows just above.
    EXPECT_TRUE(UISpinController::IsRunning(TimerOf(kPremiumTimer)));

    // Within the minute: the premium look, its price in diamonds the player does not have.
    EXPECT_EQ(wheel->price->priceText->text, "5");
    EXPECT_EQ(wheel->GetComponent<platform::Image>()->sprite, "Wheel/Premium");
    EXPECT_EQ(wheel->cursor->sprite, "Pointer/Premium");
    for (UISpinItem* cell : wheel->SpinItems()) EXPECT_EQ(cell->Multiply(), 3);
    EXPECT_FALSE(wheel->spinButton->interactable);
    // The player has 80 coins here, enough for the normal price of 30. The refusal shows that the
    // premium period asks for its own currency and does not fall back to coins.
    wheel->Spin(Cell(wheel, 1));
    EXPECT_FALSE(wheel->Spinning()) << "a price not covered takes nothing and does not turn";
    EXPECT_EQ(Coins(), 80);

    // The diamonds come: the wheel follows the premium price's currency too.
    SetGems(7);
    EXPECT_TRUE(wheel->spinButton->interactable);
    wheel->Spin(Cell(wheel, 1));
    EXPECT_TRUE(wheel->IsPremiumSpin());
    ASSERT_TRUE(Finish(wheel));
    EXPECT_EQ(Gems(), 7 - 5);
    EXPECT_EQ(Coins(), 80 + 3 * 10) << "a premium prize counts multiplyValue times";

    // The period over: the normal look and price again.
    clock_->AdvanceSeconds(61);
    // Moving the clock tells the wheel nothing by itself, so the look is refreshed by hand. The
    // cooldown test shows the other way, through the timer's CheckEnd.
    wheel->UpdateUI();
    EXPECT_EQ(wheel->price->priceText->text, "30");
    EXPECT_EQ(wheel->GetComponent<platform::Image>()->sprite, "Wheel/Normal");
    for (UISpinItem* cell : wheel->SpinItems()) EXPECT_EQ(cell->Multiply(), 1);
}

// The price is checked twice, when the spin starts and again when it is settled. The first part
// fails the first check, the last part passes it and fails the second.
TEST_F(SpinWheelTest, APaidWheelShortOfMoneyAndASecondSpinWhileTurningDoNothing) {
    UISpinController* wheel = Wheel(kPaidWheel);
    SetCoins(20);
    EXPECT_FALSE(wheel->spinButton->interactable);
    wheel->Spin();
    EXPECT_FALSE(wheel->Spinning());
    EXPECT_FALSE(wheel->Rotation());
    EXPECT_EQ(Coins(), 20);
    EXPECT_FALSE(UISpinController::IsRunning(TimerOf(kPremiumTimer)));

    SetCoins(100);
    wheel->Spin(Cell(wheel, 1));
    // The turn is held so that it can be compared after the two extra spins. The same tween and
    // the same selected cell mean that the later calls neither restarted the turn nor changed its
    // prize.
    const platform::Tween::Ptr turn = wheel->Rotation();
    wheel->Spin(Cell(wheel, 2));
    wheel->Spin();
    EXPECT_EQ(wheel->SelectedItem(), Cell(wheel, 1));
    EXPECT_EQ(wheel->Rotation(), turn);
    ASSERT_TRUE(Finish(wheel));
    EXPECT_EQ(Coins(), 100 - 30 + 10) << "one price and one prize";

    // The coins spent elsewhere while the wheel turns: the spin is void, and no period starts.
    clock_->AdvanceSeconds(61);
    wheel->UpdateUI();
    // A spin inside the premium period would cost diamonds and be refused, so the void spin below
    // could not be tested without the first period being over.
    ASSERT_FALSE(UISpinController::IsRunning(TimerOf(kPremiumTimer)));
    wheel->Spin(Cell(wheel, 1));
    // The wheel held 80 coins when the turn started, so the spin was allowed. At its end 10 do not
    // cover 30, and the prize is withheld too: a prize granted without its price would show as 20.
    SetCoins(10);
    ASSERT_TRUE(Finish(wheel));
    EXPECT_EQ(Coins(), 10) << "nothing taken, nothing granted";
    EXPECT_FALSE(UISpinController::IsRunning(TimerOf(kPremiumTimer)));
}

// Disabling the wheel settles the spin right away instead of dropping it: price, prize and timer
// all follow as if the turn had ended. The paid wheel ends at 100 - 30 + 20 = 90 coins, the free
// one at 120.
TEST_F(SpinWheelTest, AWheelDisabledMidTurnEndsTheSpinAtOnce) {
    struct Case {
        int32_t spinId;
        double coins;  // after the spin
        int32_t timer;  // started by the spin
    };
    for (const Case& c : {Case{kPaidWheel, 100 - 30 + 20, kPremiumTimer}, Case{kFreeWheel, 100 + 20, kFreeTimer}}) {
        SCOPED_TRACE(c.spinId);
        SetCoins(100);
        UISpinController* wheel = Wheel(c.spinId);
        wheel->Spin(Cell(wheel, 2));
        // Half a second, well short of the two whole turns, so the wheel is disabled while it
        // really turns.
        for (int i = 0; i < 30; ++i) Frame();
        // Keeps the tween reachable after the wheel is disabled, so that the test can see it was
        // cancelled and not just forgotten. A tween left running could reach its end and grant the
        // prize a second time.
        const platform::Tween::Ptr turn = wheel->Rotation();
        ASSERT_TRUE(turn);
        wheel->gameObject().SetActive(false);
        EXPECT_FALSE(wheel->Spinning());
        EXPECT_FALSE(turn->IsActive()) << "the turn is cancelled";
        EXPECT_EQ(Coins(), c.coins) << "the price is not kept without the prize";
        EXPECT_TRUE(UISpinController::IsRunning(TimerOf(c.timer)));
        wheel->gameObject().SetActive(true);
        EXPECT_FALSE(wheel->Spinning());
        // More than six seconds of frames after the wheel is enabled again give a leftover
        // callback the time to show itself in the balance.
        for (int i = 0; i < 400; ++i) Frame();
        EXPECT_EQ(Coins(), c.coins) << "nothing more comes of the cancelled turn";
        platform::Engine::Destroy(&wheel->gameObject());
        Frame();
    }
}

TEST_F(SpinWheelTest, AFreeSpinStartsTheCooldownDuringWhichOnlyTheAdControlShows) {
    UISpinController* wheel = Wheel(kFreeWheel);
    EXPECT_TRUE(Shown(wheel->spinButton));
    EXPECT_FALSE(Shown(wheel->adButton));
    EXPECT_FALSE(wheel->price->gameObject().ActiveSelf()) << "a free wheel shows no price";
    int asked = 0;
    // Only counts the request and never answers it, so a spin that wrongly asked for a video would
    // show in the count and leave the coins at 100.
    wheel->onRequestAd = [&](std::function<void(bool)>) { ++asked; };
    wheel->Spin(Cell(wheel, 2));
    ASSERT_TRUE(Finish(wheel));
    EXPECT_EQ(asked, 0) << "the first spin is free";
    EXPECT_EQ(Coins(), 120);
    EXPECT_TRUE(UISpinController::IsRunning(TimerOf(kFreeTimer)));
    EXPECT_FALSE(Shown(wheel->spinButton));
    EXPECT_TRUE(Shown(wheel->adButton));

    // The cooldown's end reaches the wheel through the timer.
    clock_->AdvanceSeconds(61);
    // The timer has to notice its own end before it can tell the wheel; no UpdateUI is called
    // here, so the buttons can only change through that notice.
    TimerOf(kFreeTimer)->CheckEnd();
    EXPECT_TRUE(Shown(wheel->spinButton));
    EXPECT_FALSE(Shown(wheel->adButton));
}

// Started() stays true until something checks the end, for example when the time ran out while no
// one was looking. IsRunning goes by the end time instead, and both the buttons and the choice
// between a free and an ad spin follow it.
TEST_F(SpinWheelTest, ATimerPastItsEndIsIdleWhateverItsSavedStateSays) {
    Timer* cooldown = TimerOf(kFreeTimer);
    cooldown->Start();
    clock_->AdvanceSeconds(61);
    ASSERT_TRUE(cooldown->Started()) << "nobody noticed the end";
    EXPECT_FALSE(UISpinController::IsRunning(cooldown));
    UISpinController* wheel = Wheel(kFreeWheel);
    EXPECT_TRUE(Shown(wheel->spinButton));
    EXPECT_FALSE(Shown(wheel->adButton));
    int asked = 0;
    wheel->onRequestAd = [&](std::function<void(bool)>) { ++asked; };
    wheel->Spin(Cell(wheel, 1));
    ASSERT_TRUE(Finish(wheel));
    EXPECT_EQ(asked, 0) << "an idle cooldown asks no video";
    EXPECT_EQ(Coins(), 110);
    EXPECT_TRUE(UISpinController::IsRunning(cooldown)) << "the cooldown starts anew";
    // 60 seconds left means a fresh cooldown. One second of slack allows for the time that passes
    // around the turn.
    EXPECT_NEAR(UITimer::RemainingSeconds(*cooldown), 60, 1);
}

TEST_F(SpinWheelTest, AnAdSpinTurnsOnlyWhenTheVideoPaid) {
    struct Case {
        const char* what;
        RewardedOutcome outcome;
        double coins;  // after the ad spin
    };
    const Case cases[] = {
        {"the video paid", RewardedOutcome::Rewarded, 120 + 20},
        {"closed early", RewardedOutcome::Closed, 120},
        {"no video", RewardedOutcome::NoFill, 120},
        {"failed to show", RewardedOutcome::ShowFail, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCoins(100);
        // The case before left the cooldown running. Without the stop, the first spin here would
        // ask for a video instead of being the free one.
        TimerOf(kFreeTimer)->Stop();
        UISpinController* wheel = Wheel(kFreeWheel);
        wheel->onRequestAd = &SpinWheelDialog::RequestAd;
        // Uses up the free spin, 100 + 20 = 120, so that the next spin on this wheel has to go
        // through a video.
        wheel->Spin(Cell(wheel, 2));
        ASSERT_TRUE(Finish(wheel));
        ASSERT_EQ(Coins(), 120);
        const int64_t cooldownEnd = TimerOf(kFreeTimer)->EndTime();

        AdNetwork::SetRewardedOutcome(c.outcome);
        wheel->Spin(Cell(wheel, 2));
        // Aimed at another prize so that it would be seen: had the second tap replaced the first,
        // the paid case would end at 130 coins, and had both counted, at 150, not 140.
        wheel->Spin(Cell(wheel, 1));  // a second tap while the video is under way
        Settle(wheel);
        EXPECT_EQ(Coins(), c.coins);
        // Comparing the end time catches both a restart and a stop, which a check that the timer
        // still runs would not.
        EXPECT_EQ(TimerOf(kFreeTimer)->EndTime(), cooldownEnd) << "an ad spin leaves the cooldown as it runs";
        EXPECT_TRUE(Shown(wheel->adButton));
        EXPECT_FALSE(Shown(wheel->spinButton));
        platform::Engine::Destroy(&wheel->gameObject());
        Frame();
    }
}

// With onRequestAd unset there is no one to show a video. The spin is refused with a warning and
// the ad button stays, since turning anyway would give endless free spins during the cooldown.
TEST_F(SpinWheelTest, WithoutAHostTheAdControlDoesNotSpinForFree) {
    UISpinController* wheel = Wheel(kFreeWheel);
    wheel->Spin(Cell(wheel, 1));
    ASSERT_TRUE(Finish(wheel));
    ASSERT_EQ(Coins(), 110);
    test::LogRecorder log;
    wheel->Spin(Cell(wheel, 1));
    EXPECT_FALSE(wheel->Spinning());
    Settle(wheel);
    EXPECT_EQ(Coins(), 110);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no host for its videos")) << "refused, and said so";
    EXPECT_TRUE(Shown(wheel->adButton));
}

TEST_F(SpinWheelTest, TheWeightedDrawOnlyPicksPrizesThatExist) {
    UISpinController* wheel = Wheel(kPaidWheel);
    // A cell on the wheel whose id 99 is no prize in the setting. The draw must leave it out,
    // because there is no weight to draw it by and no reward to grant.
    GameObject* stray = GameObject::Create("Stray", &wheel->gameObject());
    stray->AddComponent<UISpinItem>([&](UISpinItem& c) {
        c.spinController = wheel;
        c.spinItemId = 99;
    });
    SetCoins(100000);
    // The fixed seed makes the 40 draws the same in every run. About 39 heavy prizes are expected
    // at 98 of 100, so the limit of 30 leaves wide room if the order of draws changes.
    platform::Random::Default().Seed(7);
    int heavy = 0;
    for (int spin = 0; spin < 40; ++spin) {
        wheel->Spin();
        ASSERT_TRUE(Finish(wheel));
        ASSERT_NE(wheel->SelectedItem(), nullptr);
        EXPECT_NE(wheel->SelectedItem()->spinItemId, 99);
        heavy += wheel->SelectedItem()->spinItemId == 3 ? 1 : 0;
        clock_->AdvanceSeconds(61);  // out of the premium period
    }
    EXPECT_GE(heavy, 30) << "the prize weighing 98 of 100 wins most draws";
}

// The fraction is multiplied by 100 and padded to two digits before the point, so 0.05 reads 05
// and 1 reads 100. Without decimals a half rounds up: 0.125 is 12.5 and shows as 13, where
// printf's own rounding to even would give 12.
TEST(SpinPercentTest, TheChanceShowsAsAPercentageOfTwoDigitsAtLeast) {
    struct Case {
        double fraction;
        const char* decimals;
        const char* whole;
    };
    const Case cases[] = {
        {0.05, "05.00%", "05%"}, {0.25, "25.00%", "25%"},   {0, "00.00%", "00%"},
        {1, "100.00%", "100%"},  {0.125, "12.50%", "13%"},  {0.0004, "00.04%", "00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(UISpinInfo::FormatPercent(c.fraction, true), c.decimals);
        EXPECT_EQ(UISpinInfo::FormatPercent(c.fraction, false), c.whole);
    }
}

// The rows are made from a template that sits in the same list. The second pass checks that
// filling the list again reuses or replaces the rows instead of adding three more.
TEST_F(SpinWheelTest, ThePrizeListHasOneFilledRowPerPrizeInListOrder) {
    GameObject* list = GameObject::Create("List");
    GameObject* templ = GameObject::Create("Row", list);
    platform::Text* name = Label("Name", templ);
    platform::Text* percent = Label("Percent", templ);
    UISpinInfo* row = templ->AddComponent<UISpinInfo>([&](UISpinInfo& i) {
        i.nameText = name;
        i.percentText = percent;
    });
    UISpinInfoContainer* container = list->AddComponent<UISpinInfoContainer>([&](UISpinInfoContainer& c) {
        c.spinId = kFreeWheel;
        c.infoTemplate = row;
    });
    for (int pass = 0; pass < 2; ++pass) {
        container->UpdateChildren();
        Frame();
        std::vector<std::string> rows;
        for (GameObject* child : list->Children()) {
            // Only active children count as rows, since the template or a spare row may stay in
            // the list switched off.
            if (!child->ActiveSelf()) continue;
            const UISpinInfo* info = child->GetComponent<UISpinInfo>();
            ASSERT_NE(info, nullptr);
            rows.push_back(info->nameText->text + " " + info->percentText->text);
        }
        EXPECT_EQ(rows, (std::vector<std::string>{"Ten 01.00%", "Twenty 01.00%", "Gem 98.00%"})) << "pass " << pass;
    }
}

// The intact setting must give no problem at all, otherwise a fault found below might have been
// there from the start. Each case then swaps in one wheel built around a single fault.
TEST_F(SpinWheelTest, TheCheckRefusesWheelsThatCannotBeSpunFairly) {
    EXPECT_EQ(SpinSetting::Ins()->ValidateData(), std::vector<std::string>{});
    struct Case {
        const char* what;
        const char* wheel;
        // A piece of the expected message, not the whole line. Other problems may be reported
        // beside it, as in the chance case, where 3 of 4 is also not the 0.5 that the second prize
        // states.
        const char* problem;
    };
    const Case cases[] = {
        {"no prize", R"({"id": 1, "name": "W", "watchAd": true, "freeSpinTimer": 51})", "a wheel needs at least one prize"},
        {"weights of 0", R"({"id": 1, "name": "W", "watchAd": true, "freeSpinTimer": 51, "spinItems": [
            {"id": 1, "name": "P", "ratio": 0, "ratioPercent": 0, "reward": {"currencies": [{"contentId": 11}]}}]})",
         "the weights add up to 0"},
        {"a weight below 0", R"({"id": 1, "name": "W", "watchAd": true, "freeSpinTimer": 51, "spinItems": [
            {"id": 1, "name": "P", "ratio": 1, "ratioPercent": 1, "reward": {"currencies": [{"contentId": 11}]}},
            {"id": 2, "name": "Q", "ratio": -1, "ratioPercent": 0, "reward": {"currencies": [{"contentId": 11}]}}]})",
         "spinItems[1] (id 2, \"Q\").ratio: -1: a weight is 0 or more"},
        {"a free wheel without its timer", R"({"id": 1, "name": "W", "watchAd": true, "spinItems": [
            {"id": 1, "name": "P", "ratio": 1, "ratioPercent": 1, "reward": {"currencies": [{"contentId": 11}]}}]})",
         "freeSpinTimer: a free wheel needs the timer of its cooldown"},
        {"a timer that does not exist", R"({"id": 1, "name": "W", "premiumSpinTimer": 77, "multiplyValue": 2,
            "cost": {"currencyId": 11, "value": 1}, "premiumCost": {"currencyId": 12, "value": 1}, "spinItems": [
            {"id": 1, "name": "P", "ratio": 1, "ratioPercent": 1, "reward": {"currencies": [{"contentId": 11}]}}]})",
         "premiumSpinTimer: no timer of GameAssets/TimerSetting.json has the id 77"},
        {"a multiplier that is not whole", R"({"id": 1, "name": "W", "multiplyValue": 2.5,
            "cost": {"currencyId": 11, "value": 1}, "premiumCost": {"currencyId": 12, "value": 1}, "spinItems": [
            {"id": 1, "name": "P", "ratio": 1, "ratioPercent": 1, "reward": {"currencies": [{"contentId": 11}]}}]})",
         "multiplyValue: 2.5: the premium multiplier is a whole number from 1 up"},
        {"a multiplier below 1", R"({"id": 1, "name": "W", "multiplyValue": 0,
            "cost": {"currencyId": 11, "value": 1}, "premiumCost": {"currencyId": 12, "value": 1}, "spinItems": [
            {"id": 1, "name": "P", "ratio": 1, "ratioPercent": 1, "reward": {"currencies": [{"contentId": 11}]}}]})",
         "multiplyValue: 0: the premium multiplier"},
        {"a price in no currency", R"({"id": 1, "name": "W", "multiplyValue": 1,
            "cost": {"currencyId": 99, "value": 1}, "premiumCost": {"currencyId": 12, "value": 1}, "spinItems": [
            {"id": 1, "name": "P", "ratio": 1, "ratioPercent": 1, "reward": {"currencies": [{"contentId": 11}]}}]})",
         "cost.currencyId: no currency of GameAssets/GameDefinitionAsset.json has the id 99"},
        {"a chance that is not the weight's share", R"({"id": 1, "name": "W", "watchAd": true, "freeSpinTimer": 51,
            "spinItems": [
            {"id": 1, "name": "P", "ratio": 1, "ratioPercent": 0.5, "reward": {"currencies": [{"contentId": 11}]}},
            {"id": 2, "name": "Q", "ratio": 3, "ratioPercent": 0.5, "reward": {"currencies": [{"contentId": 11}]}}]})",
         "spinItems[0] (id 1, \"P\").ratioPercent: 0.5 but the weight 1 of 4 is a share of 0.2500"},
        {"a prize of a currency that does not exist", R"({"id": 1, "name": "W", "watchAd": true, "freeSpinTimer": 51,
            "spinItems": [
            {"id": 1, "name": "P", "ratio": 1, "ratioPercent": 1, "reward": {"currencies": [{"contentId": 98}]}}]})",
         "98"},
        {"a prize that grants nothing", R"({"id": 1, "name": "W", "watchAd": true, "freeSpinTimer": 51, "spinItems": [
            {"id": 1, "name": "P", "ratio": 1, "ratioPercent": 1}]})",
         "reward: the prize grants nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSpins(std::string(R"({"spins": [)") + c.wheel + "]}");
        // A faulty wheel still loads; it is ValidateData that reports it. The check can therefore
        // list every problem it finds instead of stopping at a failed load.
        ASSERT_NE(SpinSetting::Ins(), nullptr);
        const std::vector<std::string> problems = SpinSetting::Ins()->ValidateData();
        bool found = false;
        for (const std::string& line : problems) found = found || line.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << ::testing::PrintToString(problems);
    }
}

// This check compares a built layout with the setting, where ValidateData looks at the setting
// alone. Each line starts with the label passed in and the name of the node at fault.
TEST_F(SpinWheelTest, TheCheckRefusesACellNamingNoPrizeOfItsWheel) {
    UISpinController* wheel = Wheel(kPaidWheel);
    EXPECT_EQ(SpinSetting::Ins()->ValidateLayout(wheel->gameObject(), "L"), std::vector<std::string>{});
    Cell(wheel, 3)->spinItemId = 9;
    GameObject::Create("Lost", &wheel->gameObject())->AddComponent<UISpinItem>();
    EXPECT_EQ(SpinSetting::Ins()->ValidateLayout(wheel->gameObject(), "L"),
              (std::vector<std::string>{"L: Cell3: spinItemId 9 names no prize of the wheel 1 (\"Paid\")",
                                        "L: Lost: the prize cell has no spinController"}));
    wheel->spinId = 5;
    // Only the first line is compared, because the lost cell from above is still there and may add
    // its own. The node is still called Wheel 1, as it was named when built and not after the
    // changed spinId.
    EXPECT_EQ(SpinSetting::Ins()->ValidateLayout(wheel->gameObject(), "L").front(),
              "L: Wheel 1: the wheel's spinId 5 names no wheel of GameAssets/SpinSetting.json");
}

}  // namespace
}  // namespace gatehold
