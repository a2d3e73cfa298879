/*
 * Exercises the cell that displays one reward and the widget that shows a bundle as a list of such
 * cells. The fixture registers two cell prefabs that differ in whether amounts get an "x", and
 * makes rewards with exact amounts so that the texts are predictable. A cell takes data in two
 * ways with different results: a general RewardObject decides which labels are visible, while the
 * overloads for a single kind of row write the texts and leave visibility alone. The bundle widget
 * clones cells, binds them to the rows in a fixed order and reuses them for the next bundle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/rewards/RewardDetail.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "presentation/widgets/UIReward.h"
#include "presentation/widgets/UIRewardDetail.h"
#include "tests/presentation/WidgetFixture.h"

namespace gatehold {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Resources;
using platform::Text;
using test::kCoin;
using test::kGoldChest;
using test::kKnight;

// What a cell shows: icon, name (or "-" when hidden), amount (or "-" when hidden).
struct CellView {
    std::string icon;
    std::string name;
    std::string amount;
    bool operator==(const CellView&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CellView; with it a failed comparison prints readable cells.
void PrintTo(const CellView& s, std::ostream* out) { *out << "{" << s.icon << ", " << s.name << ", " << s.amount << "}"; }

class RewardWidgetsTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // One cell: an icon, a name and an amount label and an info button, as a cell prefab;
        // a second prefab writes its amounts after an "x".
        for (bool prefixX : {false, true})
            Resources::RegisterPrefab(CellPrefab(prefixX), [prefixX](GameObject& root) {
                auto* icon = Picture("Icon", &root);
                auto* name = Label("Name", &root);
                auto* amount = Label("Amount", &root);
                auto* info = Part<platform::Button>("Info", &root);
                root.AddComponent<UIReward>([&](UIReward& r) {
                    r.icon = icon;
                    r.nameText = name;
                    r.amountText = amount;
                    r.infoButton = info;
                    r.prefixX = prefixX;
                });
            });
    }
    static std::string CellPrefab(bool prefixX) { return prefixX ? "Test/RewardCellX" : "Test/RewardCell"; }
    static UIReward* Cell(bool prefixX, bool nameForStatOnly, GameObject* parent = nullptr) {
        UIReward* cell = Resources::Instantiate(CellPrefab(prefixX), parent)->GetComponent<UIReward>();
        // Set before SetData is called, since the choice of visible labels is made when data is
        // bound.
        cell->nameForStatOnly = nameForStatOnly;
        return cell;
    }
    // A hidden label gives "-" and a visible but empty one gives "", so the two cases stay
    // distinct in the expectations.
    static std::string TextOrHidden(const platform::ObjectRef<Text>& t) {
        return t->gameObject().ActiveSelf() ? t->GetText() : "-";
    }
    static CellView ShownBy(const UIReward& cell) {
        return {cell.icon->sprite, TextOrHidden(cell.nameText), TextOrHidden(cell.amountText)};
    }

    // Both ends of the range are the same, so the amount shown is exact: Coins(50) reads "50".
    static CurrencyReward Coins(float amount) { return CurrencyReward(kCoin, Range::By(amount, amount)); }
    // The default chance of 1 means certain; a lower one is what makes the item overload write
    // "~".
    static ItemReward Knights(float amount, float chance = 1) {
        return ItemReward(ItemRewardType::Specific, kKnight, Range::By(amount, amount), chance);
    }
    static ChestReward GoldChest(bool key) { return ChestReward(kGoldChest, Range::By(2, 2), key); }
    // Brings its own name and icon, which the cell shows. Its value of 30 does not appear: a
    // stat's amount text is empty.
    static StatReward Trophies() {
        StatReward stat(1, ApplyType::Addition, StatValue(30));
        stat.displayName = "Trophies";
        stat.icon.path = "UI/Icons/Trophy";
        return stat;
    }
};

struct CellCase {
    const char* what;
    RewardObject reward;
    bool prefixX;
    bool nameForStatOnly;
    CellView shown;
};

TEST_F(RewardWidgetsTest, ARewardCellShowsEachKindOfRow) {
    // This chest has an icon path of its own, which must win over the one belonging to its chest
    // type.
    ChestReward iconed = GoldChest(false);
    iconed.icon.path = "UI/Own";
    // With nameForStatOnly set, one label is hidden: a stat keeps its name and loses its amount,
    // while a currency loses its name and keeps "x50". Without it both stay visible, and a stat's
    // amount is just empty.
    const CellCase cases[] = {
        {"currency", Coins(50), false, false, {"UI/Icons/Coin", "Coin", "50"}},
        {"currency after x", Coins(50), true, false, {"UI/Icons/Coin", "Coin", "x50"}},
        {"item", Knights(3), true, false, {"UI/Heroes/Knight", "Knight", "x3"}},
        {"chest", GoldChest(false), false, false, {"UI/Chests/Gold", "Gold Chest", "2"}},
        {"chest key", GoldChest(true), false, false, {"UI/Chests/GoldKey", "Gold Chest", "2"}},
        {"a row's own icon", iconed, false, false, {"UI/Own", "Gold Chest", "2"}},
        {"stat", Trophies(), false, false, {"UI/Icons/Trophy", "Trophies", ""}},
        {"stat, name for stats only", Trophies(), true, true, {"UI/Icons/Trophy", "Trophies", "-"}},
        {"currency, name for stats only", Coins(50), true, true, {"UI/Icons/Coin", "-", "x50"}},
        {"a blank row", RewardObject(), false, false, {"", "", ""}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new cell for each case, so that labels hidden by one row cannot affect the next.
        UIReward* cell = Cell(c.prefixX, c.nameForStatOnly);
        cell->SetData(c.reward);
        EXPECT_EQ(ShownBy(*cell), c.shown);
        EXPECT_EQ(cell->Reward().type, c.reward.type);
    }
}

TEST_F(RewardWidgetsTest, TheRowOverloadsShowIconNameAndAmountWithoutHidingAnything) {
    UIReward* cell = Cell(true, true);
    // The explicit RewardObject picks the general overload; passing Coins(7) directly below picks
    // the one for currency rows.
    cell->SetData(RewardObject(Trophies()));  // hides the amount
    cell->SetData(Coins(7));
    EXPECT_EQ(ShownBy(*cell), (CellView{"UI/Icons/Coin", "Coin", "-"})) << "visibility is left as it was";
    cell->amountText->gameObject().SetActive(true);
    // The prefab has prefixX set, yet this overload writes a plain "7", while the general one
    // writes "x50" for Coins(50).
    cell->SetData(Coins(7));
    EXPECT_EQ(ShownBy(*cell), (CellView{"UI/Icons/Coin", "Coin", "7"})) << "no x for a currency row";
    EXPECT_EQ(cell->Reward().type, RewardType::Currency);

    struct ItemCase {
        float chance;
        bool prefixX;
        std::string amount;
    };
    // A chance below 1 puts "~ " in front of the amount. Unlike the currency overload, the one for
    // items follows prefixX, so both marks can appear together as "~ x3".
    for (const ItemCase& c : {ItemCase{0.5f, true, "~ x3"}, ItemCase{0.5f, false, "~ 3"}, ItemCase{1, true, "x3"},
                              ItemCase{1, false, "3"}}) {
        SCOPED_TRACE(c.amount);
        UIReward* itemCell = Cell(c.prefixX, false);
        itemCell->SetData(Knights(3, c.chance));
        EXPECT_EQ(ShownBy(*itemCell), (CellView{"UI/Heroes/Knight", "Knight", c.amount}));
        EXPECT_EQ(itemCell->Reward().type, RewardType::Item);
    }
}

TEST_F(RewardWidgetsTest, PartsThatAreNotSetAreLeftAlone) {
    // Has no icon, labels or button at all. Each SetData must skip what is not set and still
    // remember the row, so the last one, an item, is what Reward() reports.
    UIReward* bare = GameObject::Create("Bare")->AddComponent<UIReward>();
    bare->SetData(RewardObject(Coins(1)));
    bare->SetData(Coins(1));
    bare->SetData(Knights(1, 0.5f));
    EXPECT_EQ(bare->Reward().type, RewardType::Item);
}

TEST_F(RewardWidgetsTest, TheInfoButtonRaisesTheCellWhileItIsEnabledAndNeverAfterItIsGone) {
    UIReward* cell = Cell(false, false);
    std::vector<UIReward*> clicked;
    cell->onInfoClick = [&](UIReward& c) { clicked.push_back(&c); };
    platform::Button* info = cell->infoButton.Get();
    info->Press();
    EXPECT_EQ(clicked, std::vector<UIReward*>{cell});
    cell->SetEnabled(false);
    // The button itself still works; it is the disabled cell that no longer listens, so the count
    // stays at 1.
    info->Press();
    EXPECT_EQ(clicked.size(), 1u);
    cell->SetEnabled(true);
    info->Press();
    EXPECT_EQ(clicked.size(), 2u);

    // A button kept by someone else outlives the cell: pressing it calls nobody.
    info->gameObject().SetParent(nullptr);
    Engine::Destroy(&cell->gameObject());
    // Destruction takes effect at the end of a frame, so the button's listeners are checked only
    // after one.
    Frame();
    // An empty listener list shows that the cell removed its own handler, which would otherwise
    // refer to a destroyed object.
    EXPECT_TRUE(info->onClick.Empty());
}

TEST_F(RewardWidgetsTest, ABundleBindsOneCellPerRowInItsOrderUnderTheWidget) {
    GameObject* list = GameObject::Create("Rewards");
    UIRewardDetail* detail = list->AddComponent<UIRewardDetail>();
    // Its prefixX carries over to the clones, so their amounts start with "x". For the stat, whose
    // amount is empty, that leaves a lone "x".
    Cell(true, false, list);  // the one cell the layout holds; the others are cloned from it

    RewardDetail bundle("Prize");
    // Added in a different order from the one expected below, so the test shows that the order
    // comes from the kind of row and not from the calls.
    bundle.Add(Trophies());
    bundle.Add(Knights(3, 0.5f));
    bundle.Add(Coins(250));
    bundle.Add(GoldChest(true));
    detail->SetData(bundle);

    ASSERT_TRUE(detail->RewardDetail());
    EXPECT_EQ(detail->RewardDetail()->name, "Prize");
    // A reference to the widget's own list, so it also shows the state after the second SetData.
    const auto& cells = detail->listContainer.uiList;
    ASSERT_EQ(cells.size(), 4u);
    std::vector<CellView> shown;
    for (const auto& cell : cells) {
        EXPECT_EQ(cell->gameObject().Parent(), list);
        shown.push_back(ShownBy(*cell));
    }
    // Chests, currencies, items, stats: the bundle's one-list order. A row shown through the
    // bundle gets no "~" for its chance.
    EXPECT_EQ(shown, (std::vector<CellView>{{"UI/Chests/GoldKey", "Gold Chest", "x2"},
                                         {"UI/Icons/Coin", "Coin", "x250"},
                                         {"UI/Heroes/Knight", "Knight", "x3"},
                                         {"UI/Icons/Trophy", "Trophies", "x"}}));
    EXPECT_EQ(detail->UIRewards().size(), 4u);

    RewardDetail smaller("Small");
    smaller.Add(Coins(5));
    // One row for four cells: the first cell is bound again, and the other three stay in the list
    // for later use.
    detail->SetData(smaller);
    EXPECT_EQ(ShownBy(*cells[0]), (CellView{"UI/Icons/Coin", "Coin", "x5"}));
    EXPECT_FALSE(cells[1]->gameObject().ActiveSelf()) << "the rows left over are hidden";
    EXPECT_EQ(detail->UIRewards().size(), 4u) << "collected once, hidden cells included";
}

}  // namespace
}  // namespace gatehold
