/*
 * Checks what the main screen sets off when it comes up: dialogs, a currency gift left to chance
 * and the battle pass gifts owed by the day. Triggers are armed by name, and one FirePass() runs
 * the registered actions, the rank dialog at once and the others after a short delay, and disarms
 * everything. The first tests drive this on a prepared configuration and must let time run past
 * the delay before they look. The last ones boot the shipped game on given dates and follow the
 * owed count, kept in UserSaveData, through quits and restarts until it is paid with the balances.
 */
#include "progression/TriggerHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
#include "progression/ranks/RankUpdateDialog.h"
#include "progression/rewards/RewardInfoDialog.h"
#include "framework/data/UserSaveData.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/TempFolder.h"
#include "tests/progression/CurrencyDialogFixture.h"
#include "tests/progression/main/MainScreenSession.h"
#include "framework/data/SaveStore.h"
#include "framework/data/UserProperty.h"
#include "platform/SaveJson.h"

namespace gatehold {
namespace {

using H = TriggerHandler;

// Ads are on by default and the pass dialogs can really open, so a test that sees no dialog sees a
// decision of the handler and not a missing prefab.
class TriggerHandlerFixture : public test::CurrencyDialogFixture {
protected:
    void SetUp() override {
        CurrencyDialogFixture::SetUp();
        SetAds(true);
        // The save block is written only once every asset it is judged against has loaded.
        std::filesystem::copy_file(ShippedConfig() / "GameAssets/BattlePassAsset.json", config_ / "GameAssets/BattlePassAsset.json");
        // The daily pass gift shows what it paid in the shipped reward dialog.
        RegisterShippedDialogs({"RewardInfoDialog"});
        // The shipped reward dialog lists its results in these cells, so the cell prefab is needed
        // along with the dialog itself.
        RegisterPrefabFile("UI/Cells/RewardResultCell", ShippedConfig() / "Prefabs/UI/Cells/RewardResultCell.json");
        // The rank dialog's layout is not the business of these tests: a bare one.
        platform::Resources::RegisterPrefab("UI/Dialogs/RankUpdateDialog", [](platform::GameObject& root) {
            root.AddComponent<platform::RectTransform>()->Stretch();
            // The name is set while the component is added, because dialogs are found by it and
            // Showing() reports it.
            root.AddComponent<RankUpdateDialog>([](RankUpdateDialog& d) { d.name = RankUpdateDialog::kName; });
        });
    }
    // The count is saved at once, so memory and the stored block agree before a test takes its
    // baseline or restarts.
    static void OweDailyPassGifts(int32_t gifts) {
        UserSaveData::Ins()->dailyPassGiftsDue = gifts;
        UserSaveData::Ins()->Save();
    }
    void SetAds(bool on) {
        // The file is replaced as a whole and holds only this setting. The reload makes the new
        // value count for the next pass.
        test::Put(config_ / "GameAssets/GlobalConfig.json", std::string(R"({"adsEnabled": )") + (on ? "true" : "false") + "}");
        GlobalConfig::Reload();
    }
    // The chance of a currency gift, on the gift settings of the fixture.
    void SetGiftChance(float chance) {
        // The chance is written as a decimal number, for example 1.000000. The two rank rows are
        // there for the rank cases, which move the player from rank 1 to rank 2.
        WriteGameConfig(R"({"coinGiftValue": 10, "diamondGiftValue": 7, "maxCoinGift": 5, "maxDiamondGift": 5,
            "giftProbability": )" + std::to_string(chance) + R"(, "rankConfigs": [{"name": "Pebble 1-1", "rank": 1, "trophy": 0},
            {"name": "Pebble 1-2", "rank": 2, "trophy": 100}]})");
    }
    static void MakeHandler() { platform::GameObject::Create("TriggerHandler")->AddComponent<TriggerHandler>(); }
    static std::vector<std::string> Showing() {
        std::vector<std::string> out;
        // Empty entries are skipped, and the order of the manager's list is kept, so expected
        // names must be given in that order.
        for (auto& d : DialogManager::Ins()->ShowingDialogs())
            if (d) out.push_back(d->name);
        return out;
    }
    // The whole pass, its delayed half included.
    void Pass() {
        TriggerManager::FirePass();
        // The time has to outlast the handler's delay. With less, the delayed actions would not
        // have run and a test expecting nothing would pass for the wrong reason.
        Script("seconds 0.6\n");
    }
};

TEST_F(TriggerHandlerFixture, ItsCreationRegistersSevenActionsInOrderAndLeavesTheAdRemovalToItsWidget) {
    MakeHandler();
    // The vectors are compared in order, and the order matters to the player: the rank dialog
    // stands before the currency gift, which is dropped when a dialog is already showing.
    EXPECT_EQ(TriggerManager::Registered(),
              (std::vector<std::string>{"First Day Login", "New Value Pack", "Offer Remove Ads", "Rank Update", "Currency Gift",
                                        "Daily Battle Pass Gift", "Show Rating"}));
    EXPECT_FALSE(TriggerManager::IsRegistered(H::kActiveRemoveAdsPack));
}

// One main-screen pass over the armed triggers (armed before the handler is made, as at a
// start whose login arms them early): which dialogs then show, what the player was given, and
// whether the gift's chance was drawn at all.
struct PassCase {
    // Each case starts with 100 coins and no cash. A giftChance of 1 lets every draw succeed and 0
    // none, so the outcome is fixed although a random number is drawn.
    const char* what;
    std::vector<std::string> armed;
    bool ads;
    float giftChance;
    bool dialogBefore;  // "CoinExchange" showing when the pass starts
    int32_t passGiftsDue;
    std::vector<std::string> showingAfter;
    double coins, cash;  // after the pass; 100 and 0 before
    bool draws;
};

// GoogleTest finds this overload by the argument's type and prints the description of a failing
// case in place of its raw bytes.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.what; }

// The plain fixture stays free of parameters so that the TEST_F cases can go on using it.
class TriggerPassTest : public TriggerHandlerFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPassTest, ThePassShowsWhatItsConditionsAllowAndDisarmsEverything) {
    const PassCase& c = GetParam();
    SetAds(c.ads);
    SetGiftChance(c.giftChance);
    for (const std::string& name : c.armed) TriggerManager::On(name);
    OweDailyPassGifts(c.passGiftsDue);
    MakeHandler();
    // The dialog is opened after the handler exists and before the pass, as a player would have it
    // open when the main screen fires.
    if (c.dialogBefore) {
        ASSERT_NE(DialogManager::Ins()->Show("CoinExchange"), nullptr);
    }
    const std::vector<std::string> before = Showing();
    // The rank dialog is the one action that does not wait for the delay, so the check right after
    // FirePass() depends on whether it is armed.
    const bool rankAtOnce = std::find(c.armed.begin(), c.armed.end(), H::kRankUpdate) != c.armed.end();
    if (rankAtOnce) {
        // As the results leave it: the new rank and the one before, both rows of the table.
        UserProperty::SetLastRank(StatValue(1));
        UserProperty::SetRank(StatValue(2));
    }
    // This is a copy of the shared generator, taken directly before the pass so that draws made
    // during setup do not count. If the pass draws nothing, both give the same next number at the
    // end; after a draw the shared one is ahead and gives another.
    platform::Random untouched = platform::Random::Default();

