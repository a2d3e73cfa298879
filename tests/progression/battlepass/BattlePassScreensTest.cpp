// The battle-pass screens on their shipped layouts, over a ladder of three levels (10, 20 and 30
// kills; the free rewards pay 100, 200 and 300 coins, the paid ones 1, 2 and 3 diamonds).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/UserCurrency.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/ViewManager.h"
#include "progression/battlepass/BattlePassAsset.h"
#include "progression/battlepass/BattlePassView.h"
#include "progression/battlepass/UIBattlePassLevel.h"
#include "progression/battlepass/UIBattlePassProgress.h"
#include "progression/battlepass/UIBattlePassProgressAnim.h"
#include "progression/battlepass/UIBattlePassScroller.h"
#include "progression/battlepass/UIKillCountAnim.h"
#include "progression/cards/UIHero3D.h"
#include "progression/decks/UIDeck3D.h"
#include "tests/app/ShippedDialogFixture.h"
#include "tests/app/UiScreenFixture.h"

namespace gatehold {
namespace {

using platform::GameObject;

// Ladder writes this id into the asset as a literal 7 and PassAt puts it into the save. The two
// have to agree for the pass to find its rows.
constexpr int32_t kSeasonId = 7;

// Min and max carry the same number, so the payout is fixed and a test can compare balances
// exactly.
std::string Bundle(int32_t id, int32_t currency, int32_t amount) {
    return R"({"id": )" + std::to_string(id) + R"(, "name": "B", "currencies": [{"contentId": )" + std::to_string(currency) +
           R"(, "amount": {"min": )" + std::to_string(amount) + R"(, "max": )" + std::to_string(amount) + "}}]}";
}

// Free bundle of level n: id 10n; paid: id 10n + 1.
std::string Ladder() {
    std::string rows;
    // A comma goes before every row but the first. Level 2, for example, costs 20 and carries free
    // bundle 20 with 200 of currency 1 and paid bundle 21 with 2 of currency 2.
    for (int32_t level = 1; level <= 3; ++level)
        rows += (level > 1 ? "," : "") + std::string(R"({"level": )") + std::to_string(level) + R"(, "requireValue": )" +
                std::to_string(level * 10) + R"(, "reward": )" + Bundle(level * 10, 1, level * 100) + R"(, "paidReward": )" +
                Bundle(level * 10 + 1, 2, level) + "}";
    // The stat id 1012 is the Kill Count that SetUp defines, so the two numbers have to change
    // together.
    return R"({"seasons": [{"id": 7, "name": "Test", "seasonDays": 30, "requireStatId": 1012,
        "requireDescription": "{0} to go", "battlePassLevels": [)" + rows + "]}]}";
}

