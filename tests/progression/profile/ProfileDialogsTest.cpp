// The profile dialog and the rename it opens, on the shipped game booted to the main screen: the
// figures, the name rule, the price against the diamonds, and the rename written with its price.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/data/SaveStore.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "services/IAPOfferDialog.h"
#include "services/IAPPackage.h"
#include "framework/items/Hero.h"
#include "framework/items/ItemAsset.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "platform/Application.h"
#include "presentation/effects/AnimRequestManager.h"
#include "progression/CurrencyFacade.h"
#include "progression/profile/ChangeNameDialog.h"
#include "progression/profile/ProfileFigures.h"
#include "progression/profile/UserProfileDialog.h"
#include "tests/progression/main/MainScreenSession.h"
#include "tests/progression/profile/NameCases.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::Color;

// The rate is wins over matches played, rounded to a whole percent: 2 of 3 is 66.7 and reads 67%,
// 1 of 7 is 14.3 and reads 14%. With no match played there is nothing to divide by, and the text
// must still be 0%.
TEST(ProfileFiguresTest, TheWinRateIsAWholePercentageAndNoneBeforeAnyMatch) {
    struct Case {
        int32_t wins;
        int32_t losses;
        const char* rate;
    };
    // Two billion wins and as many losses sum to 4,000,000,000, past the int32_t maximum of
    // 2,147,483,647, so a plain int32_t sum could not give 50%. With a negative count taken as 0,
    // 3 and -2 become 3 of 3, hence 100%.
    const Case cases[] = {
        {0, 0, "0%"},   {2, 1, "67%"},  {1, 2, "33%"},   {1, 1, "50%"},  {0, 1, "0%"},   {5, 0, "100%"},
        {1, 7, "13%"},  // 12.5: a half goes up
        {1, 6, "14%"},  {2000000000, 2000000000, "50%"},  // no overflow on the way
        {-3, 0, "0%"},  {3, -2, "100%"},                  // a hand-edited save: a negative count is none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + " won, " + std::to_string(c.losses) + " lost");
        EXPECT_EQ(ProfileFigures::WinRate(c.wins, c.losses), c.rate);
    }
}

// Drives the dialogs as a player would, by scripted taps and typing on control paths, then reads
// the dialog objects, the player's data and the save files to see what came of it.
class ProfileDialogsTest : public test::MainScreenSession {
protected:
    void SetUp() override {
        Boot();
        // The tests rely on this name: the profile must show it, and a refused rename must leave
        // it in place.
        GiveName("Ada");
    }
    // Goes through the top bar's control and lets one frame pass before looking. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value, so callers test
    // the pointer themselves before reading fields.
    UserProfileDialog* OpenProfile() {
        Script("tap Main/TopBar/Profile\nframes 1\n");
        EXPECT_TRUE(Showing("UserProfile"));
        return DialogManager::Ins()->FindDialog<UserProfileDialog>("UserProfile");
    }
    // The pack the diamond offer shows, "" when it is not showing.
    static std::string OfferedPack() {
        auto* offer = DialogManager::Ins()->FindDialog<IAPOfferDialog>(IAPOfferDialog::kName);
        // The offer may be absent, hidden or without a pack, and the null test has to come first
        // because the others read through the pointer.
        if (!offer || !offer->gameObject().ActiveSelf() || !offer->iapPackage) return "";
        return offer->iapPackage->name;
    }
    // Reaches the rename by way of the profile, so the profile is open beneath it during the test.
    ChangeNameDialog* OpenRename() {
        OpenProfile();
        Script("tap UserProfile/Panel/ChangeName\nframes 1\n");
        EXPECT_TRUE(Showing("ChangeName"));
        return DialogManager::Ins()->FindDialog<ChangeNameDialog>("ChangeName");
    }
    // Replaces the balance rather than adding to it. Tests read price colours right after this
    // call with no frame between, so the dialogs have to follow the change at once.
    static void SetCash(double value) { Cash::Currency()->SetValue(value, true); }
    // What the block's save file holds now.
    static nlohmann::json Stored(const std::string& block) {
        // Reads the file instead of the live object, so a change that is still only in memory does
        // not show up here.
        const auto read = SaveStore::Read(platform::Application::PersistentDataPath(), block);
        // With exceptions turned off, text that is not JSON gives a discarded value instead of a
        // throw, and the comparison that follows fails as an ordinary test failure.
        return nlohmann::json::parse(read.json, nullptr, false);
    }
};

