// The canvas update asks only the rectangles whose size may have changed: what its listeners hear
// must be what they would hear if every live rectangle were asked, in creation order, every update.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/UiTree.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold::platform {
namespace {

using test::Box;
using test::RootCanvas;

// Shared by all the listeners of a test, so the order of its lines is the order in which they were
// told, across objects.
std::vector<std::string> heard;
// Reports heard while an update runs are marked: a set size is reported at once, outside one.
bool updating = false;

// Stream output keeps six significant digits and drops trailing zeros, so 300 by 100 reads
// "300x100" and tiny float errors do not show.
std::string SizeText(Vector2 size) {
    std::ostringstream out;
    out << size.x << "x" << size.y;
    return out.str();
}

// Writes what it hears, then does what it was told to (resizing, hiding another element).
struct Heard : Component, IRectDimensionsListener {
    GATEHOLD_TYPE(Heard)
public:
    // Empty unless a test sets it; then it runs inside the report, and so in the middle of an
    // update.
    std::function<void()> then;
    void OnRectTransformDimensionsChange() override {
        // The line is written before the reaction runs, so reports caused by the reaction come
        // after the one that caused them. The size is read at this moment, not when the change was
        // made.
        heard.push_back((updating ? "" : "at once: ") + gameObject().Name() + " " + SizeText(RectTransform::Of(gameObject()).Size()));
        if (then) then();
    }
};

// Hands the rectangle back so that the call can wrap the expression that makes it.
RectTransform* Listening(RectTransform* rect) {
    rect->gameObject().AddComponent<Heard>();
    return rect;
}

// The listener is added last, so that it does not hear the stretching done here.
RectTransform* Filling(const std::string& name, GameObject* parent) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->Stretch();
    return Listening(rect);
}

// What every update heard, each update's lines in one string.
std::vector<std::string> Updates(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        // Also drops what was heard at once before the update. A test that resizes a listening
        // panel and then calls this sees only what the update itself reported.
        heard.clear();
        updating = true;
        Canvas::ForceUpdateCanvases();
        updating = false;
        std::string line;
        for (auto& h : heard) line += (line.empty() ? "" : ", ") + h;
        // An update that heard nothing still adds an empty string, so the result has one entry per
        // update and shows which of them reported.
        out.push_back(line);
    }
    return out;
}

// One change to the tree and what the two updates after it must report. An empty second string
// means the change was not reported again.
struct ChangeCase {
    const char* name;
    // Makes the change between the update that takes note and the ones that report.
    std::function<void(GameObject& canvas, RectTransform& panel, RectTransform& inner)> change;
    std::vector<std::string> expected;
};