// Shows the shipped view over the small ladder. PassAt sets the saved state, ShowView opens the
// view on it, and Row and State read back what a row shows.
class BattlePassScreensTest : public test::ShippedDialogFixture<test::UiScreenFixture> {
protected:
    void SetUp() override {
        ShippedDialogFixture::SetUp();
        // Currency ids 1 and 2 are the contentId values that Bundle writes. Stats 1012 and 1013
        // hold the kills and the ownership of the paid track.
        WriteDefinitions(R"({
            "currencies": [
                {"id": 1, "name": "Coin", "initialValue": 0, "icon": "Icons/Currency/Coin"},
                {"id": 2, "name": "Cash", "initialValue": 0, "icon": "Icons/Currency/Gem"}],
            "userData": {"id": 1, "name": "Player", "stats": [
                {"id": 1012, "name": "Kill Count", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 1013, "name": "Paid Battle Pass", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}}]}})");
        test::Put(config_ / "GameAssets/BattlePassAsset.json", Ladder());
        BattlePassAsset::Reload();
        test::Put(config_ / "Localization.json", ReadFile(ShippedConfig() / "Localization.json"));
        RegisterPrefabFile("UI/Views/BattlePassView", ShippedConfig() / "Prefabs/UI/Views/BattlePassView.json");
        RegisterPrefabFile("UI/BattlePass/BattlePassRow", ShippedConfig() / "Prefabs/UI/BattlePass/BattlePassRow.json");
        RegisterShippedDialogs({"BattlePassPurchaseDialog"});
        BuildUiRoot();
    }

    // The pass at `level`, its passed rows' free rewards unlocked.
    static BattlePass& PassAt(int32_t level, int32_t exp = 0) {
        // The fields are set straight on the live pass, so no level is earned on the way.
        // PassAt(3) leaves ids 10 and 20 waiting: rows 1 and 2 are passed, the row the pass stands
        // at is not. Paid ids are left to the caller.
        BattlePass& pass = UserSaveData::Ins()->battlePass;
        pass.seasonId = kSeasonId;
        pass.season = 2;
        pass.level = level;
        pass.exp = SafeInt(exp);
        // Both lists are emptied before the loop, because AddCanClaimedReward does not list an id
        // that is already waiting or taken.
        pass.claimedRewards.clear();
        pass.canClaimRewards.clear();
        for (int32_t row = 1; row < level; ++row) pass.AddCanClaimedReward(row * 10);
        return pass;
    }
    BattlePassView* ShowView() {
        auto* view = dynamic_cast<BattlePassView*>(views_->Show(BattlePassView::kName));
        Frame();
        Frame();
        return view;
    }
    // The index counts from 0, so Row(view, 1) is level 2. A row without a visible holder gives
    // null, which is why the tests assert the pointer before they read it.
    static UIBattlePassLevel* Row(BattlePassView& view, int index) {
        auto* ladder = view.gameObject().GetComponentInChildren<UIBattlePassScroller>(true);
        auto* holder = ladder ? dynamic_cast<BattlePassViewHolder*>(ladder->VisibleHolder(index)) : nullptr;
        return holder ? holder->level.Get() : nullptr;
    }
    // "locked", "claim" or "claimed", and whether the button takes a tap.
    static std::string State(const UIBattlePassReward& cell) {
        // Every active node adds to the text, so a cell that shows two at once reads
        // "locked+claim" and fails the comparison.
        std::string state;
        if (cell.lockedNode->ActiveSelf()) state += "locked";
        if (cell.claimNode->ActiveSelf()) state += state.empty() ? "claim" : "+claim";
        if (cell.claimedNode->ActiveSelf()) state += state.empty() ? "claimed" : "+claimed";
        return state + (cell.claimButton->interactable ? ", tap" : ", no tap");
    }
    static double Balance(const char* currency) {
        // A missing block or record reads as -1, which keeps it apart from an empty balance.
        const Currency* record = UserCurrency::Ins() ? UserCurrency::Ins()->Get(currency) : nullptr;
        return record ? record->Value() : -1;
    }
};

TEST_F(BattlePassScreensTest, APassedRowShowsItsFreeRewardTakenAndItsPaidRewardLockedUntilTheTrackIsOwned) {
    BattlePass& pass = PassAt(3);
    // Id 10 moves by hand from the waiting list to the taken one, the state a claim of row 1
    // leaves. Id 20 still waits, so one view shows a taken, a waiting and a locked free reward.
    pass.claimedRewards = {10};
    std::erase(pass.canClaimRewards, 10);
    BattlePassView* view = ShowView();
    ASSERT_NE(view, nullptr);
    UIBattlePassLevel* first = Row(*view, 0);
    UIBattlePassLevel* second = Row(*view, 1);
    UIBattlePassLevel* third = Row(*view, 2);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->levelText->text, "1");
    EXPECT_EQ(State(*first->battlePassReward), "claimed, no tap");
    EXPECT_EQ(State(*first->battlePassPaidReward), "locked, no tap");
    EXPECT_EQ(State(*second->battlePassReward), "claim, tap");
    EXPECT_EQ(State(*second->battlePassPaidReward), "locked, no tap");
    EXPECT_EQ(State(*third->battlePassReward), "locked, no tap") << "the level the pass is at is not passed";
    EXPECT_TRUE(view->purchaseNode->ActiveSelf());

    // The stat changes while the view is open. One frame later rows 1 and 2 have to offer their
    // paid ids 11 and 21.
    UserProperty::SetPaidBattlePass(StatValue(1));
    Frame();
    EXPECT_EQ(State(*first->battlePassPaidReward), "claim, tap") << "owning the track opens every passed paid reward";
    EXPECT_EQ(State(*second->battlePassPaidReward), "claim, tap");
    EXPECT_EQ(State(*third->battlePassPaidReward), "locked, no tap");
    EXPECT_EQ(State(*first->battlePassReward), "claimed, no tap");
    EXPECT_FALSE(view->purchaseNode->ActiveSelf()) << "the offer goes once the track is owned";
}