TEST_F(ProfileDialogsTest, TheTopBarsProfileControlShowsThePlayersFigures) {
    UserProperty::SetWinCount(2);
    UserProperty::SetLoseCount(1);
    UserProperty::SetMaxTrophy(57);
    UserProperty::SetMaxCoopWave(9);
    // Of the three starting heroes one is down to 0 cards, and two more are held, one of them
    // several times: four heroes owned.
    std::vector<Hero*> owned = UserInventory::Ins()->FindAll<Hero>([](const Hero& h) { return h.Amount() > 0; });
    // Both lists are taken before any amount changes, so the edits below cannot move a hero from
    // one list to the other: 3 owned, less 1, plus 2 makes the 4 expected.
    std::vector<Hero*> locked = UserInventory::Ins()->FindAll<Hero>([](const Hero& h) { return h.Amount() == 0; });
    ASSERT_EQ(owned.size(), 3u);
    ASSERT_GE(locked.size(), 2u);
    owned[0]->SetAmount(0);
    locked[0]->SetAmount(1);
    locked[1]->SetAmount(5);
    // The total comes from the item asset, so the expected text stays right when heroes are added
    // to the game.
    const int32_t heroes = static_cast<int32_t>(ItemAsset::Ins()->FindByDefinition(std::string("Hero")).size());

    UserProfileDialog* dialog = OpenProfile();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->winText->GetText(), "2");
    EXPECT_EQ(dialog->loseText->GetText(), "1");
    EXPECT_EQ(dialog->winRateText->GetText(), "67%");
    EXPECT_EQ(dialog->maxTrophyText->GetText(), "57");
    EXPECT_EQ(dialog->maxCoopWaveText->GetText(), "9");
    EXPECT_EQ(dialog->monsterText->GetText(), "4/" + std::to_string(heroes));
    const std::string dump = Dump();
    EXPECT_NE(dump.find("dialog UserProfile (UserProfileDialog)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("text \"Ada\""), std::string::npos) << "the name shows\n" << dump;
    EXPECT_NE(dump.find("text \"Win rate\""), std::string::npos) << "the captions show their texts, not their keys\n" << dump;
    EXPECT_EQ(dump.find("TXT_"), std::string::npos) << dump;

    // The VIP control opens the membership (nothing shows until it is built), and the profile stays.
    Script("tap UserProfile/Panel/Vip\nframes 1\n");
    EXPECT_TRUE(Showing("UserProfile"));
}

TEST_F(ProfileDialogsTest, ThePriceOfANewNameIsWhiteWhileTheDiamondsCoverItAndFollowsTheBalance) {
    // One diamond short of the price of 100, the closest balance that must still show red.
    SetCash(99);
    UserProfileDialog* profile = OpenProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->priceText->GetText(), "100");
    EXPECT_EQ(profile->priceText->color, Color::Red());

    ChangeNameDialog* rename = DialogManager::Ins()->FindDialog<ChangeNameDialog>("ChangeName");
    Script("tap UserProfile/Panel/ChangeName\nframes 1\n");
    ASSERT_TRUE(Showing("ChangeName"));
    platform::Text* price = rename->uiPrice->priceText.Get();
    EXPECT_EQ(price->GetText(), "100");
    EXPECT_EQ(price->color, Color::Red());
    SetCash(100);
    EXPECT_EQ(price->color, Color::White()) << "the rename follows the balance";
    EXPECT_EQ(profile->priceText->color, Color::White()) << "and so does the profile below it";
    // The close gets 30 frames to finish before the balance drops. The rename then keeps the white
    // it took at 100, although 10 would not cover the price, while the profile, still open, turns
    // red.
    Script("tap ChangeName/Panel/Close\nframes 30\n");
    SetCash(10);
    EXPECT_EQ(price->color, Color::White()) << "a closed rename follows nothing";
    EXPECT_EQ(profile->priceText->color, Color::Red());
}