    TriggerManager::FirePass();
    if (!rankAtOnce) EXPECT_EQ(Showing(), before) << "the six wait for the delay";
    else EXPECT_EQ(Showing(), std::vector<std::string>{"RankUpdate"}) << "the rank dialog comes at once";
    // Now the delayed actions run. A gift that came up behind the rank dialog is decided here,
    // while that dialog is still showing.
    Script("seconds 0.6\n");
    EXPECT_EQ(Showing(), c.showingAfter);
    EXPECT_EQ(Coin::Value(), c.coins);
    EXPECT_EQ(Cash::Value(), c.cash);
    EXPECT_EQ(platform::Random::Default().NextUInt64() != untouched.NextUInt64(), c.draws);
    // Triggers are disarmed whether or not their action did anything. This includes the ad removal
    // trigger, for which the handler has no action, so nothing carries over to the next pass.
    EXPECT_TRUE(TriggerManager::Armed().empty());
    // More than the starting 100 coins means that the pass gift was paid, and then nothing may be
    // left owing. In the case with one gift owed but not armed, the count has to stay at 1.
    EXPECT_EQ(UserSaveData::Ins()->dailyPassGiftsDue, c.coins > 100 ? 0 : c.passGiftsDue);
}

// Each owed day pays 500 coins and 20 cash, so one day ends at 600 and 20, and two days at 1100
// and 40. The tests are named by index because the descriptions contain spaces, which test names
// may not.
INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerPassTest,
    ::testing::Values(
        PassCase{"a currency gift whose draw falls below the chance", {H::kCurrencyGift}, true, 1, false, 0, {"CurrencyGift"}, 100, 0, true},
        PassCase{"a currency gift whose draw does not", {H::kCurrencyGift}, true, 0, false, 0, {}, 100, 0, true},
        PassCase{"a currency gift with ads off: no draw", {H::kCurrencyGift}, false, 1, false, 0, {}, 100, 0, false},
        PassCase{"a currency gift behind a dialog: no draw", {H::kCurrencyGift}, true, 1, true, 0, {"CoinExchange"}, 100, 0, false},
        PassCase{"the daily pass gift, given even behind a dialog", {H::kDailyBattlePassGift}, true, 1, true, 1, {"CoinExchange", "RewardInfo"}, 600, 20,
                 false},
        PassCase{"two days' pass gifts, both given", {H::kDailyBattlePassGift}, true, 1, false, 2, {"RewardInfo"}, 1100, 40, false},
        PassCase{"the pass gift armed with none owed gives nothing", {H::kDailyBattlePassGift}, true, 1, false, 0, {}, 100, 0, false},
        PassCase{"a pass gift owed but not armed waits", {}, true, 1, false, 1, {}, 100, 0, false},
        PassCase{"a rank change opens the rank dialog", {H::kRankUpdate}, true, 1, false, 0, {"RankUpdate"}, 100, 0, false},
        PassCase{"the rank dialog first: the currency gift behind it is dropped", {H::kRankUpdate, H::kCurrencyGift}, true, 1, false, 0,
                 {"RankUpdate"}, 100, 0, false},
        PassCase{"the popups whose dialogs are not built show nothing",
                 {H::kFirstDayLogin, H::kNewValuePack, H::kOfferRemoveAdsPack, H::kShowRating, H::kActiveRemoveAdsPack},
                 true, 1, false, 0, {}, 100, 0, false},
        PassCase{"nothing armed: nothing shown, nothing drawn", {}, true, 1, false, 0, {}, 100, 0, false}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return "Case" + std::to_string(info.index); });

