/*
 * Checks that a long list is shown with a handful of reused cells. Each test sets the row count
 * with ResetItems, moves the list through the scroll view, by an offset or by a timed glide, and
 * then compares the bound rows and active cells with ranges worked out from the geometry. The
 * binder set up by the fixture logs each bound row in binds_, which tests clear before a step to
 * see only the binds that step caused.
 */
#include "presentation/views/RecyclingList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEnvironment.h"
#include "tests/presentation/PagerScene.h"

namespace gatehold {
namespace {

using platform::GameObject;
using platform::RectTransform;

// A scroll view of 800 x 1000 whose list has rows of 200 (five on screen at once), each a label
// showing its row once bound.
class RecyclingListTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProcess();
        platform::Resources::RegisterPrefab("Test/Row", [](GameObject& root) { root.AddComponent<platform::Text>(); });
        GameObject* canvas = GameObject::Create("Canvas");
        // Kept inactive while it is built, so the list becomes active only after its scroll view,
        // prefab, row height and binder are set.
        canvas->SetActive(false);
        RectTransform::Of(*canvas);
        canvas->AddComponent<platform::Canvas>();
        GameObject* scroll = GameObject::Create("Scroll", canvas);
        test::Place(*scroll, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 1000});
        GameObject* viewport = GameObject::Create("Viewport", scroll);
        test::Place(*viewport, {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
        content_ = GameObject::Create("Content", viewport);
        // The content starts with no height; the list sizes it from the row count, 100 rows of 200
        // giving 20000.
        test::Place(*content_, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {800, 0});
        auto* view = scroll->AddComponent<platform::ScrollRect>([&](platform::ScrollRect& s) {
            s.content = &RectTransform::Of(*content_);
            s.viewport = &RectTransform::Of(*viewport);
            s.horizontal = false;
        });
        list_ = scroll->AddComponent<RecyclingList>([&](RecyclingList& l) {
            l.scrollRect = view;
            l.rowPrefab = "Test/Row";
            l.rowHeight = 200;
        });
        list_->onBind = [this](RecyclingList::RowHolder& holder) {
            binds_.push_back(holder.index);
            holder.root->GetComponent<platform::Text>()->text = "row " + std::to_string(holder.index);
        };
        scroll_ = view;
        canvas->SetActive(true);
    }

    // The rows that have a cell, including those just outside the viewport. The tests compare them
    // with an ascending range, so the holders' order counts too.
    std::vector<int> Bound() {
        std::vector<int> rows;
        for (RecyclingList::RowHolder* holder : list_->BoundHolders()) rows.push_back(holder->index);
        return rows;
    }
    // The content's active children, in order, by name.
    std::vector<std::string> Cells() const {
        std::vector<std::string> names;
        for (GameObject* child : content_->Children())
            if (child->ActiveSelf()) names.push_back(child->Name());
        return names;
    }
    // Both ends are included: Range(0, 5) is six rows.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> rows;
        for (int i = from; i <= to; ++i) rows.push_back(i);
        return rows;
    }

    GameObject* content_ = nullptr;
    platform::ScrollRect* scroll_ = nullptr;
    RecyclingList* list_ = nullptr;
    std::vector<int> binds_;
};

TEST_F(RecyclingListTest, OnlyTheRowsInViewAndOneBesideHaveCells) {
    EXPECT_FALSE(list_->Initialized());
    list_->ResetItems(100);
    // Rows 0 to 4 fill the viewport (1000 / 200) and row 5 is the spare below. There is no row
    // above row 0, so six cells are enough.
    EXPECT_EQ(Bound(), Range(0, 5));
    EXPECT_EQ(binds_, Range(0, 5)) << "each row is bound once";
    EXPECT_EQ(content_->ChildCount(), 6u);
    EXPECT_EQ(RectTransform::Of(*content_).SizeDelta().y, 20000) << "the content holds every row";
    EXPECT_NE(list_->VisibleHolder(4), nullptr);
    // Row 5 starts at 1000, exactly on the viewport's lower edge, and merely touching the edge
    // does not count as visible.
    EXPECT_EQ(list_->VisibleHolder(5), nullptr) << "the row below the viewport has a cell but does not show";
    EXPECT_EQ(list_->VisibleHolder(50), nullptr);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"Row0", "Row1", "Row2", "Row3", "Row4", "Row5"}));
}