// Every case runs on a newly built tree: one update to take note of the sizes, the change, then
// two updates whose reports are compared. Panel's own reports made at once are not in the expected
// strings, because Updates clears them first.
TEST(UiSizeCheckTest, EachChangeIsReportedOnceInTheNextUpdate) {
    // Canvas (root) / Holder (stretched, a disabled canvas) / Panel (200 × 100, a nested canvas)
    //   / Plain (no rectangle) / Inner (stretched): Panel and Inner listen.
    const std::vector<ChangeCase> cases = {
        {"a parent resized", [](GameObject&, RectTransform& panel, RectTransform&) { panel.SetSizeDelta({300, 100}); },
         {"Inner 300x100", ""}},
        {"the screen resized under a fixed-size panel",
         [](GameObject&, RectTransform&, RectTransform&) { Application::SetScreenSize(540, 960); }, {"", ""}},
        {"moved into a bigger parent",
         [](GameObject& canvas, RectTransform&, RectTransform& inner) {
             // Inner stretches, so it takes the new parent's 500 × 500 in place of Panel's 200 ×
             // 100.
             inner.gameObject().SetParent(&Box("Big", &canvas, 0, 0, 500, 500)->gameObject());
         },
         {"Inner 500x500", ""}},
        {"moved to the root canvas",
         [](GameObject& canvas, RectTransform&, RectTransform& inner) { inner.gameObject().SetParent(&canvas); },
         {"Inner 1080x1920", ""}},
        {"a rectangle put in between",
         [](GameObject&, RectTransform&, RectTransform& inner) {
             // The object between Panel and Inner had no rectangle, so Inner was measured against
             // Panel. Once it gets one, Inner fills that, although neither Inner nor Panel was
             // touched.
             inner.gameObject().Parent()->AddComponent<RectTransform>()->SetSizeDelta({40, 30});
         },
         {"Inner 40x30", ""}},
        {"the screen resized under a stretched panel",
         [](GameObject&, RectTransform& panel, RectTransform&) {
             // Panel must follow the canvas for the screen to matter. The width still equals the
             // design width, so the scale stays 1 and the canvas becomes 1080 × 2400.
             panel.Stretch();
             Application::SetScreenSize(1080, 2400);
         },
         {"Panel 1080x2400, Inner 1080x2400", ""}},
        {"the scale matched by height",
         [](GameObject& canvas, RectTransform& panel, RectTransform&) {
             panel.Stretch();
             Application::SetScreenSize(1080, 960);
             // The scale is now 960 / 1920 = 0.5, which makes the canvas 1080 / 0.5 = 2160 by 960
             // / 0.5 = 1920 units.
             canvas.GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
         },
         {"Panel 2160x1920, Inner 2160x1920", ""}},
        {"the root canvas disabled: the panel's canvas becomes a root",
         [](GameObject& canvas, RectTransform&, RectTransform&) { canvas.GetComponent<Canvas>()->SetEnabled(false); },
         {"Panel 1080x1920, Inner 1080x1920", ""}},
        {"the root canvas disabled, then enabled again",
         [](GameObject& canvas, RectTransform&, RectTransform&) {
             canvas.GetComponent<Canvas>()->SetEnabled(false);
             // Lets an update see Panel at the full screen size as a root. Enabling the canvas
             // again is then a change back to 200 × 100, which must be reported.
             Canvas::ForceUpdateCanvases();
             canvas.GetComponent<Canvas>()->SetEnabled(true);
         },
         {"Panel 200x100, Inner 200x100", ""}},
        {"the root canvas disabled and enabled between updates",
         [](GameObject& canvas, RectTransform&, RectTransform&) {
             // No update runs while the canvas is off, so the next one finds the sizes it last
             // noted and stays silent.
             canvas.GetComponent<Canvas>()->SetEnabled(false);
             canvas.GetComponent<Canvas>()->SetEnabled(true);
         },
         {"", ""}},
        {"an element resized while hidden, then shown",
         [](GameObject&, RectTransform& panel, RectTransform&) {
             panel.gameObject().SetActive(false);
             panel.SetSizeDelta({70, 60});
             // An update passes while Panel is hidden; the new size must not be lost there but be
             // reported by the first update after it is shown.
             Canvas::ForceUpdateCanvases();
             panel.gameObject().SetActive(true);
         },
         {"Panel 70x60, Inner 70x60", ""}},
        {"a parent resized while the child is hidden, then shown",
         [](GameObject&, RectTransform& panel, RectTransform& inner) {
             // Here only the child is hidden, so it misses the update in which its parent's new
             // size would have reached it and must catch up later.
             inner.gameObject().SetActive(false);
             panel.SetSizeDelta({20, 10});
             Canvas::ForceUpdateCanvases();
             inner.gameObject().SetActive(true);
         },
         {"Inner 20x10", ""}},
        {"resized and put back before the update",
         [](GameObject&, RectTransform& panel, RectTransform&) {
             // What counts is the size at the update compared with the one last noted. Inner is
             // not asked between the two calls, so for it nothing changed.
             panel.SetSizeDelta({1, 1});
             panel.SetSizeDelta({200, 100});
         },
         {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own root canvas and may change the screen, so whatever the previous
        // case left has to go first.
        test::ResetProcess();
        Application::SetScreenSize(1080, 1920);
        Canvas* canvas = RootCanvas();
        auto* holder = Box("Holder", &canvas->gameObject(), 0, 0, 1080, 1920);
        holder->Stretch();
        // Holder's canvas is off and must be passed over: with the root canvas disabled too,
        // Panel's canvas is the topmost one enabled and takes the screen's size.
        holder->gameObject().AddComponent<Canvas>([](Canvas& nested) { nested.SetEnabled(false); });
        RectTransform* panel = Listening(Box("Panel", &holder->gameObject(), 0, 0, 200, 100));
        panel->gameObject().AddComponent<Canvas>();
        // Plain has no rectangle, so Inner stretches over Panel, two levels up, and starts at 200
        // × 100.
        RectTransform* inner = Filling("Inner", GameObject::Create("Plain", &panel->gameObject()));
        EXPECT_EQ(Updates(1), std::vector<std::string>{""}) << "the first look only takes note";
        // Runs with the updating mark off, so lines heard during an update forced inside a change
        // are marked as heard at once, and are cleared with the rest.
        c.change(canvas->gameObject(), *panel, *inner);
        EXPECT_EQ(Updates(2), c.expected);
    }
}

// The engine's frame runs the update once, in the canvases' LateUpdate: a stretched child hears of
// its parent's new size in that frame, the parent at once.
TEST(UiSizeCheckTest, ListenersHearInCreationOrderWithinTheFrame) {
    Canvas* canvas = RootCanvas();
    RectTransform* panel = Box("Panel", &canvas->gameObject(), 0, 0, 400, 300);
    // Made before its future parent: it is still asked first.
    RectTransform* early = Filling("Early", &canvas->gameObject());
    RectTransform* late = Filling("Late", &panel->gameObject());
    Listening(panel);
    // Early becomes Panel's child after Late. Asking in the order of the children would put Late
    // first, while creation order puts Early first.
    early->gameObject().SetParent(&panel->gameObject());
    // Takes note of the sizes after the move, so that only the resize below is left to report.
    Engine::Step(1.0 / 60);
    heard.clear();
    panel->SetSizeDelta({500, 300});
    // The children are not told yet: their size changed through Panel, not by a call on them.
    EXPECT_EQ(heard, std::vector<std::string>{"at once: Panel 500x300"});
    heard.clear();
    updating = true;
    Engine::Step(1.0 / 60);
    updating = false;
    // Panel is missing here because it was already told when its size was set.
    EXPECT_EQ(heard, (std::vector<std::string>{"Early 500x300", "Late 500x300"}));
    (void)late;
}

// A listener that resizes another element: one made later hears of it in the same update, one
// made earlier in the next; one it hides hears nothing until shown again.
TEST(UiSizeCheckTest, ChangesMadeByListenersFollowTheUpdatesOrder) {
    Canvas* canvas = RootCanvas();
    // Each listener fills a box of its own, and the boxes do not listen. Resizing a box is
    // therefore heard only through an update, from the child inside it.
    auto fillingABox = [&](const std::string& name) {
        return Filling(name, &Box(name + "Box", &canvas->gameObject(), 0, 0, 10, 10)->gameObject());
    };
    RectTransform* first = fillingABox("First");
    RectTransform* trigger = fillingABox("Trigger");
    RectTransform* last = fillingABox("Last");
    RectTransform* hidden = fillingABox("Hidden");
    auto parentOf = [](RectTransform* rect) { return rect->gameObject().Parent()->GetComponent<RectTransform>(); };
    // Runs in the middle of the update, when First has been asked already and Last and Hidden have
    // not.
    trigger->gameObject().GetComponent<Heard>()->then = [&] {
        parentOf(first)->SetSizeDelta({11, 11});
        parentOf(last)->SetSizeDelta({12, 12});
        hidden->gameObject().SetActive(false);
        parentOf(hidden)->SetSizeDelta({13, 13});
    };
    // Notes the 10 × 10 sizes. Nothing could be reported as changed before that.
    Updates(1);
    parentOf(trigger)->SetSizeDelta({50, 50});
    // First's turn had passed when its box grew to 11, so it waits for the second update, while
    // Last comes after Trigger and is told in the first. Hidden was switched off before its turn.
    EXPECT_EQ(Updates(2), (std::vector<std::string>{"Trigger 50x50, Last 12x12", "First 11x11"}));
    // The 13 × 13 set while it was hidden is reported once, in the first update after it is shown.
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(Updates(2), (std::vector<std::string>{"Hidden 13x13", ""}));
}

// The reference: every live rectangle asked, in creation order, at every update.
void AskEveryRectangle(const std::vector<Ref<RectTransform>>& made) {
    {
        // The inner block ends the pass before the pending layouts are rebuilt.
        const RectTransform::SizePass pass;
        // The list is fixed before anyone is asked, so a rectangle that a listener shows during
        // the pass waits for the next one. Plain pointers are enough here because the listeners
        // resize, show and hide but do not destroy.
        std::vector<RectTransform*> live;
        for (auto& r : made)
            if (r && r->gameObject().ActiveInHierarchy()) live.push_back(r.Get());
        for (RectTransform* rect : live) rect->NotifyIfResized();
    }
    LayoutRebuilder::RebuildPending();
}

// A seeded run of random changes to a UI tree, some made by listeners while the update runs;
// returns everything heard.
std::vector<std::string> RandomRun(uint64_t seed, bool reference) {
    test::ResetProcess();
    heard.clear();
    Application::SetScreenSize(1080, 1920);
    // The same seed gives both kinds of run the same steps. The listeners' reactions draw no
    // numbers, so what is heard does not shift the steps that follow.
    Random random(seed);
    Canvas* canvas = RootCanvas();
    // Kept in creation order, which is the order the reference asks in. Entries of destroyed
    // rectangles stay in the list and read as null.
    std::vector<Ref<RectTransform>> made{Ref<RectTransform>(&canvas->Rect())};
    std::vector<Ref<GameObject>> objects{Ref<GameObject>(&canvas->gameObject())};
    // Counts the reactions since the last update began. From the fortieth on they do nothing,
    // which ends chains of listeners that keep setting each other off.
    int reactions = 0;
    // Slots of destroyed objects can be drawn, so it tries up to eight times and then falls back
    // on the canvas, which is never destroyed. The result is never null.
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 8; ++tries)
            if (GameObject* o = objects[static_cast<size_t>(random.Range(0, static_cast<int32_t>(objects.size())))].Get()) return o;
        return &canvas->gameObject();
    };
    auto pickRect = [&]() -> RectTransform* {
        for (int tries = 0; tries < 8; ++tries)
            if (RectTransform* r = made[static_cast<size_t>(random.Range(0, static_cast<int32_t>(made.size())))].Get()) return r;
        return &canvas->Rect();
    };
    // One of 0, 25, 50, 75 or 100. With so few values, some resizes set the size that is already
    // there.
    auto value = [&] { return static_cast<float>(random.Range(0, 5) * 25); };
    // Every rectangle added during a run has to be entered in the list when it is made, or the
    // reference would not ask it.
    auto rectOn = [&](GameObject& object) {
        if (!object.GetComponent<RectTransform>()) made.emplace_back(object.AddComponent<RectTransform>());
    };
    // One of thirteen steps is an update, so a run has about 38 of them, with some dozen changes
    // between one and the next.
    for (int step = 0; step < 500; ++step) {
        switch (random.Range(0, 13)) {
            case 0:
            case 1: {
                GameObject* object = GameObject::Create("r" + std::to_string(step), pick());
                rectOn(*object);
                auto* rect = object->GetComponent<RectTransform>();
                // The left anchor is at 0 or 0.5 and the right one at 1, so a new rectangle's
                // width depends on its parent, and changes above it reach it.
                rect->SetAnchorMin({random.Range(0, 2) * 0.5f, 0});
                rect->SetAnchorMax({1, random.Range(1, 3) * 0.5f});
                rect->SetSizeDelta({value(), value()});
                objects.emplace_back(object);
                if (random.Chance(0.6f)) {
                    auto* listener = object->AddComponent<Heard>();
                    // Kind 0 only writes down what it hears, 1 resizes another rectangle and 2
                    // hides or shows another object.
                    const int kind = random.Range(0, 3);
                    RectTransform* target = pickRect();
                    GameObject* hide = pick();
                    // The target may be destroyed before the listener first reacts, so the
                    // reaction holds references it can test, not the plain pointers.
                    Ref<RectTransform> targetRef(target);
                    Ref<GameObject> hideRef(hide);
                    const float w = value();
                    if (kind == 1)
                        listener->then = [&reactions, targetRef, w] {
                            // The height grows by 1 each time, so the size always changes. A
                            // listener whose target is itself would go on for ever without the
                            // limit.
                            if (++reactions < 40 && targetRef) targetRef->SetSizeDelta({w, targetRef->SizeDelta().y + 1});
                        };
                    else if (kind == 2)
                        listener->then = [&reactions, hideRef] {
                            // An object without a parent is left alone, which keeps the root
                            // canvas active.
                            if (++reactions < 40 && hideRef && hideRef->Parent()) hideRef->SetActive(!hideRef->ActiveSelf());
                        };
                }
                break;
            }
            case 2: pickRect()->SetSizeDelta({value(), value()}); break;
            case 3: {
                RectTransform* rect = pickRect();
                if (random.Chance(0.5f))
                    rect->Stretch();
                else
                    rect->SetSizeWithCurrentAnchors(random.Range(0, 2), value());
                break;
            }
            case 4: {
                GameObject* object = pick();
                GameObject* parent = random.Chance(0.1f) ? nullptr : pick();
                // The canvas stays where it is, and an object may not go below itself or one of
                // its descendants, as that would close a loop in the tree.
                if (object != &canvas->gameObject() && (!parent || !parent->IsChildOf(object))) object->SetParent(parent, false);
                break;
            }
            case 5: {
                GameObject* object = pick();
                if (object != &canvas->gameObject()) object->SetActive(!object->ActiveSelf());
                break;
            }
            case 6: {
                GameObject* object = pick();
                if (object == &canvas->gameObject()) break;
                if (auto* c = object->GetComponent<Canvas>())
                    c->SetEnabled(!c->Enabled());
                else {
                    // Adding a canvas can bring a rectangle with it; that one is new and belongs
                    // in the list only if the object had none before.
                    const bool hadRect = object->GetComponent<RectTransform>() != nullptr;
                    object->AddComponent<Canvas>();
                    if (!hadRect) made.emplace_back(object->GetComponent<RectTransform>());
                }
                break;
            }
            case 7: Application::SetScreenSize(random.Chance(0.5f) ? 1080 : 540, random.Chance(0.5f) ? 1920 : 2400); break;
            case 8: canvas->gameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = random.Range(0, 3) * 0.5f; break;
            case 9: {
                GameObject* object = pick();
                if (object != &canvas->gameObject()) Engine::DestroyImmediate(object);
                break;
            }
            case 10: {
                // A plain object, which may get a rectangle later.
                GameObject* object = GameObject::Create("p" + std::to_string(step), pick());
                objects.emplace_back(object);
                break;
            }
            case 11: rectOn(*pick()); break;
            default:
                reactions = 0;
                // Marks where each update begins, so a report that comes one update too early or
                // too late makes the two runs differ.
                heard.push_back("update");
                updating = true;
                if (reference)
                    AskEveryRectangle(made);
                else
                    Canvas::ForceUpdateCanvases();
                updating = false;
                break;
        }
    }
    return heard;
}

TEST(UiSizeCheckTest, RandomChangesAreHeardAsIfEveryRectangleWereAskedEveryUpdate) {
    size_t inUpdates = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // A copy of what was heard, so the second run can clear the shared list and fill it again.
        const std::vector<std::string> expected = RandomRun(seed, true);
        // Counts the lines that an update found: neither a marker nor one that starts with "at
        // once: ". The search from position 0 backwards tests the start of the line alone.
        for (const auto& line : expected) inUpdates += line != "update" && line.rfind("at once: ", 0) != 0;
        EXPECT_EQ(RandomRun(seed, false), expected);
    }
    // The runs must have something to compare: changes that only an update finds.
    EXPECT_GT(inUpdates, 500u);
}

}  // namespace
}  // namespace gatehold::platform