TEST_F(BattlePassScreensTest, OwningTheTrackClosesThePurchaseDialogOnlyWhileTheViewShows) {
    PassAt(2);
    ShowView();
    Script("tap BattlePass/GoldenTrack\nseconds 0.5\n");
    // Without this check a dialog that failed to open would pass the last expectation.
    ASSERT_TRUE(Showing("BattlePassPurchase"));
    // The stat is set directly, with no purchase made in the dialog, so the change of ownership is
    // what has to close it.
    UserProperty::SetPaidBattlePass(StatValue(1));
    Script("seconds 0.5\n");
    EXPECT_FALSE(Showing("BattlePassPurchase"));
}

TEST_F(BattlePassScreensTest, ATapOnAWaitingRewardTakesItOnceAndTheRowShowsItTakenAtOnce) {
    PassAt(3);
    UserProperty::SetPaidBattlePass(StatValue(1));
    // Puts the paid ids 11 and 21 on the waiting list. A waiting id is not added twice, so this
    // holds whether or not setting the stat has listed them already.
    for (int32_t row = 1; row < 3; ++row) UserSaveData::Ins()->battlePass.AddCanClaimedReward(row * 10 + 1);
    BattlePassView* view = ShowView();
    UIBattlePassLevel* second = Row(*view, 1);
    ASSERT_NE(second, nullptr);
    const double coins = Balance("Coin");
    const double cash = Balance("Cash");
    second->OnClaimedReward();
    EXPECT_EQ(Balance("Coin"), coins + 200);
    EXPECT_EQ(State(*second->battlePassReward), "claimed, no tap") << "at once, before any frame";
    // Calling the handler directly gets past the button, which no longer takes a tap. The refusal
    // has to come from the claim itself.
    second->OnClaimedReward();
    Frame();
    EXPECT_EQ(Balance("Coin"), coins + 200) << "a second tap pays nothing";
    EXPECT_EQ(Balance("Cash"), cash) << "the paid reward waits for its own tap";
    second->OnClaimedPaidReward();
    EXPECT_EQ(Balance("Cash"), cash + 2);
    EXPECT_EQ(State(*second->battlePassPaidReward), "claimed, no tap");
    EXPECT_TRUE(UserSaveData::Ins()->battlePass.Claimed(20));
    EXPECT_TRUE(UserSaveData::Ins()->battlePass.Claimed(21));
}

// Level 4 over three rows leaves ids 10, 20 and 30 waiting. The 12 spare experience must not show:
// the bar stays at the last row's cost under level 3.
TEST_F(BattlePassScreensTest, ACompleteLadderShowsItsLastLevelFullAndNothingToGo) {
    // Past the last of the three rows: the pass's level has no row and no need.
    PassAt(4, 12);
    BattlePassView* view = ShowView();
    auto* progress = view->gameObject().GetComponentInChildren<UIBattlePassProgress>(true);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->levelText->text, "3");
    EXPECT_EQ(progress->uiProgress->progressText->text, "30 / 30");
    UIBattlePassLevel* last = Row(*view, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(State(*last->battlePassReward), "claim, tap") << "the last row is passed too";
}

TEST_F(BattlePassScreensTest, ALockedRewardTakesNothing) {
    // The pass stands at row 2 without having passed it, and the paid track is not owned, so
    // neither id 20 nor id 21 is waiting.
    PassAt(2);
    BattlePassView* view = ShowView();
    UIBattlePassLevel* second = Row(*view, 1);
    ASSERT_NE(second, nullptr);
    const double coins = Balance("Coin");
    second->OnClaimedReward();
    second->OnClaimedPaidReward();
    EXPECT_EQ(Balance("Coin"), coins);
    EXPECT_EQ(State(*second->battlePassReward), "locked, no tap");
}

// ---- the replays beside the deck ----