TEST_F(RecyclingListTest, ScrollingRebindsTheCellsOfRowsThatLeftToRowsThatCame) {
    list_->ResetItems(100);
    binds_.clear();
    struct Case {
        const char* how;
        float offset;
        std::vector<int> bound;
    };
    // The bound rows are those the viewport overlaps plus one on each side, cut at the list's
    // ends. At 100 it spans 100 to 1100, rows 0 to 5, so row 6 is added. At 1000 it shows 5 to 9,
    // so 4 and 10 are added. The last offset is capped at 20000 - 1000 = 19000, which shows 95 to
    // 99 and adds 94.
    const Case cases[] = {
        {"half a row down", 100, Range(0, 6)},
        {"five rows down", 1000, Range(4, 10)},
        {"far down", 9000, Range(44, 50)},
        {"to the last row", 100000, Range(94, 99)},
        {"back to the top", 0, Range(0, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        binds_.clear();
        const std::vector<int> before = Bound();
        // Through the scroll view, as a drag moves it.
        scroll_->SetContentPosition({0, std::min(c.offset, list_->MaxScrollOffset())});
        EXPECT_EQ(Bound(), c.bound);
        // Only rows that had no cell before may be bound; a row that stays in range keeps its cell
        // untouched.
        for (int row : binds_) EXPECT_EQ(std::count(before.begin(), before.end(), row), 0) << "row " << row << " kept its cell";
        // Seven is the most these offsets need. By the same rule a half-row offset away from the
        // ends, such as 1100, would need eight: rows 5 to 10 plus 4 and 11.
        EXPECT_LE(content_->ChildCount(), 7u) << "cells are reused, not made per row";
        const std::vector<std::string> cells = Cells();
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front(), "Row" + std::to_string(c.bound.front())) << "cells stand in row order";
        EXPECT_EQ(cells.back(), "Row" + std::to_string(c.bound.back()));
        RecyclingList::RowHolder* top = list_->BoundHolders().front();
        EXPECT_EQ(top->root->GetComponent<platform::Text>()->text, "row " + std::to_string(top->index));
    }
}

TEST_F(RecyclingListTest, ANewCountResetsTheRowsAndKeepsTheScrollWithinThem) {
    list_->ResetItems(100);
    list_->SetScrollOffset(3000);
    list_->ResetItems(3);
    EXPECT_EQ(list_->Count(), 3);
    // Three rows are 600 high, less than the viewport's 1000, so the old offset of 3000 is pulled
    // back to 0.
    EXPECT_EQ(list_->ScrollOffset(), 0) << "three rows fit the viewport";
    EXPECT_EQ(Bound(), Range(0, 2));
    EXPECT_EQ(Cells().size(), 3u) << "the cells of rows that are gone wait hidden";
    binds_.clear();
    // Same count and same scroll position, so only the reset itself can cause the new binds.
    list_->ResetItems(3);
    EXPECT_EQ(binds_, Range(0, 2)) << "a reset binds every row in view afresh, even at the same count";
    list_->ResetItems(0);
    EXPECT_EQ(Bound(), std::vector<int>{});
    EXPECT_EQ(Cells().size(), 0u);
}

TEST_F(RecyclingListTest, AGlideCentresARowWithinTheListsEnds) {
    list_->ResetItems(100);
    struct Case {
        int row;
        float viewportOffset;
        float rowPivot;
        float offset;
    };
    // The target is row * 200 + rowPivot * 200 - viewportOffset * 1000, kept within 0 to 19000.
    // Row 10 centred gives 2000 + 100 - 500 = 1600, row 0 gives -400 and stops at 0, and row 99
    // gives 19400 and stops at 19000. Row 500 does not exist and ends at the bottom too.
    const Case cases[] = {{10, 0.5f, 0.5f, 1600}, {10, 0, 0, 2000}, {0, 0.5f, 0.5f, 0}, {99, 0.5f, 0.5f, 19000}, {500, 0.5f, 0.5f, 19000}};
    for (const Case& c : cases) {
        list_->SmoothScrollTo(c.row, 0.1f, c.viewportOffset, c.rowPivot);
        // Twelve steps are 0.2 seconds, twice the glide's length, so it has ended before the
        // offset is read. The next case starts from there.
        for (int frame = 0; frame < 12; ++frame) platform::Engine::Step(1.0 / 60.0);
        EXPECT_FLOAT_EQ(list_->ScrollOffset(), c.offset) << "row " << c.row;
        EXPECT_NE(list_->VisibleHolder(std::min(c.row, 99)), nullptr) << "row " << c.row;
    }
}

}  // namespace
}  // namespace gatehold