TEST_F(ProfileDialogsTest, TheRenameKeepsTheNameRuleOfTheFirstName) {
    ChangeNameDialog* dialog = OpenRename();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->confirmButton->interactable) << "nothing typed yet";
    for (const test::NameCase& c : test::kNameCases) {
        // Dumping the name as JSON adds the quotes and escapes control characters, so a line feed
        // inside a name travels as an escape and does not end the script line.
        const std::string quoted = nlohmann::json(c.name).dump();
        SCOPED_TRACE(quoted);
        Script("type ChangeName/Panel/Name " + quoted + "\n");
        // Comparing the bytes first shows that the name arrived unchanged, so the button's state
        // is judged on the intended text.
        EXPECT_EQ(dialog->playerName, c.name);
        EXPECT_EQ(dialog->confirmButton->interactable, c.takes);
    }
    // Confirmed past the button, with the diamonds: the rule still holds.
    SetCash(500);
    Script("type ChangeName/Panel/Name \"Ad\\na\"\n");
    // Calls the handler directly, since the button is off for this name. With 500 diamonds the
    // price cannot be the reason for the refusal, so only the name rule can keep the name, the
    // balance and the dialog as they were.
    dialog->OnConfirmClicked();
    EXPECT_EQ(UserProperty::PlayerName(), "Ada");
    EXPECT_EQ(Cash::Value(), 500);
    EXPECT_TRUE(Showing("ChangeName"));
}

TEST_F(ProfileDialogsTest, ARenameWithExactlyThePriceTakesItAllAndASecondOpensTheOfferForWhatIsMissing) {
    // Exactly the price, so the test covers the boundary where the balance equals the cost and
    // ends at 0.
    SetCash(100);
    ChangeNameDialog* dialog = OpenRename();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(AnimRequestManager::AllowAnimInDialog()) << "fly-ins may play over the rename";
    Script("type ChangeName/Panel/Name Bertha\ntap ChangeName/Panel/Confirm\n");
    EXPECT_EQ(UserProperty::PlayerName(), "Bertha");
    EXPECT_EQ(Cash::Value(), 0);
    EXPECT_FALSE(Showing("ChangeName"));
    EXPECT_FALSE(dialog->gameObject().ActiveSelf()) << "hidden at once";
    EXPECT_FALSE(AnimRequestManager::AllowAnimInDialog()) << "the flag went with the dialog";
    // Both halves are on disk already, not left to the next autosave.
    EXPECT_FALSE(UserData::Ins()->dirty);
    EXPECT_NE(Stored("UserData").dump().find("Bertha"), std::string::npos);
    EXPECT_FALSE(UserCurrency::Ins()->dirty);
    EXPECT_NE(Dump().find("Name: text \"Bertha\""), std::string::npos) << "the top bar follows";

    Script("tap UserProfile/Panel/ChangeName\nframes 1\ntype ChangeName/Panel/Name Carla\ntap ChangeName/Panel/Confirm\nframes 1\n");
    EXPECT_EQ(UserProperty::PlayerName(), "Bertha");
    EXPECT_EQ(Cash::Value(), 0);
    EXPECT_TRUE(Showing("ChangeName")) << "short of diamonds, the rename stays open under the offer";
    EXPECT_EQ(OfferedPack(), "Sack of Diamonds") << "100 missing: the first pack granting more than 100";
    EXPECT_TRUE(AnimRequestManager::AllowAnimInDialog());

    // Closed, the offer shows again for what is missing now.
    SetCash(30);
    Script("tap IAPOffer/Panel/Close\nframes 30\ntap ChangeName/Panel/Confirm\nframes 1\n");
    EXPECT_EQ(OfferedPack(), "Pouch of Diamonds") << "70 missing";
}

TEST_F(ProfileDialogsTest, ShownAgainTheRenameStartsEmptyAndPopsItsFlagOnce) {
    ChangeNameDialog* dialog = OpenRename();
    ASSERT_NE(dialog, nullptr);
    Script("type ChangeName/Panel/Name Bertha\n");
    // Shows the dialog while it is already open. That has to clear the typed name and turn confirm
    // off again, without raising the fly-in flag a second time.
    ChangeNameDialog::Show();
    EXPECT_EQ(dialog->inputField->Text(), "");
    EXPECT_EQ(dialog->playerName, "");
    EXPECT_FALSE(dialog->confirmButton->interactable);
    // A single hide must bring the flag down. Had the second showing raised it again, it would
    // still be up here.
    dialog->Hide(true);
    EXPECT_FALSE(AnimRequestManager::AllowAnimInDialog()) << "one showing, one flag";
}

}  // namespace
}  // namespace gatehold