class BattlePassReplayTest : public BattlePassScreensTest {
protected:
    // A bar with its level label and the icon target, and the kill icons from `heroes` stands.
    void Build(int heroes) {
        page_ = GameObject::Create("Page");
        // Built inactive, so the parts are first shown by ShowPage, with the whole tree in place.
        page_->SetActive(false);
        GameObject* deck = GameObject::Create("Deck", page_);
        for (int i = 0; i < heroes; ++i) {
            GameObject* stand = GameObject::Create("Stand" + std::to_string(i), deck);
            stand->transform.SetPosition({static_cast<float>(i * 100), 0, 0});
            stand->AddComponent<UIHero3D>();
        }
        deck3D_ = deck->AddComponent<UIDeck3D>();
        GameObject* barNode = GameObject::Create("Bar", page_);
        auto* level = Label("Level", barNode);
        auto* progress = Part<UIProgress>("Progress", barNode);
        progress->progressText = Label("Count", &progress->gameObject());
        GameObject* target = GameObject::Create("KillIcon", barNode);
        target->transform.SetPosition({0, 500, 0});
        // The scale of 2 lets a test see that an icon is drawn at half its target's scale, which
        // comes to 1.
        target->transform.SetLocalScale({2, 2, 2});
        bar_ = barNode->AddComponent<UIBattlePassProgressAnim>([&](UIBattlePassProgressAnim& b) {
            b.levelText = level;
            b.progress = progress;
            b.killIcon = target;
        });
        GameObject* icons = GameObject::Create("Icons", page_);
        GameObject* icon = GameObject::Create("Icon", icons);
        icon->AddComponent<platform::Image>();
        icon->SetActive(false);
        // Added last because it takes the deck and the bar: icons leave from the one and land on
        // the other.
        kills_ = icons->AddComponent<UIKillCountAnim>([&](UIKillCountAnim& k) {
            k.killCountImage = icon;
            k.heroDeck3D = deck3D_;
            k.battlePassProgressAnim = bar_;
        });
    }
    void ShowPage() {
        page_->SetActive(true);
        // The deck shows what the save's deck holds (nothing here): every stand stands for a hero.
        for (UIHero3D* stand : deck3D_->UIHero3Ds()) stand->gameObject().SetActive(true);
        // The frame runs after the stands are active, because the first volley sends one icon for
        // a hero on show and is checked straight after this call.
        Frame();
    }
    void HidePage() {
        // Hiding sets the starting point of the next replay: the bar begins again from what it
        // showed when the page went.
        page_->SetActive(false);
        Frame();
    }
    // Counts icons on show, not icons made. With 12 kills and 5 heroes Icons() holds 10 from the
    // start, while 5 are drawn until the second volley leaves.
    static int Drawn(const UIKillCountAnim& kills) {
        int drawn = 0;
        for (const auto& icon : kills.Icons())
            if (icon && icon->ActiveSelf() && icon->GetComponent<platform::Image>()->Enabled()) ++drawn;
        return drawn;
    }
    std::string Bar() const { return bar_->levelText->text + ": " + bar_->progress->progressText->text; }

    // All four point into the tree under page_. After the page is destroyed they are stale until
    // Build sets them again.
    GameObject* page_ = nullptr;
    UIDeck3D* deck3D_ = nullptr;
    UIBattlePassProgressAnim* bar_ = nullptr;
    UIKillCountAnim* kills_ = nullptr;
};

TEST_F(BattlePassReplayTest, KillsGainedSendAFifthAsVolleysOfOneIconAHeroUpToTen) {
    struct Case {
        int32_t kills;
        int heroes;
        int volleys;
        size_t icons;
    };
    // A fifth of the kills is rounded to the nearest number and held between 1 and 10: 12 gives 2,
    // 13 gives 3, 2 still gives 1 and 80 stops at 10. The icons are volleys times heroes but no
    // more than the kills, so 13 kills with 5 heroes make 13 and not 15.
    const Case cases[] = {{12, 5, 2, 10}, {3, 5, 1, 3}, {80, 5, 10, 50}, {2, 5, 1, 2}, {13, 5, 3, 13}, {60, 3, 10, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kills) + " kills, " + std::to_string(c.heroes) + " heroes");
        EXPECT_EQ(UIKillCountAnim::Volleys(c.kills), c.volleys);
        PassAt(1);
        UserProperty::SetKillCount(StatValue(0));
        Build(c.heroes);
        // The first showing replays nothing and leaves a mark to compare with. The kills are
        // gained while the page is hidden, so the second showing has a gain to replay.
        ShowPage();
        HidePage();
        UserProperty::SetKillCount(StatValue(c.kills));
        ShowPage();
        EXPECT_EQ(kills_->Icons().size(), c.icons);
        EXPECT_EQ(Drawn(*kills_), c.heroes < static_cast<int>(c.icons) ? c.heroes : static_cast<int>(c.icons))
            << "the first volley leaves at once";
        // The next case builds a page with its own number of heroes, so this one has to be gone
        // first.
        platform::Engine::Destroy(page_);
        Frame();
    }
}

