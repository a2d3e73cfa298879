// "RewardInfo" and its cells: what a grant shows, and that it keeps showing it after the next one.
#include "progression/rewards/RewardInfoDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/items/UserCurrency.h"
#include "framework/rewards/RewardHandler.h"
#include "progression/rewards/CardNew.h"
#include "progression/rewards/UIRewardResult.h"
#include "tests/progression/rewards/RewardDialogFixture.h"

namespace gatehold {
namespace {

using test::kArcherFragment;
using test::kKnightFragment;

class RewardInfoDialogTest : public test::RewardDialogFixture {
protected:
    static Currency& Coins() { return *UserCurrency::Ins()->Get(test::kCoin); }
    static std::shared_ptr<RewardResult> Fragment(int32_t id, int32_t amount, bool isNew = false) {
        auto result = std::make_shared<ItemRewardResult>(Owned(id), amount);
        result->SetNew(isNew);
        return result;
    }
    static RewardResults List(std::vector<std::shared_ptr<RewardResult>> rows) {
        RewardResults results;
        results.rewards = std::move(rows);
        return results;
    }
    // The shown cells, in order.
    static std::vector<UIRewardResult*> Cells(RewardInfoDialog& dialog) {
        std::vector<UIRewardResult*> cells;
        for (auto& cell : dialog.listContainer.uiList)
            if (cell && cell->gameObject().ActiveSelf()) cells.push_back(cell.Get());
        return cells;
    }
};

TEST_F(RewardInfoDialogTest, TheShippedLayoutIsWiredByItsPaths) {
    auto* dialog = Find<RewardInfoDialog>(RewardInfoDialog::kName);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> missing;
    dialog->MissingParts(missing);
    EXPECT_TRUE(missing.empty()) << missing.front();
}

// A cell shows the name and "x" with the short amount; a result with a card shows the card, its
// "new" badge exactly when the result is new, and no icon; one without shows its icon.
TEST_F(RewardInfoDialogTest, ACellShowsNameAmountAndTheCardWithItsNewBadgeOrTheIcon) {
    struct Case {
        const char* what;
        std::shared_ptr<RewardResult> result;
        const char* name;
        const char* amount;
        bool card;
        bool badge;
        const char* icon;
    };
    const std::vector<Case> cases = {
        {"coins: the icon", std::make_shared<CurrencyRewardResult>(Coins(), 2000), "Coin", "x2,000", false, false, "Icons/Coin"},
        {"a big amount in short form", std::make_shared<CurrencyRewardResult>(Coins(), 12345678), "Coin", "x12,345K", false, false,
         "Icons/Coin"},
        {"a new fragment: its card with the badge", Fragment(kArcherFragment, 3, true), "Archer Fragment", "x3", true, true, ""},
        {"a fragment of an owned hero: the card without it", Fragment(kKnightFragment, 5), "Knight Fragment", "x5", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same cell every time: what one result showed never stays for the next.
        auto* dialog = RewardInfoDialog::ShowRewards(List({c.result}));
        ASSERT_NE(dialog, nullptr);
        Frame();
        const std::vector<UIRewardResult*> cells = Cells(*dialog);
        ASSERT_EQ(cells.size(), 1u);
        UIRewardResult& cell = *cells[0];
        EXPECT_EQ(cell.nameText->text, c.name);
        EXPECT_EQ(cell.amountText->text, c.amount);
        ASSERT_EQ(cell.TemplateInstance() != nullptr, c.card);
        EXPECT_EQ(cell.templateContainer->gameObject().Children().size(), c.card ? 1u : 0u) << "the last card is gone";
        if (c.card) {
            CardNew* badge = cell.TemplateInstance()->GetComponentInChildren<CardNew>(true);
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(badge->gameObject().ActiveSelf(), c.badge);
            EXPECT_FALSE(cell.image->gameObject().ActiveSelf());
        } else {
            EXPECT_TRUE(cell.image->gameObject().ActiveSelf());
            EXPECT_EQ(cell.image->sprite, c.icon);
        }
        ASSERT_NE(cell.Result(), nullptr);
        EXPECT_NE(cell.Result(), c.result.get()) << "the cell holds a copy";
        EXPECT_EQ(cell.Result()->New(), c.result->New());
        dialog->Hide(true);
    }
}

// Stat results have no cell; a list of nothing else opens nothing.
TEST_F(RewardInfoDialogTest, StatResultsAreLeftOutAndAListOfOnlyStatsOpensNothing) {
    const auto vip = std::make_shared<StatRewardResult>(test::kVipStat, StatValue(1));
    const auto ads = std::make_shared<StatRewardResult>(test::kRemoveAdsStat, StatValue(1));
    EXPECT_EQ(RewardInfoDialog::ShowRewards(List({vip, ads})), nullptr);
    EXPECT_EQ(RewardInfoDialog::ShowRewards(RewardResults{}), nullptr);
    EXPECT_TRUE(Showing().empty());

    auto* dialog = RewardInfoDialog::ShowRewards(List({vip, std::make_shared<CurrencyRewardResult>(Coins(), 7), ads}));
    ASSERT_NE(dialog, nullptr);
    const std::vector<UIRewardResult*> cells = Cells(*dialog);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->nameText->text, "Coin");
    EXPECT_EQ(dialog->Results().rewards.size(), 3u) << "the dialog keeps every result it was given";
}

// Three results then one: the cells are reused and the surplus hidden.
TEST_F(RewardInfoDialogTest, EveryShowRebindsTheCellsInOrder) {
    auto* dialog = RewardInfoDialog::ShowRewards(List({Fragment(kKnightFragment, 1), std::make_shared<CurrencyRewardResult>(Coins(), 2),
                                                       Fragment(kArcherFragment, 3)}));
    ASSERT_NE(dialog, nullptr);
    std::vector<UIRewardResult*> cells = Cells(*dialog);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->nameText->text, "Knight Fragment");
    EXPECT_EQ(cells[1]->amountText->text, "x2");
    EXPECT_EQ(cells[2]->nameText->text, "Archer Fragment");
    dialog->Hide(true);