// Records, at every notification, whether the saved currency block is still as it was before the
// gift.
struct FileWatch : IObserver {
    // The reader is passed in as a function, so the watch can look at the stored block at the very
    // moment a notification arrives.
    explicit FileWatch(std::function<std::string()> read) : read(std::move(read)) {}
    void OnNotify(IObservable*, const Scopes& scopes) override {
        // Notifications sent while the test is still preparing are ignored, because the text to
        // compare with has not been taken yet.
        if (!armed) return;
        // The first scope names the currency that changed. An empty list is recorded as an empty
        // string, so both vectors keep one entry per notification.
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
    // The block is written once now, so the baseline below is real stored content and any
    // difference later comes from the gift.
    UserCurrency::Ins()->Save();
    OweDailyPassGifts(1);
    watch.before = Stored("UserCurrency");
    const std::string saveBefore = Stored("UserSaveData");
    // The watch is switched on last, after both saves and both baselines, so it hears the gift and
    // nothing before it.
    watch.armed = true;

    TriggerManager::On(H::kDailyBattlePassGift);
    Pass();
    EXPECT_EQ(watch.heard, (std::vector<std::string>{"Coin", "Cash"}));
    // Both entries must be true. If the coins were saved before the cash was added, the second
    // notification would find a changed block, and a stop in between could keep half a gift.
    EXPECT_EQ(watch.unchanged, (std::vector<bool>{true, true})) << "nothing is written before both balances hold the gift";
    EXPECT_NE(Stored("UserCurrency"), watch.before);
    EXPECT_NE(Stored("UserSaveData"), saveBefore) << "the gift no longer owed, in the same write";
    TriggerManager::On(H::kDailyBattlePassGift);
    Pass();
    // The balance is 100 plus one gift of 500. Arming alone is not enough to be paid; the owed
    // count decides.
    EXPECT_EQ(Coin::Value(), 600) << "a second arming with nothing owed gives nothing";
    // Both currencies hold a pointer to this local object, so it is taken off the lists before the
    // restart and before it goes out of scope.
    Coin::Unsubcribe(&watch);
    Cash::Unsubcribe(&watch);

    Restart();  // killed right after the write, without a quit
    EXPECT_EQ(Coin::Value(), 600);
    EXPECT_EQ(Cash::Value(), 20);
    EXPECT_EQ(UserSaveData::Ins()->dailyPassGiftsDue, 0);
}

// "RewardInfo" lists what the gift paid, one cell per currency: days owed together show as their
// sum.
TEST_F(TriggerHandlerFixture, TheDailyPassGiftShowsWhatItPaid) {
    struct Case {
        const char* what;
        int32_t owed;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"one day", 1, {"Currency: Coin\t500", "Currency: Cash\t20"}},
        {"two days owed", 2, {"Currency: Coin\t1000", "Currency: Cash\t40"}},
    };
    MakeHandler();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OweDailyPassGifts(c.owed);
        // The balance carries over from case to case, so the gift is checked as a difference and
        // not against a fixed sum.
        const double coins = Coin::Value();
        TriggerManager::On(H::kDailyBattlePassGift);
        Pass();
        auto* dialog = DialogManager::Ins()->FindDialog<RewardInfoDialog>(RewardInfoDialog::kName);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(Showing(), std::vector<std::string>{"RewardInfo"});
        std::vector<std::string> listed;
        for (const auto& result : dialog->Results().rewards) listed.push_back(result->ToString());
        // Two days give 1000 coins in a single row, not two rows of 500, so a longer absence does
        // not make the list longer.
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(Coin::Value(), coins + 500.0 * c.owed) << "shown as paid";
        DialogManager::Ins()->HideAllDialogs();
        // Closing takes time, and the next case expects the reward dialog to be the only one
        // showing.
        Script("seconds 0.5\n");
    }
}

