/*
 * Checks how a list of rows is bound to the cells under a container. The first bind collects the
 * active cells found there and keeps them in uiList; later binds reuse them, clone new ones when
 * rows outnumber cells, and hide or destroy the surplus. The fixture's Bind runs the container's
 * own form of SetList and writes row values into the cells, and the small readers around it turn
 * the result into vectors to compare. Tests about destroyed cells step a frame before they look at
 * what is left.
 */
#include "presentation/views/UIListContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Capture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::LogLevel;
using platform::Ref;
using platform::Resources;

// One cell of a list; `kind` tells which prefab it was built from.
struct Cell : platform::Component {
    GATEHOLD_TYPE(Cell)
public:
    std::string kind;
    // Stays -1 until a bind writes a row's value, so -1 marks a cell the update callback has not
    // touched.
    int shown = -1;
};

struct Row {
    int value;
    // Read only by PerRowBinder; the plain binder treats wide and narrow rows alike.
    bool wide = false;
};

using Binder = UIListContainer<Row, Cell>;

// Picks the wide template for wide rows, the base choice otherwise.
class PerRowBinder : public Binder {
public:
    Ref<Cell> wideTemplate;
    // Asked for a row that needs a new cell. Without a wideTemplate even wide rows take the base
    // choice, so the growth cases can use this binder with the override off.
    Cell* GetTemplate(const Row& row) override {
        if (row.wide && wideTemplate) return wideTemplate.Get();
        return Binder::GetTemplate(row);
    }
};

class UIListContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::string kind : {"Narrow", "Wide"})
            Resources::RegisterPrefab("Test/" + kind + "Cell",
                                      [kind](GameObject& root) { root.AddComponent<Cell>([&](Cell& c) { c.kind = kind; }); });
        container_ = GameObject::Create("Container");
    }

    // A null parent means the container under test; pass another one for cells that the bind must
    // not collect.
    Cell* AddCell(const std::string& kind = "Narrow", GameObject* parent = nullptr) {
        GameObject* o = Resources::Instantiate("Test/" + kind + "Cell", parent ? parent : container_);
        return o->GetComponent<Cell>();
    }
    std::vector<Cell*> AddCells(int n) {
        std::vector<Cell*> out;
        for (int i = 0; i < n; ++i) out.push_back(AddCell());
        return out;
    }
    static std::vector<Row> Rows(int n) {
        std::vector<Row> rows;
        // Values start at 10, so they cannot be mistaken for an index or for the unbound -1:
        // Rows(3) holds 10, 11 and 12.
        for (int i = 0; i < n; ++i) rows.push_back({10 + i});
        return rows;
    }
    // Binds and records, per element, whether the instance it got was active.
    void Bind(Binder& binder, const std::vector<Row>& rows) {
        // Cleared on each call, so the record covers the latest bind only, with one entry per
        // updated cell.
        activeAtUpdate_.clear();
        binder.SetList(container_, rows, [this](const Row& row, Cell& cell) {
            cell.shown = row.value;
            // Read inside the callback to prove that a cell is already active when it is filled,
            // not just after the bind.
            activeAtUpdate_.push_back(cell.gameObject().ActiveInHierarchy());
        });
    }
    static std::vector<Cell*> Raw(const Binder& binder) {
        std::vector<Cell*> out;
        for (auto& c : binder.uiList) out.push_back(c.Get());
        return out;
    }
    // Follows the container's child order, which can differ from the order of uiList once cells
    // have been replaced.
    std::vector<bool> ChildrenActive() const {
        std::vector<bool> out;
        for (GameObject* c : container_->Children()) out.push_back(c->ActiveSelf());
        return out;
    }
    std::vector<int> Shown(const Binder& binder) const {
        std::vector<int> out;
        // -99 marks an entry whose cell no longer exists, as opposed to a living cell that was not
        // bound.
        for (auto& c : binder.uiList) out.push_back(c ? c->shown : -99);
        return out;
    }
    static void EndFrame() { Engine::Step(1.0 / 60); }

    GameObject* container_ = nullptr;
    std::vector<bool> activeAtUpdate_;
};