    ASSERT_EQ(RewardInfoDialog::ShowItem(Owned(kArcherFragment), 9), dialog);
    cells = Cells(*dialog);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->nameText->text, "Archer Fragment");
    EXPECT_EQ(cells[0]->amountText->text, "x9");
    EXPECT_EQ(dialog->listContainer.uiList.size(), 3u) << "two cells kept hidden for later";
}

// The handler empties and refills one list at every grant: the dialog shows what it was given.
TEST_F(RewardInfoDialogTest, TheNextGrantDoesNotChangeWhatTheDialogShows) {
    RewardDetail first;
    first.currencies.emplace_back(test::kCoin, Range::By(2000, 2000));
    RewardHandler::Apply(first, 1);
    auto* dialog = Find<RewardInfoDialog>(RewardInfoDialog::kName);
    ASSERT_TRUE(dialog->IsShown());

    RewardDetail second;
    second.items.emplace_back(ItemRewardType::Specific, kKnightFragment, Range::By(4, 4));
    RewardHandler::Apply(second, 1);  // shows the dialog again, with the new row
    ASSERT_EQ(dialog->Results().rewards.size(), 1u);
    EXPECT_EQ(dialog->Results().rewards[0]->Name(), "Knight Fragment");
    EXPECT_NE(dialog->Results().rewards[0].get(), RewardHandler::Results().rewards[0].get());

    // Another grant clears the handler's list; the dialog's copy stays.
    RewardHandler::Apply(RewardDetail{}, 1);
    EXPECT_TRUE(RewardHandler::Results().rewards.empty());
    ASSERT_EQ(dialog->Results().rewards.size(), 1u);
    EXPECT_EQ(Cells(*dialog)[0]->Result()->Amount(), 4);
}

// What a player sees: every cell with its name, amount and, for a new hero, the badge.
TEST_F(RewardInfoDialogTest, TheDumpListsEachCellWithItsNameAmountAndNewBadge) {
    ASSERT_NE(RewardInfoDialog::ShowRewards(List({std::make_shared<CurrencyRewardResult>(Coins(), 2000),
                                                  Fragment(kArcherFragment, 3, true)})),
              nullptr);
    const std::string dump = DumpAfter(0.5);
    EXPECT_NE(dump.find("dialog RewardInfo (RewardInfoDialog)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("      Cell\n"
                        "        Icon: image \"Icons/Coin\"\n"
                        "        Name: text \"Coin\"\n"
                        "        Amount: text \"x2,000\"\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("      Cell(Clone)\n"
                        "        Card\n"
                        "          HeroCard(Clone): image \"UI/Cards/HeroFrame\"\n"
                        "            New: image \"UI/Cards/NewBadge\"\n"
                        "              Label: text \"New\"\n"
                        "        Name: text \"Archer Fragment\"\n"
                        "        Amount: text \"x3\"\n"),
              std::string::npos)
        << dump;
    EXPECT_EQ(dump.find("TXT_"), std::string::npos) << dump;
}

}  // namespace
}  // namespace gatehold