TEST_F(TriggerHandlerFixture, AFileFromBeforeTheOwedGiftsOwesNoneAndADamagedCountReadsAsNone) {
    UserSaveData::Ins()->dailyPassGiftsDue = 4;
    UserSaveData::Ins()->Save();
    const std::string saved = Stored("UserSaveData");
    const std::string field = "\"dailyPassGiftsDue\":4";
    const size_t at = saved.find(field);
    // The cases below cut at this position, so the test stops here if the field is not written in
    // exactly this form, and prints the saved text.
    ASSERT_NE(at, std::string::npos) << saved;
    struct Case {
        const char* what;
        std::string text;
    };
    // Both texts are edited copies, so the position stays valid for the second. The first removes
    // one character more than the field, the comma after it, to keep the JSON well formed.
    const Case cases[] = {
        {"written before the field", std::string(saved).erase(at, field.size() + 1)},
        {"a negative count", std::string(saved).replace(at, field.size(), "\"dailyPassGiftsDue\":-3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSave("UserSaveData", c.text);
        Restart();
        EXPECT_EQ(UserSaveData::Ins()->dailyPassGiftsDue, 0);
        MakeHandler();
        TriggerManager::On(H::kDailyBattlePassGift);
        Pass();
        // A full pass is run to show that the balance does not move either way. A count of -3 used
        // as it stands would be worth minus 1500 coins.
        EXPECT_EQ(Coin::Value(), 100);
    }
}

TEST(TriggerHandlerSceneTest, TheShippedMainSceneHoldsTheHandler) {
    test::TempFolder data;
    // The data path points to a temporary folder, so loading the scene cannot read or change saves
    // from elsewhere.
    platform::Application::SetPersistentDataPath(data.Path().string());
    // The types are registered before the scene is loaded, because the scene's components are
    // created from that registration.
    RegisterGameTypes();
    ASSERT_TRUE(platform::SceneManager::LoadScene("Main"));
    EXPECT_TRUE(TriggerHandler::Exists());
    EXPECT_EQ(TriggerManager::Registered().size(), 7u);
}

}  // namespace
}  // namespace gatehold