TEST_F(BattlePassReplayTest, VolleysLeaveATenthOfASecondApartAndLandOnTheBar) {
    PassAt(1);
    Build(5);
    ShowPage();
    HidePage();
    UserProperty::SetKillCount(StatValue(12));
    ShowPage();
    // Stops here when no icons were made, since front() below needs at least one.
    ASSERT_EQ(kills_->Icons().size(), 10u);
    EXPECT_EQ(Drawn(*kills_), 5);
    // At 60 frames a second four frames are about 0.07 s and eight about 0.13 s, so the two checks
    // fall on either side of the second volley.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(Drawn(*kills_), 5) << "not yet 0.1 s";
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(Drawn(*kills_), 10);
    const auto& first = kills_->Icons().front();
    EXPECT_EQ(first->Parent(), page_) << "beside the anim, not in the pool";
    EXPECT_FLOAT_EQ(first->transform.LocalScale().x, 1) << "half the target's";
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(Drawn(*kills_), 0) << "every icon landed and went back";
}

TEST_F(BattlePassReplayTest, TheFirstShowingAfterAStartReplaysNothing) {
    BattlePass& pass = PassAt(2, 5);
    // Kills the pass has counted already: they bring no experience.
    pass.lastValue = 30;
    // The pass's lastValue already equals this count, so it sees no growth. In the other order the
    // 30 kills would count as experience and carry the pass beyond level 2.
    UserProperty::SetKillCount(StatValue(30));
    Build(5);
    ShowPage();
    EXPECT_TRUE(kills_->Icons().empty());
    // Sixty frames reach past the half second that comes before a replay, so one that started by
    // mistake would be seen.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(bar_->PlayingAnim());
    EXPECT_EQ(Bar(), "2: 5 / 20");
}

TEST_F(BattlePassReplayTest, TwoLevelsPassedFillTheOldBarThenTheNextThenTheNewToItsExperienceASecondEach) {
    BattlePass& pass = PassAt(1, 4);
    Build(5);
    ShowPage();
    HidePage();
    // The new state is written by hand but agrees with a gain of 31 kills: 4 + 31 is 35, which
    // pays 10 and 20 and leaves 5 at level 3. Setting lastValue before the stat keeps the kills
    // from counting again.
    pass.level = 3;
    pass.exp = SafeInt(5);
    pass.lastValue = 31;
    UserProperty::SetKillCount(StatValue(31));
    ShowPage();
    EXPECT_EQ(Bar(), "1: 4 / 10") << "what it showed when the screen went";
    for (int i = 0; i < 30; ++i) Frame();  // the half second before the replay
    ASSERT_TRUE(bar_->PlayingAnim());
    // For each level shown: the frame it appeared at and the last count its bar showed.
    std::vector<std::pair<int, std::string>> levels;
    std::vector<std::string> last;
    // The limit of 240 frames ends the loop even if the replay does not. Labels are read before
    // the frame runs, so the entry for a level ends with the last count shown under it.
    for (int frame = 0; frame < 4 * 60 && bar_->PlayingAnim(); ++frame) {
        const std::string level = bar_->levelText->text;
        if (levels.empty() || levels.back().second != level) {
            levels.emplace_back(frame, level);
            last.emplace_back();
        }
        last.back() = bar_->progress->progressText->text;
        Frame();
    }
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1].second, "2");
    EXPECT_EQ(levels[2].second, "3");
    EXPECT_NEAR(levels[1].first - levels[0].first, 60, 2) << "one second a level";
    EXPECT_NEAR(levels[2].first - levels[1].first, 60, 2);
    // A passed level fills to its whole cost before the label changes, while the level reached
    // stops at its experience.
    EXPECT_EQ(last, (std::vector<std::string>{"10 / 10", "20 / 20", "5 / 30"}));
    EXPECT_EQ(Bar(), "3: 5 / 30");
    EXPECT_FALSE(bar_->PlayingAnim());
}

}  // namespace
}  // namespace gatehold
