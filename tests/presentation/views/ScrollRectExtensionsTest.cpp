#include "presentation/views/ScrollRectExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/presentation/PagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace gatehold {
namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

// A scroll view of 800 x 1000 at the screen's centre. Its viewport fills it but is pivoted at its
// top-left corner and moved by (10, -30), so it sits at (-390, 470) from the view's centre. The
// content hangs from the viewport's top-left corner and holds three sections laid out by a group
// with padding 15 left, 20 top and spacing 10: along a column of heights 100, 300, 400, or a row
// of widths 100, 300, 400.
class ScrollRectExtensionsTest : public ::testing::Test {
protected:
    void Build(bool row) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->SetActive(false);
        RectTransform::Of(*canvas);
        canvas->AddComponent<platform::Canvas>();
        GameObject* scroll = GameObject::Create("Scroll", canvas);
        test::Place(*scroll, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 1000});
        GameObject* viewport = GameObject::Create("Viewport", scroll);
        test::Place(*viewport, {0, 0}, {1, 1}, {0, 1}, {10, -30}, {0, 0});
        GameObject* content = GameObject::Create("Content", viewport);
        content_ = &test::Place(*content, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {800, 3000});
        platform::LayoutGroup* group = row ? static_cast<platform::LayoutGroup*>(content->AddComponent<platform::HorizontalLayoutGroup>())
                                           : content->AddComponent<platform::VerticalLayoutGroup>();
        group->padding = {15, 0, 20, 0};
        group->spacing = 10;
        const std::vector<std::string> names{"Header", "Offers", "Chests"};
        const std::vector<float> sizes{100, 300, 400};
        for (size_t i = 0; i < names.size(); ++i) {
            GameObject* section = GameObject::Create(names[i], content);
            test::Place(*section, {0, 1}, {0, 1}, {0, 1}, {0, 0}, row ? Vector2{sizes[i], 500} : Vector2{800, sizes[i]});
        }
        scrollRect_ = scroll->AddComponent<platform::ScrollRect>([&](platform::ScrollRect& s) {
            s.content = content_;
            s.viewport = &RectTransform::Of(*viewport);
            s.movementType = platform::ScrollRect::MovementType::Unrestricted;
        });
        scrollRect_->onValueChanged.Add([this](Vector2) { ++changes_; });
        // Shown without a frame: the sections are not laid out until the snap asks for it.
        canvas->SetActive(true);
    }
    Vector2 ContentAt() const { return content_->LocalPosition(); }
    RectTransform& Section(const std::string& name) { return RectTransform::Of(*content_->gameObject().Find(name)); }

    RectTransform* content_ = nullptr;
    platform::ScrollRect* scrollRect_ = nullptr;
    int changes_ = 0;
};

struct SnapCase {
    const char* name;
    bool row;
    const char* section;
    Vector2 offset;
    Vector2 fixedAxis;
    Vector2 expected;
};

class ScrollRectSnapTest : public ScrollRectExtensionsTest, public ::testing::WithParamInterface<SnapCase> {};

// The content goes to -(viewport's place + section's place), plus the group's leading padding
// on its own axis, plus the offset; a fixed axis stays at 0.
TEST_P(ScrollRectSnapTest, PutsTheContentWhereTheSectionMeetsTheViewportOrigin) {
    const SnapCase& c = GetParam();
    Build(c.row);
    auto tween = ScrollRectExtensions::SnapTo(*scrollRect_, Section(c.section), c.offset, c.fixedAxis, 0);
    EXPECT_EQ(tween, nullptr);
    EXPECT_FLOAT_EQ(ContentAt().x, c.expected.x);
    EXPECT_FLOAT_EQ(ContentAt().y, c.expected.y);
    // The scroll view's listeners hear of a move (the content starts at the origin).
    EXPECT_EQ(changes_, (c.expected == Vector2{0, 0}) ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, ScrollRectSnapTest,
    ::testing::Values(
        // Column: sections at (15, -20), (15, -130), (15, -440); the top padding is added to y.
        SnapCase{"ColumnHeader", false, "Header", {0, 0}, {0, 0}, {375, -430}},
        SnapCase{"ColumnOffers", false, "Offers", {0, 0}, {0, 0}, {375, -320}},
        SnapCase{"ColumnChests", false, "Chests", {0, 0}, {0, 0}, {375, -10}},
        SnapCase{"WithOffset", false, "Chests", {5, -7}, {0, 0}, {380, -17}},
        SnapCase{"FixedX", false, "Chests", {5, -7}, {1, 0}, {0, -17}},
        SnapCase{"FixedBoth", false, "Chests", {0, 0}, {1, 1}, {0, 0}},
        // Row: sections at (15, -20), (125, -20), (435, -20); the left padding is added to x.
        SnapCase{"RowOffers", true, "Offers", {0, 0}, {0, 0}, {280, -450}},
        SnapCase{"RowChests", true, "Chests", {0, 0}, {0, 0}, {-30, -450}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollRectExtensionsTest, ScrollToFindsADirectChildOfTheContentByName) {
    Build(false);
    ScrollRectExtensions::ScrollTo(*scrollRect_, "Offers", 0);
    EXPECT_FLOAT_EQ(ContentAt().x, 375);
    EXPECT_FLOAT_EQ(ContentAt().y, -320);
    ScrollRectExtensions::SnapTo(*scrollRect_, Section("Chests"), 0);
    EXPECT_FLOAT_EQ(ContentAt().y, -10);
}

TEST_F(ScrollRectExtensionsTest, ScrollToANameTheContentDoesNotHoldMovesNothing) {
    Build(false);
    GameObject::Create("Deep", &Section("Offers").gameObject());
    const Vector2 before = ContentAt();
    for (const char* name : {"Missing", "Deep"}) EXPECT_EQ(ScrollRectExtensions::ScrollTo(*scrollRect_, name, 0.3f), nullptr);
    EXPECT_EQ(ContentAt(), before);
    EXPECT_EQ(changes_, 0);
}

TEST_F(ScrollRectExtensionsTest, AGlideIsLinearOnWholeUnitsAndEndsExactlyThere) {
    Build(false);
    auto tween = ScrollRectExtensions::ScrollTo(*scrollRect_, "Chests", 0.5f);
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(ContentAt(), (Vector2{0, 0})) << "a glide starts in the next frame";
    std::vector<Vector2> seen;
    for (int i = 0; i < 30; ++i) {
        platform::Engine::Step(1.0 / 60);
        seen.push_back(ContentAt());
    }
    for (const Vector2& p : seen) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
    // Linear: a third of the way after a third of the time (375 / 3, -10 / 3 rounded).
    EXPECT_EQ(seen[9], (Vector2{125, -3}));
    EXPECT_EQ(seen.back(), (Vector2{375, -10}));
    EXPECT_FALSE(tween->IsActive());
}

}  // namespace
}  // namespace gatehold
