/*
 * Drives one simulated pointer through small UI trees and checks which object hears an event and
 * in what order. Recorder and Hover components write to one log owned by the fixture, so a single
 * list shows the order across objects and event kinds. A raycast picks the topmost element at a
 * point, and events go from there up its parents to a handler that takes them. EventSystem is
 * called statically and keeps the press and the last position between calls, so down, move and up
 * must be sent in order, while Tap and Drag send a whole sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UIElement.h"
#include "tests/platform/UiTree.h"

namespace gatehold::platform {
namespace {

using test::Box;
using test::Panel;
using test::RootCanvas;

// Records every pointer event it takes, prefixed with its object's name.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IInitializePotentialDragHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    GATEHOLD_TYPE(Recorder)
public:
    // Not owned, and dereferenced without a check, so it must be set before the first event
    // arrives; Record does that while the component is being added.
    std::vector<std::string>* log = nullptr;
    void Note(const std::string& what, const PointerEventData& d) {
        // The casts drop fractions, so expected strings hold whole coordinates, as in "Card down
        // 300,300". Tests should use points and step counts that land on whole numbers.
        log->push_back(gameObject().Name() + " " + what + " " + std::to_string(static_cast<int>(d.position.x)) + "," +
                       std::to_string(static_cast<int>(d.position.y)));
    }
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnInitializePotentialDrag(PointerEventData& d) override { Note("init", d); }
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }
};

// Takes clicks only.
struct ClickOnly : Component, IPointerClickHandler {
    GATEHOLD_TYPE(ClickOnly)
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Keeps the numbers carried by drag events instead of a text log. The press position is copied at
// the begin, and each later move appends its own delta, so the list length is also the number of
// drag events.
struct Drags : Component, IBeginDragHandler, IDragHandler {
    GATEHOLD_TYPE(Drags)
public:
    std::vector<Vector2> deltas;
    Vector2 press;
    void OnBeginDrag(PointerEventData& d) override { press = d.pressPosition; }
    void OnDrag(PointerEventData& d) override { deltas.push_back(d.delta); }
};

// Records the pointer coming and going, prefixed with its object's name.
struct Hover : Component, IPointerEnterHandler, IPointerExitHandler {
    GATEHOLD_TYPE(Hover)
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { log->push_back(gameObject().Name() + " enter"); }
    void OnPointerExit(PointerEventData&) override { log->push_back(gameObject().Name() + " exit"); }
};

// Holds the log shared by the components that a test attaches. The framework builds a new fixture
// for each test, so the log starts empty, and a test clears it between phases to compare one phase
// at a time.
class UiEventSystemTest : public ::testing::Test {
protected:
    // The log pointer is set in the initializer passed to AddComponent. Recorder and Hover objects
    // made here point at the same vector, which is what lets a test compare drag events with enter
    // and exit events.
    Recorder* Record(GameObject& object) {
        return object.AddComponent<Recorder>([this](Recorder& r) { r.log = &log; });
    }
    Hover* Watch(GameObject& object) {
        return object.AddComponent<Hover>([this](Hover& h) { h.log = &log; });
    }
    // Components keep raw pointers to this vector, so they must not receive events after the
    // fixture is gone.
    std::vector<std::string> log;
};

TEST_F(UiEventSystemTest, TheTopMostElementIsChosenBySortingOrderThenByTreeOrder) {
    Canvas* low = RootCanvas("Low", 0);
    Canvas* high = RootCanvas("High", 5);
    // "Under" is made after "Over" but its canvas sorts lower.
    Image* over = Panel("Over", &high->gameObject(), 0, 0, 500, 500);
    // Both panels cover the point 100,100. Creation order and canvas order disagree on purpose: if
    // the later object won, Under would be returned, but Over wins because 5 is above 0.
    Image* under = Panel("Under", &low->gameObject(), 0, 0, 500, 500);
    EXPECT_EQ(EventSystem::Raycast({100, 100}), &over->gameObject());
    EXPECT_EQ(EventSystem::RaycastAll({100, 100}), (std::vector<GameObject*>{&over->gameObject(), &under->gameObject()}));
    // Within one sorting order, later in the tree is drawn on top.
    Image* later = Panel("Later", &high->gameObject(), 0, 0, 200, 200);
    EXPECT_EQ(EventSystem::Raycast({100, 100}), &later->gameObject());
    // Later covers 0 to 200 on both axes, so 300,300 misses it and falls to Over, while 700,700 is
    // outside both 500-wide panels.
    EXPECT_EQ(EventSystem::Raycast({300, 300}), &over->gameObject());
    EXPECT_EQ(EventSystem::Raycast({700, 700}), nullptr);
    // A nested canvas that overrides sorting lifts its elements over the rest.
    auto* lifted = Box("Lifted", &low->gameObject(), 0, 0, 1080, 1920)->gameObject().AddComponent<Canvas>([](Canvas& c) {
        // Lifted sits under the canvas of order 0. With the override its own order of 10 counts,
        // which beats the 5 of High, so Top is found above both Over and Later at 10,10.
        c.overrideSorting = true;
        c.sortingOrder = 10;
    });
    Image* top = Panel("Top", &lifted->gameObject(), 0, 0, 50, 50);
    EXPECT_EQ(EventSystem::Raycast({10, 10}), &top->gameObject());
}

TEST_F(UiEventSystemTest, InactiveDisabledAndNonTargetElementsAreIgnored) {
    Canvas* canvas = RootCanvas();
    Image* back = Panel("Back", &canvas->gameObject(), 0, 0, 500, 500);
    Image* front = Panel("Front", &canvas->gameObject(), 0, 0, 500, 500);
    ASSERT_EQ(EventSystem::Raycast({10, 10}), &front->gameObject());
    // Each way of switching Front off is undone before the next is tried, so one cause at a time
    // explains why Back is hit.
    front->gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::Raycast({10, 10}), &back->gameObject());
    front->gameObject().SetActive(true);
    front->SetEnabled(false);
    EXPECT_EQ(EventSystem::Raycast({10, 10}), &back->gameObject());
    front->SetEnabled(true);
    front->raycastTarget = false;
    EXPECT_EQ(EventSystem::Raycast({10, 10}), &back->gameObject());
    canvas->gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::Raycast({10, 10}), nullptr);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject({10, 10}));
}

TEST_F(UiEventSystemTest, MasksAndPanelsOnTheirWayOutTakeNoPointer) {
    Canvas* canvas = RootCanvas();
    RectTransform* viewport = Box("Viewport", &canvas->gameObject(), 0, 0, 100, 100);
    viewport->gameObject().AddComponent<Mask>();
    Image* content = Panel("Content", &viewport->gameObject(), 0, 0, 400, 400);
    EXPECT_EQ(EventSystem::Raycast({50, 50}), &content->gameObject());
    // The point is inside Content, which is 400 wide, but outside the 100-wide masked parent, so
    // only the mask can explain the miss.
    EXPECT_EQ(EventSystem::Raycast({200, 200}), nullptr) << "clipped by the viewport";

    auto* element = viewport->gameObject().AddComponent<UIElement>();
    element->Hide(false);
    // No engine step runs between Hide and this cast, so the subtree must stop taking the pointer
    // at the call itself and not once the element has gone.
    EXPECT_EQ(EventSystem::Raycast({50, 50}), nullptr) << "hiding";
    element->Show(true);
    EXPECT_EQ(EventSystem::Raycast({50, 50}), &content->gameObject());
}

TEST_F(UiEventSystemTest, EachEventGoesToTheFirstObjectUpTheChainThatTakesIt) {
    Canvas* canvas = RootCanvas();
    Image* card = Panel("Card", &canvas->gameObject(), 0, 0, 500, 500);
    Record(card->gameObject());
    Image* icon = Panel("Icon", &card->gameObject(), 0, 0, 100, 100);
    auto* clickOnly = icon->gameObject().AddComponent<ClickOnly>();

    // The point is inside both Icon and Card. Card also handles down, up and click, so a log
    // holding just its init shows that those three stopped at the icon, whose component has a
    // click handler and no down handler.
    EventSystem::Tap({50, 50});
    // The icon takes the press and its click; the card still hears that a drag may start.
    EXPECT_EQ(clickOnly->clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Card init 50,50"}));
    log.clear();
    EventSystem::Tap({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"Card down 300,300", "Card init 300,300", "Card up 300,300",
                                             "Card click 300,300"}));
}

TEST_F(UiEventSystemTest, APressThatMovesFarEnoughBecomesADragAndNoClick) {
    Canvas* canvas = RootCanvas();
    Image* list = Panel("List", &canvas->gameObject(), 0, 0, 500, 500);
    Record(list->gameObject());
    // 60 units in 3 steps gives moves to y 120, 140 and 160. The first step of 20 is already far
    // enough to start the drag, so begin and drag are both logged at 100,120. On release, up comes
    // before end, and no click follows.
    EventSystem::Drag({100, 100}, {100, 160}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"List down 100,100", "List init 100,100", "List begin 100,120",
                                             "List drag 100,120", "List drag 100,140", "List drag 100,160",
                                             "List up 100,160", "List end 100,160"}));
    // A small wobble stays a click.
    log.clear();
    // The move of 4 and 3 is a distance of 5, too short to start a drag, so the release still
    // counts as a click and reports the release point, not the press point.
    EventSystem::PointerDown({100, 100});
    EventSystem::PointerMove({104, 103});
    EventSystem::PointerUp({104, 103});
    EXPECT_EQ(log.back(), "List click 104,103");
}

TEST_F(UiEventSystemTest, EnterAndExitFollowTheElementUnderThePressedPointer) {
    Canvas* canvas = RootCanvas();
    Image* row = Panel("Row", &canvas->gameObject(), 0, 0, 600, 200);
    Image* a = Panel("A", &row->gameObject(), 0, 0, 100, 100);
    Image* b = Panel("B", &row->gameObject(), 300, 0, 100, 100);
    for (Image* image : {row, a, b}) Watch(image->gameObject());
    // Without a press the pointer is over nothing that hears it.
    EventSystem::PointerMove({50, 50});
    EXPECT_TRUE(log.empty());

    EventSystem::PointerDown({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "Row enter"}));
    log.clear();
    // Within one element nothing comes or goes; from A to B the row stays entered.
    EventSystem::PointerMove({60, 50});
    // 350,50 lies in B, which spans 300 to 400, and B is a child of Row. Row is a parent of both
    // the old and the new element, so it gets neither an exit nor an enter.
    EventSystem::PointerMove({350, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A exit", "B enter"}));
    log.clear();
    // Off the row altogether, then back onto it.
    EventSystem::PointerMove({900, 900});
    // 200,50 is in the gap between A, ending at 100, and B, starting at 300, so Row is entered
    // alone. Leaving B for empty space exits the child first and then its parent.
    EventSystem::PointerMove({200, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"B exit", "Row exit", "Row enter"}));
    log.clear();
    // A lifted finger is over nothing.
    EventSystem::PointerUp({200, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Row exit"}));
    log.clear();
    // A tap comes and goes at once.
    EventSystem::Tap({350, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"B enter", "Row enter", "B exit", "Row exit"}));
}

TEST_F(UiEventSystemTest, AnElementThatCatchesNoHitsLetsTheOneBelowSeeThePointer) {
    Canvas* canvas = RootCanvas();
    Image* slot = Panel("Slot", &canvas->gameObject(), 300, 0, 100, 100);
    Watch(slot->gameObject());
    // A dragged copy under the finger, drawn over the slot.
    Image* ghost = Panel("Ghost", &canvas->gameObject(), 300, 0, 100, 100);
    Watch(ghost->gameObject());
    // Ghost stays active and drawn on top; this flag alone takes it out of the raycast, so Slot
    // gets the enter and exit as if nothing covered it.
    ghost->raycastTarget = false;
    EXPECT_EQ(EventSystem::Raycast({350, 50}), &slot->gameObject());
    EventSystem::Tap({350, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Slot enter", "Slot exit"}));
    // Once it catches hits, it hides the slot.
    log.clear();
    ghost->raycastTarget = true;
    EventSystem::Tap({350, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Ghost enter", "Ghost exit"}));
}

TEST_F(UiEventSystemTest, ADragBeginsBeforeTheEnterOfItsMoveAndEndsBeforeTheExitsOfItsRelease) {
    Canvas* canvas = RootCanvas();
    Image* card = Panel("Card", &canvas->gameObject(), 0, 0, 100, 100);
    Image* slot = Panel("Slot", &canvas->gameObject(), 300, 0, 100, 100);
    // Card gets both components and they share the log, so the list below can fix the order of
    // drag events against enter and exit events.
    Record(card->gameObject());
    Watch(card->gameObject());
    Watch(slot->gameObject());
    // One move from the card straight onto the slot.
    EventSystem::Drag({50, 50}, {350, 50}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Card enter", "Card down 50,50", "Card init 50,50", "Card begin 350,50",
                                             "Card exit", "Slot enter", "Card drag 350,50", "Card up 350,50",
                                             "Card end 350,50", "Slot exit"}));
}

TEST_F(UiEventSystemTest, DragEventsCarryPressPositionAndDelta) {
    Canvas* canvas = RootCanvas();
    Panel("Area", &canvas->gameObject(), 0, 0, 500, 500);
    // Area is the canvas's first and only child here, so index 0 reaches it.
    auto* drags = canvas->gameObject().Children()[0]->AddComponent<Drags>();
    EventSystem::Drag({10, 10}, {70, 10}, 2);
    // The drag covers 60 units in 2 steps, so the first move is already at 40,10 when the drag
    // begins. The press still reads 10,10, and each delta is 30, measured from the previous
    // position and not from the press.
    EXPECT_EQ(drags->press, (Vector2{10, 10}));
    EXPECT_EQ(drags->deltas, (std::vector<Vector2>{{30, 0}, {30, 0}}));
}

TEST_F(UiEventSystemTest, AClickNeedsTheReleaseOverTheObjectThatTookThePress) {
    Canvas* canvas = RootCanvas();
    auto* a = Panel("A", &canvas->gameObject(), 0, 0, 100, 100)->gameObject().AddComponent<ClickOnly>();
    auto* b = Panel("B", &canvas->gameObject(), 200, 0, 100, 100)->gameObject().AddComponent<ClickOnly>();
    EventSystem::PointerDown({50, 50});
    EXPECT_TRUE(EventSystem::IsPressed());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // The release lands in B, which spans 200 to 300, with no move sent before it. A took the
    // press but is not under the release, and B is under the release but took no press, so neither
    // is clicked.
    EventSystem::PointerUp({250, 50});
    EXPECT_EQ(a->clicks, 0);
    EXPECT_EQ(b->clicks, 0);
    EXPECT_FALSE(EventSystem::IsPressed());
    // The last known point still counts as where the pointer is.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // Moves update the last known point even with no press held; 500,500 is outside both panels.
    EventSystem::PointerMove({500, 500});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UiEventSystemTest, ButtonsClickOnlyWhileInteractable) {
    Canvas* canvas = RootCanvas();
    Image* image = Panel("Ok", &canvas->gameObject(), 0, 0, 100, 100);
    auto* button = image->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    EventSystem::Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    EventSystem::Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // A disabled button still takes the press: nothing below it is clicked.
    auto* below = canvas->gameObject().AddComponent<ClickOnly>();
    EventSystem::Tap({50, 50});
    EXPECT_EQ(below->clicks, 0);
}

TEST_F(UiEventSystemTest, AHandlerThatDestroysItsObjectDoesNotBreakTheSequence) {
    Canvas* canvas = RootCanvas();
    Image* image = Panel("Close", &canvas->gameObject(), 0, 0, 100, 100);
    auto* button = image->gameObject().AddComponent<Button>();
    // The object goes away while Tap is still sending its events, so the event system must cope
    // with a target that vanishes partway. Neither image nor button may be used after the first
    // tap.
    button->onClick.Add([image] { Engine::DestroyImmediate(&image->gameObject()); });
    EventSystem::Tap({50, 50});
    EXPECT_EQ(EventSystem::Raycast({50, 50}), nullptr);
    // A second tap at the same point checks that nothing of the destroyed object is still held
    // from the first sequence.
    EventSystem::Tap({50, 50});
}

}  // namespace
}  // namespace gatehold::platform