TEST_F(UIListContainerTest, ShrinkingHidesSurplusAndGrowingAgainReusesThemWithoutCloning) {
    std::vector<Cell*> cells = AddCells(5);
    Binder binder;
    Bind(binder, Rows(3));
    EXPECT_EQ(Raw(binder), cells);
    EXPECT_EQ(ChildrenActive(), (std::vector<bool>{true, true, true, false, false}));
    // The two surplus cells stay in uiList but keep -1, because the callback runs only for cells
    // that have a row.
    EXPECT_EQ(Shown(binder), (std::vector<int>{10, 11, 12, -1, -1}));
    EXPECT_EQ(binder.Container(), container_);
    ASSERT_EQ(binder.List().size(), 3u);

    Bind(binder, Rows(5));
    EXPECT_EQ(container_->ChildCount(), 5u);
    // Same pointers in the same order: the hidden cells were taken up again and nothing was
    // cloned.
    EXPECT_EQ(Raw(binder), cells);
    EXPECT_EQ(ChildrenActive(), std::vector<bool>(5, true));
    EXPECT_EQ(Shown(binder), (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(activeAtUpdate_, std::vector<bool>(5, true));
}

TEST_F(UIListContainerTest, CollectsTheContainerAndActiveNodesBelowItInTreeOrder) {
    Cell* own = container_->AddComponent<Cell>();
    Cell* first = AddCell();
    Cell* nested = AddCell("Narrow", &first->gameObject());
    Cell* hidden = AddCell();
    // Switched off before the first bind, so it is not collected; cells hidden by the binder
    // itself stay in uiList and are reused.
    hidden->gameObject().SetActive(false);
    Cell* last = AddCell();
    Binder binder;
    Bind(binder, Rows(4));
    // A parent comes before its children: the container's own cell, then first with its nested
    // cell, then last. Four rows match these four cells, so nothing is cloned.
    EXPECT_EQ(Raw(binder), (std::vector<Cell*>{own, first, nested, last}));
    EXPECT_EQ(hidden->shown, -1);
}

TEST_F(UIListContainerTest, EmptyListHidesEveryInstance) {
    AddCells(3);
    Binder binder;
    Bind(binder, {});
    EXPECT_EQ(ChildrenActive(), std::vector<bool>(3, false));
    // The cells are hidden but still held, ready for the next bind.
    EXPECT_EQ(binder.uiList.size(), 3u);
}

struct GrowthCase {
    const char* name;
    bool useTemplate;       // Template set to a wide cell outside the container
    bool useOverride;       // per-row override picks wide for odd rows
    std::vector<std::string> expectedKinds;
};

class UIListContainerGrowthTest : public UIListContainerTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(UIListContainerGrowthTest, ClonesNewInstancesAsLastChildrenFromTheChosenTemplate) {
    const GrowthCase& c = GetParam();
    // The template sits outside the container, so it is not collected as a cell or given a row.
    GameObject* elsewhere = GameObject::Create("Templates");
    Cell* wide = AddCell("Wide", elsewhere);
    Cell* first = AddCell();
    PerRowBinder binder;
    if (c.useTemplate) binder.Template = Ref<Cell>(wide);
    if (c.useOverride) binder.wideTemplate = Ref<Cell>(wide);
    // One cell for four rows, so three clones are needed. The values equal the indices, which lets
    // the loop below check the order too.
    std::vector<Row> rows = {{0, false}, {1, true}, {2, false}, {3, true}};
    Bind(binder, rows);

    ASSERT_EQ(binder.uiList.size(), 4u);
    EXPECT_EQ(binder.uiList[0].Get(), first);
    std::vector<std::string> kinds;
    for (size_t i = 0; i < binder.uiList.size(); ++i) {
        Cell* cell = binder.uiList[i].Get();
        kinds.push_back(cell->kind);
        EXPECT_EQ(cell->gameObject().Parent(), container_);
        EXPECT_EQ(cell->gameObject().SiblingIndex(), static_cast<int>(i));
        EXPECT_EQ(cell->shown, static_cast<int>(i));
    }
    EXPECT_EQ(kinds, c.expectedKinds);
    // The template was copied, not moved into the container.
    EXPECT_EQ(elsewhere->ChildCount(), 1u);
    EXPECT_EQ(activeAtUpdate_, std::vector<bool>(4, true));
}

// Row 0 reuses the narrow cell that already exists, so each case begins with Narrow; templates
// matter only for clones. In the Override case rows 1 and 3 are wide, while row 2 falls back to
// the base choice, which without a Template copies the first cell.
INSTANTIATE_TEST_SUITE_P(
    Templates, UIListContainerGrowthTest,
    ::testing::Values(GrowthCase{"FirstInstance", false, false, {"Narrow", "Narrow", "Narrow", "Narrow"}},
                      GrowthCase{"Template", true, false, {"Narrow", "Wide", "Wide", "Wide"}},
                      GrowthCase{"Override", false, true, {"Narrow", "Wide", "Narrow", "Wide"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIListContainerTest, ClonesOfAHiddenFirstInstanceAreShown) {
    Cell* first = AddCell();
    Binder binder;
    Bind(binder, Rows(1));
    // The empty bind hides the only cell, which is also the source for cloning, so its copies must
    // be switched on explicitly.
    Bind(binder, {});
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    Bind(binder, Rows(3));
    EXPECT_EQ(ChildrenActive(), std::vector<bool>(3, true));
    EXPECT_EQ(activeAtUpdate_, std::vector<bool>(3, true));
}

TEST_F(UIListContainerTest, DestroyRedundantDestroysSurplusAndClonesAgainFromTheTemplate) {
    std::vector<Cell*> cells = AddCells(5);
    Binder binder;
    binder.destroyRedundant = true;
    Bind(binder, Rows(3));
    // The surplus leaves uiList during the bind itself; the container's children are counted only
    // after the frame.
    EXPECT_EQ(Raw(binder), (std::vector<Cell*>{cells[0], cells[1], cells[2]}));
    EndFrame();
    EXPECT_EQ(container_->ChildCount(), 3u);

    Bind(binder, Rows(5));
    ASSERT_EQ(binder.uiList.size(), 5u);
    EXPECT_EQ(container_->ChildCount(), 5u);
    // No template is set, so the clones come from the first remaining cell, as the name shows.
    EXPECT_EQ(binder.uiList[3]->gameObject().Name(), cells[0]->gameObject().Name() + "(Clone)");
    EXPECT_EQ(Shown(binder), (std::vector<int>{10, 11, 12, 13, 14}));
}

TEST_F(UIListContainerTest, ReplaceNewTemplateClonesEveryInstanceAndDestroysTheReplacedOnes) {
    std::vector<Cell*> cells = AddCells(4);
    // References taken beforehand, because they turn false once their cell is destroyed, while
    // plain pointers would say nothing.
    std::vector<Ref<Cell>> old(cells.begin(), cells.end());
    Binder binder;
    binder.ReplaceNewTemplate = true;
    // Three rows for four cells: the first three are replaced by clones and the fourth is left as
    // surplus.
    Bind(binder, Rows(3));

    ASSERT_EQ(binder.uiList.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(binder.uiList[i].Get(), cells[i]);
        EXPECT_EQ(binder.uiList[i]->shown, 10 + i);
    }
    // The surplus one is hidden, as without replacing.
    EXPECT_EQ(binder.uiList[3].Get(), cells[3]);
    EXPECT_FALSE(cells[3]->gameObject().ActiveSelf());
    EXPECT_EQ(activeAtUpdate_, std::vector<bool>(3, true));

    EndFrame();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(old[i]) << i;
    EXPECT_TRUE(old[3]);
    // Element order is kept in both the list and the container.
    std::vector<Cell*> expected;
    for (GameObject* child : container_->Children()) expected.push_back(child->GetComponent<Cell>());
    // Clones are added as last children, so the container holds the old surplus cell first and
    // then the three clones. uiList holds the clones first and the surplus last, hence 1, 2, 3, 0.
    EXPECT_EQ(Raw(binder), (std::vector<Cell*>{expected[1], expected[2], expected[3], expected[0]}));

    std::vector<Cell*> before = Raw(binder);
    Bind(binder, Rows(4));
    EndFrame();
    // With four rows the cell that was surplus before is now replaced as well.
    for (size_t i = 0; i < 4; ++i) EXPECT_NE(binder.uiList[i].Get(), before[i]);
    EXPECT_EQ(container_->ChildCount(), 4u);
    EXPECT_EQ(Shown(binder), (std::vector<int>{10, 11, 12, 13}));
}

TEST_F(UIListContainerTest, NothingToCloneLogsAnErrorAndBindsNoMore) {
    test::LogRecorder log;
    Binder binder;
    // The container is empty and no template is set, so there is nothing to copy; the callback
    // must not run for either row.
    Bind(binder, Rows(2));
    EXPECT_TRUE(binder.uiList.empty());
    EXPECT_TRUE(activeAtUpdate_.empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "neither a template nor an instance to copy"));
}

TEST_F(UIListContainerTest, AfterDestroyRedundantRemovedEveryInstanceAGrowingBindFailsCleanly) {
    AddCells(2);
    Binder binder;
    binder.destroyRedundant = true;
    Bind(binder, {});
    EndFrame();
    EXPECT_TRUE(binder.uiList.empty());
    // Created after the first bind, so only the growing bind's messages are counted.
    test::LogRecorder log;
    Bind(binder, Rows(3));
    EXPECT_TRUE(binder.uiList.empty());
    EXPECT_EQ(container_->ChildCount(), 0u);
    // One message for three missing cells: the bind gives up at the first failure instead of
    // repeating it per row.
    EXPECT_EQ(log.Count(LogLevel::Error, "neither a template nor an instance"), 1);
}

TEST_F(UIListContainerTest, AnInstanceDestroyedElsewhereIsDroppedBeforeTheBind) {
    std::vector<Cell*> cells = AddCells(3);
    Binder binder;
    Bind(binder, Rows(3));
    // Destroyed without the binder being told, which leaves a dead entry in the middle of uiList.
    Engine::Destroy(&cells[1]->gameObject());
    EndFrame();
    Bind(binder, Rows(3));
    ASSERT_EQ(binder.uiList.size(), 3u);
    EXPECT_EQ(binder.uiList[0].Get(), cells[0]);
    // The gap closes up: the third cell moves to index 1 and takes the value 11, and a new clone
    // at index 2 takes 12.
    EXPECT_EQ(binder.uiList[1].Get(), cells[2]);
    EXPECT_EQ(Shown(binder), (std::vector<int>{10, 11, 12}));
}

TEST_F(UIListContainerTest, IndexedBindPassesIndicesClonesTheFirstInstanceAndLeavesContainerAndList) {
    GameObject* other = GameObject::Create("Other");
    Cell* first = AddCell("Narrow", other);
    GameObject* elsewhere = GameObject::Create("Templates");
    Binder binder;
    // Template and ReplaceNewTemplate are both set to show that the indexed form heeds neither:
    // the first cell is kept, and the clones are narrow copies of it.
    binder.Template = Ref<Cell>(AddCell("Wide", elsewhere));
    binder.ReplaceNewTemplate = true;
    std::vector<int> indices;
    binder.SetList(other, Rows(3), [&](const Row& row, Cell& cell, int index) {
        cell.shown = row.value;
        indices.push_back(index);
    });
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(binder.uiList.size(), 3u);
    EXPECT_EQ(binder.uiList[0].Get(), first);
    for (auto& cell : binder.uiList) {
        EXPECT_EQ(cell->kind, "Narrow");
        EXPECT_EQ(cell->gameObject().Parent(), other);
    }
    // The indexed form fills uiList but does not record the container or the rows, so both still
    // have their initial values.
    EXPECT_EQ(binder.Container(), nullptr);
    EXPECT_TRUE(binder.List().empty());
}

TEST_F(UIListContainerTest, ClearForgetsInstancesAndTheNextBindCollectsAgain) {
    std::vector<Cell*> cells = AddCells(3);
    Binder binder;
    Bind(binder, Rows(2));
    binder.Clear();
    EXPECT_TRUE(binder.uiList.empty());
    EXPECT_FALSE(cells[2]->gameObject().ActiveSelf());  // nothing was shown or hidden by Clear
    Bind(binder, Rows(2));
    // The third cell was hidden by the first bind and Clear did not show it again, so the new
    // collection finds only two.
    EXPECT_EQ(Raw(binder), (std::vector<Cell*>{cells[0], cells[1]}));
}

}  // namespace
}  // namespace gatehold