namespace gatehold {
namespace {

// Runs of the shipped game for a player who holds the paid battle pass: the day's gift is owed
// from the day's first start until a main screen can hand it over.
class DailyPassGiftRunTest : public test::MainScreenSession {
protected:
    // The first run: the pass bought, the name given, the tutorial still to play.
    void FirstRun() {
        // The pass is bought only after this boot, so this day's start owes nothing, and the first
        // gift falls due at the first start on a later date.
        Boot("2026-12-24T10:00:00Z");
        GiveName();
        UserProperty::SetPaidBattlePass(StatValue(1));
        Quit();
    }
    static int32_t Owed() { return UserSaveData::Ins()->dailyPassGiftsDue; }
    // The count as the disk holds it now: what a run killed at this moment leaves.
    int32_t OwedOnDisk() const {
        // The save is read from disk and not from memory. The answer is -1 if the block cannot be
        // parsed or has no such number, which keeps a missing count apart from a count of 0.
        auto read = SaveStore::Read(data_.Path().string(), "UserSaveData");
        auto parsed = platform::SaveJson::Parse(read.json);
        const auto* field = parsed.value ? parsed.value->Find("dailyPassGiftsDue") : nullptr;
        return field && field->GetInt64() ? static_cast<int32_t>(*field->GetInt64()) : -1;
    }
};

TEST_F(DailyPassGiftRunTest, ADayWhosePassCannotRunKeepsItsGiftForTheNextStart) {
    FirstRun();
    Boot("2026-12-25T10:00:00Z");
    EXPECT_EQ(OwedOnDisk(), 1) << "owed on disk from the boot on";
    // Later in this test 31 frames are enough for the gift to arrive, so 60 frames without it mean
    // that no pass ran at all.
    Frames(60);
    EXPECT_EQ(Coin::Value(), 500) << "the tutorial is not over: no pass";
    // The tutorial ends, but the game quits before the main screen is shown again. The gift must
    // therefore last until the next start.
    EndTutorial();
    Quit();

    Boot("2026-12-25T11:00:00Z");
    EXPECT_EQ(Coin::Value(), 500);
    EXPECT_FALSE(Showing("RewardInfo"));
    // This is the second start on the same date, and it pays the gift left from the first.
    // Balances of 500 coins and 20 cash become 1000 and 40.
    Frames(31);
    EXPECT_EQ(Coin::Value(), 1000);
    EXPECT_EQ(Cash::Value(), 40);
    EXPECT_TRUE(Showing("RewardInfo")) << "the gift shows what it paid";
    EXPECT_EQ(Owed(), 0);
    // The game is still running here, so the cleared count was saved with the payment and not by
    // quitting. A run killed now could not be paid twice.
    EXPECT_EQ(OwedOnDisk(), 0) << "written with the balances";
    Quit();

    Boot("2026-12-25T12:00:00Z");
    Frames(60);
    EXPECT_EQ(Coin::Value(), 1000) << "one gift a day";
}

TEST_F(DailyPassGiftRunTest, DaysWithoutAPassAddUpAndTheFirstPassGivesThemAll) {
    FirstRun();
    // Each date adds one gift at its first start, and no pass runs because the tutorial is never
    // finished in these runs.
    for (const char* day : {"2026-12-25T10:00:00Z", "2026-12-26T10:00:00Z"}) {
        Boot(day);
        Frames(60);
        Quit();
    }
    Boot("2026-12-26T12:00:00Z");
    EXPECT_EQ(Owed(), 2) << "a later start the same day owes nothing more";
    EndTutorial();
    // Ending the tutorial does not pay anything by itself. The main screen has to come up again
    // for a pass to fire.
    ShowMainAgain();
    Frames(31);
    // Two gifts of 500 are added to the 500 coins held, and two of 20 to the 20 cash, all in one
    // pass.
    EXPECT_EQ(Coin::Value(), 1500);
    EXPECT_EQ(Cash::Value(), 60);
    EXPECT_EQ(Owed(), 0);
}

TEST_F(DailyPassGiftRunTest, ANameAskedForHoldsTheGiftBack) {
    // This first run leaves out the name but ends the tutorial, the reverse of FirstRun(), so the
    // unanswered name is the only thing left that can hold the gift back.
    Boot("2026-12-24T10:00:00Z");
    UserProperty::SetPaidBattlePass(StatValue(1));
    EndTutorial();
    Quit();
    Boot("2026-12-25T10:00:00Z");
    ASSERT_TRUE(Showing("AskName"));
    Frames(60);
    EXPECT_EQ(Coin::Value(), 500);
    GiveName();
    // As after the tutorial, giving the name is followed by a new showing of the main screen, and
    // the pass it fires pays the gift that had waited.
    ShowMainAgain();
    Frames(31);
    EXPECT_EQ(Coin::Value(), 1000);
}

}  // namespace
}  // namespace gatehold
