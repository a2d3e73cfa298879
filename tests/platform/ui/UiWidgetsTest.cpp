/*
 * Checks the widgets by driving them as a player or a screen would: toggles and scroll views
 * through simulated taps and drags, images and texts through their setters, and animated panels
 * through engine frames. Most results are read straight after the call, since values and
 * measurements need no frame to pass. The fades do, so those tests count frames of a sixtieth of a
 * second to land just before and just after the end. Callbacks are collected in vectors or
 * counters, which shows how often they ran as well as that they ran.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISoundLibrary.h"
#include "tests/platform/UiTree.h"

namespace gatehold::platform {
namespace {

using test::Box;
using test::Panel;
using test::RootCanvas;
constexpr double kFrame = 1.0 / 60.0;

TEST(UiWidgetsTest, ATogglesValueChangeIsRaisedOnlyForANewValue) {
    Canvas* canvas = RootCanvas();
    Image* background = Panel("Music", &canvas->gameObject(), 0, 0, 100, 100);
    Image* mark = Panel("Check", &background->gameObject(), 0, 0, 50, 50);
    // The mark is set while the toggle is being added, so it can be switched to match the initial
    // state straight away.
    auto* toggle = background->gameObject().AddComponent<Toggle>([&](Toggle& t) { t.graphic = mark; });
    std::vector<bool> raised;
    toggle->onValueChanged.Add([&](bool v) { raised.push_back(v); });
    EXPECT_FALSE(mark->Enabled()) << "the mark shows the state from the start";

    toggle->SetIsOn(true);
    // The second call sets the value already held and must raise nothing.
    toggle->SetIsOn(true);
    EXPECT_EQ(raised, (std::vector<bool>{true}));
    EXPECT_TRUE(mark->Enabled());
    // Changes the state and the mark as SetIsOn does, but leaves the callbacks out, so the list
    // keeps its single entry.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(mark->Enabled());

    // A tap flips it, unless it is not interactable.
    EventSystem::Tap({90, 90});
    EXPECT_EQ(raised, (std::vector<bool>{true, true}));
    toggle->interactable = false;
    EventSystem::Tap({90, 90});
    // Still on from the first tap; the second one changed nothing.
    EXPECT_TRUE(toggle->IsOn());
}

TEST(UiWidgetsTest, ImagesClampTheirFillAndTakeTheirSpritesSize) {
    Canvas* canvas = RootCanvas();
    Image* bar = Panel("Bar", &canvas->gameObject(), 0, 0, 10, 10);
    for (auto [in, out] : std::vector<std::pair<float, float>>{{0.25f, 0.25f}, {-0.2f, 0}, {1.5f, 1}, {1, 1}}) {
        bar->SetFillAmount(in);
        EXPECT_FLOAT_EQ(bar->FillAmount(), out) << in;
    }
    Sprites::SetSize("UI/Bar", {320, 40});
    bar->sprite = "UI/Bar";
    // Takes the 320 × 40 registered for the sprite above, in place of the 10 × 10 the bar was made
    // with.
    bar->SetNativeSize();
    EXPECT_FLOAT_EQ(bar->rectTransform().Width(), 320);
    EXPECT_FLOAT_EQ(bar->rectTransform().Height(), 40);
    bar->sprite = "UI/Unknown";
    EXPECT_FLOAT_EQ(bar->PreferredWidth(), Sprites::kUnknownSize.x);
}

TEST(UiWidgetsTest, TextsKeepTheirColourTagsAndMeasureWithoutThem) {
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    text->text = "<color=#FF0000>12</color> coins";
    EXPECT_EQ(text->text, "<color=#FF0000>12</color> coins");
    EXPECT_EQ(Text::StripTags(text->text), "12 coins");
    // Angle brackets that do not form a known tag are part of the text and must stay.
    EXPECT_EQ(Text::StripTags("a < b and <unknown> tag"), "a < b and <unknown> tag");
    text->fontSize = 20;
    // "12 coins" has 8 characters, each counted as half the font size, 10. The tags around the
    // number add nothing.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 8 * 10);
    text->text = "one\nlonger";
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 6 * 10);
    // The longest line sets the width, 6 characters at 10, and each of the two lines takes 24,
    // which is 1.2 times the font size.
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 2 * 24);
}

class UiScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas* canvas = RootCanvas();
        viewport = Box("Scroll", &canvas->gameObject(), 0, 0, 400, 400);
        // A column twice the view's height, its top at the view's top.
        content = Box("Content", &viewport->gameObject(), 0, 0, 400, 800);
        // Anchor and pivot are both the upper left corner, so the anchored y is 0 at the top and
        // grows as the content moves up.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        Panel("Row", &content->gameObject(), 0, 0, 400, 800);
        // Added last, because its setup needs the finished content.
        scroll = viewport->gameObject().AddComponent<ScrollRect>([&](ScrollRect& s) {
            s.content = content;
            s.horizontal = false;
            s.movementType = ScrollRect::MovementType::Clamped;
        });
    }
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(UiScrollRectTest, NormalizedPositionReadsOneAtTheTopAndZeroAtTheBottom) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);
    scroll->SetVerticalNormalizedPosition(0);
    // The content is 800 high in a view of 400, which leaves 400 to scroll: 0 puts y at 400, and
    // 0.5 puts it at 200.
    EXPECT_NEAR(content->AnchoredPosition().y, 400, 1e-3);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 1e-3);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0, 1e-4) << "no room to scroll across";
}

TEST_F(UiScrollRectTest, ADragScrollsTheContentWithinItsEdges) {
    std::vector<Vector2> changes;
    scroll->onValueChanged.Add([&](Vector2 v) { changes.push_back(v); });
    // Dragging up shows what is below.
    EventSystem::Drag({200, 100}, {200, 250}, 3);
    EXPECT_NEAR(content->AnchoredPosition().y, 150, 1e-3);
    EXPECT_FALSE(changes.empty());
    EXPECT_FALSE(scroll->IsDragging());
    // Past the bottom edge it stops at the edge; sideways it does not move.
    EventSystem::Drag({200, 100}, {300, 700}, 4);
    EXPECT_NEAR(content->AnchoredPosition().y, 400, 1e-3);
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
}

TEST(UiElementTest, AnimatedShowAndHideTakeAQuarterSecondOfRealTime) {
    auto* object = GameObject::Create("Panel");
    auto* element = object->AddComponent<UIElement>();
    int hidden = 0, shown = 0;
    element->Hide(false, [&] { ++hidden; });
    EXPECT_EQ(element->GetState(), UIElement::State::Hiding);
    EXPECT_TRUE(object->ActiveSelf()) << "still fading out";
    // A paused game still closes its panels.
    Time::SetTimeScale(0);
    Engine::StepFrames(14, kFrame);  // 0.233 s
    EXPECT_EQ(hidden, 0);
    // The fifteenth frame makes 15 / 60 = 0.25 s, and the callback comes with it. The object is
    // switched off at this point, not when the hide began.
    Engine::Step(kFrame);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(element->IsHidden());
    EXPECT_FALSE(object->ActiveSelf());

    element->Show(false, [&] { ++shown; });
    EXPECT_TRUE(object->ActiveSelf()) << "active at once, fading in";
    EXPECT_EQ(element->GetState(), UIElement::State::Showing);
    EXPECT_FLOAT_EQ(element->Alpha(), 0);
    // A third of a second, past the end of the fade, with the time scale still at 0.
    Engine::StepFrames(20, kFrame);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(element->IsVisible());
    EXPECT_FLOAT_EQ(element->Alpha(), 1);
}

TEST(UiElementTest, AStepStartedWhileAnotherRunsReplacesIt) {
    auto* object = GameObject::Create("Panel");
    auto* element = object->AddComponent<UIElement>();
    int hidden = 0, shown = 0;
    element->Hide(false, [&] { ++hidden; });
    Engine::StepFrames(5, kFrame);
    // Comes 5 frames, about 0.08 s, into the hide. The replaced step's callback is dropped, not
    // called early or late.
    element->Show(false, [&] { ++shown; });
    // Half a second would be enough for both steps, so a hide that was still running would have
    // shown itself.
    Engine::StepFrames(30, kFrame);
    EXPECT_EQ(hidden, 0) << "the hide was replaced";
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(object->ActiveSelf());
    // Instant steps finish before they return.
    element->Hide(true, [&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(object->ActiveSelf());
    element->Show(true, [&] { ++shown; });
    // Counts the animated show before it as well, so this one adds the second call.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(element->IsVisible());
}

TEST(UiSoundLibraryTest, RecordsWhatWasPlayedUnlessSilenced) {
    UISoundLibrary::Play("click");
    UISoundLibrary::SetEnabled(false);
    // Sounds played while disabled are dropped, not kept for later: they are still missing after
    // sound is enabled again.
    UISoundLibrary::Play("muted");
    UISoundLibrary::SetEnabled(true);
    UISoundLibrary::Play("open");
    EXPECT_EQ(UISoundLibrary::Played(), (std::vector<std::string>{"click", "open"}));
    UISoundLibrary::Clear();
    EXPECT_TRUE(UISoundLibrary::Played().empty());
}

}  // namespace
}  // namespace gatehold::platform
