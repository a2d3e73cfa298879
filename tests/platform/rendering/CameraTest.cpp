/*
 * Checks how a camera maps between world, viewport and screen, which camera counts as the main
 * one, how overlay cameras are stacked and how stored cameras are validated. Known points pin the
 * mapping down, and round trips and rays then test the way back. A camera's view and the choice of
 * main camera may be answered from kept results, so several tests ask once, make a change, ask
 * again and compare with an answer worked out afresh. The screen size and the set of live cameras
 * are shared state, which is why the tests set the size themselves and some reset the engine for
 * every row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "tests/platform/LogCapture.h"
#include "platform/MediaTypes.h"
#include "platform/Texture.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "tests/support/ExpectVector.h"

namespace gatehold::platform {
namespace {

using test::ExpectNear;
using test::LogCapture;

// The pose is set on the object before the camera is added, with the angles in degrees; the
// projection goes in through the callback given to AddComponent.
Camera* MakeCamera(const std::string& name, bool ortho = false, Vector3 position = {}, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(position);
    go->transform.SetEulerAngles(euler);
    return go->AddComponent<Camera>([&](Camera& c) { c.orthographic = ortho; });
}

TEST(CameraTest, PixelSizeComesFromTheScreenTheRectangleOrTheTarget) {
    Application::SetScreenSize(1000, 500);
    Camera* c = MakeCamera("Main");
    EXPECT_EQ(c->PixelWidth(), 1000);
    EXPECT_EQ(c->PixelHeight(), 500);
    EXPECT_FLOAT_EQ(c->Aspect(), 2);
    // The rectangle is in fractions of the screen: x = 0.5 of 1000 starts at pixel 500, and half
    // of each side gives 500 by 250.
    c->rect = {0.5f, 0, 0.5f, 0.5f};
    EXPECT_EQ(c->PixelWidth(), 500);
    EXPECT_EQ(c->PixelHeight(), 250);
    EXPECT_EQ(c->PixelRect(), (Rect{500, 0, 500, 250}));
    c->rect = {0.75f, 0, 0.5f, 1};  // only the part on the screen counts
    EXPECT_EQ(c->PixelWidth(), 250);
    c->rect = {0, 0, 1, 1};
    // With a target the size comes from the texture and the 1000 by 500 screen no longer matters.
    // The rectangle is full again, so the numbers are the texture's own.
    c->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(c->PixelWidth(), 256);
    EXPECT_EQ(c->PixelHeight(), 128);
}

TEST(CameraTest, KnownPointsLandWhereTheyShould) {
    Application::SetScreenSize(1000, 500);
    Camera* ortho = MakeCamera("Ortho", true);
    // The size is half the visible height, so 10 units fill 500 pixels, or 50 pixels per unit. At
    // an aspect of 2 the half width is 10, which puts (10, 5) in the top right corner and (-10,
    // -5) at pixel (0, 0). The z that comes back is the distance ahead of the camera.
    ortho->orthographicSize = 5;
    ExpectNear(ortho->WorldToScreenPoint({10, 5, 3}), {1000, 500, 3});
    ExpectNear(ortho->WorldToScreenPoint({-10, -5, 7}), {0, 0, 7});
    ExpectNear(ortho->WorldToScreenPoint({0, 0, 1}), {500, 250, 1});

    Camera* wide = MakeCamera("Perspective");
    wide->fieldOfView = 90;  // the half angle's tangent is 1
    // The angle is the vertical one: at depth 1 the view is 1 unit high and 2 wide on either side
    // of the axis, so this point is the top right corner. At depth 2 both double, and (-4, -2) is
    // the bottom left corner.
    ExpectNear(wide->WorldToScreenPoint({2, 1, 1}), {1000, 500, 1});
    ExpectNear(wide->WorldToScreenPoint({0, 0, 5}), {500, 250, 5});
    ExpectNear(wide->WorldToScreenPoint({-4, -2, 2}), {0, 0, 2});
    // Half of the half width 2 and half of the half height 1 land three quarters of the way across
    // and up.
    ExpectNear(wide->WorldToViewportPoint({1, 0.5f, 1}), {0.75f, 0.75f, 1});

    // A camera turned to look down the x axis sees +z on its left.
    Camera* turned = MakeCamera("Turned", false, {0, 0, 0}, {0, 90, 0});
    turned->fieldOfView = 90;
    // Turned by 90 degrees, the camera's depth runs along x, so the 5 units along x come back as
    // z.
    ExpectNear(turned->WorldToScreenPoint({5, 0, 0}), {500, 250, 5});
    EXPECT_LT(turned->WorldToScreenPoint({5, 0, 1}).x, 500);
}

// The camera keeps what its mapping works from: after any change it maps exactly as a camera made
// afresh with the same values, and its view number says whether the mapping may have changed.
TEST(CameraTest, TheKeptViewFollowsEveryChangeOfTheCamera) {
    Application::SetScreenSize(1000, 500);
    GameObject* base = GameObject::Create("Base");
    GameObject* rig = GameObject::Create("Rig", base);
    GameObject* other = GameObject::Create("OtherRig");
    other->transform.SetPosition({-2, 0, 3});
    Camera* kept = MakeCamera("Kept", false, {1, 2, -10}, {10, 20, 0});
    kept->gameObject().SetParent(rig);
    // Makes a camera without parents from the kept one's world position and rotation and the lens
    // values copied here. It has never been asked before, so its answers cannot come from an older
    // view.
    auto fresh = [&] {
        GameObject* go = GameObject::Create("Fresh");
        go->transform.SetPosition(kept->transform().Position());
        go->transform.SetRotation(kept->transform().Rotation());
        Camera* c = go->AddComponent<Camera>([&](Camera& f) {
            f.orthographic = kept->orthographic;
            f.orthographicSize = kept->orthographicSize;
            f.fieldOfView = kept->fieldOfView;
            f.rect = kept->rect;
            f.targetTexture = kept->targetTexture;
        });
        return c;
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes build on one another and their order matters: the second parent is moved only
    // after the camera hangs under it, and the orthographic size is changed while the camera is
    // orthographic.
    const std::vector<Change> changes = {
        {"moved", [&] { kept->transform().SetPosition({3, 1, -8}); }},
        {"turned", [&] { kept->transform().SetEulerAngles({0, -15, 5}); }},
        {"its parent moved", [&] { rig->transform.SetPosition({0, 4, 0}); }},
        {"its parent turned", [&] { rig->transform.SetEulerAngles({0, 30, 0}); }},
        {"its grandparent moved", [&] { base->transform.SetLocalPosition({0, 0, 2}); }},
        {"its grandparent scaled and turned", [&] {
             // The fresh camera takes over position and rotation but not scale, so matching it
             // means that a parent's scale affects the mapping through the camera's pose alone.
             base->transform.SetLocalScale({1, 2, 1});
             base->transform.SetLocalEulerAngles({5, 0, 0});
         }},
        {"moved to another parent, as it lies", [&] { kept->gameObject().SetParent(other, false); }},
        {"its new parent moved", [&] { other->transform.SetLocalPosition({0, 1, 0}); }},
        {"a narrower lens", [&] { kept->fieldOfView = 35; }},
        {"orthographic", [&] { kept->orthographic = true; }},
        {"a smaller orthographic size", [&] { kept->orthographicSize = 2; }},
        {"back to perspective", [&] { kept->orthographic = false; }},
        {"half the screen", [&] { kept->rect = {0.5f, 0, 0.5f, 1}; }},
        {"the screen resized", [] { Application::SetScreenSize(800, 1200); }},
        {"a render target", [&] { kept->targetTexture = std::make_shared<RenderTexture>(256, 128); }},
        {"another render target", [&] { kept->targetTexture = std::make_shared<RenderTexture>(64, 128); }},
        {"back to the screen", [&] { kept->targetTexture.reset(); }},
    };
    const std::vector<Vector3> points = {{0, 0, 0}, {5, -2, 7}, {-3, 4, 20}};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // These asks make the camera work out its view before the change, so that there is a kept
        // result that could go stale.
        for (const Vector3& p : points) (void)kept->WorldToScreenPoint(p);
        const uint64_t before = kept->ViewNumber();
        // Asking for the number must not itself advance it, or users of the number would see a
        // change where there was none.
        EXPECT_EQ(kept->ViewNumber(), before) << "nothing changed";
        change.make();
        // The number has to differ after every change in the table, including the screen size and
        // a swap of one render target for another.
        EXPECT_NE(kept->ViewNumber(), before);
        Camera* made = fresh();
        for (const Vector3& p : points) {
            // The comparison is exact, without a tolerance: the kept view must be built from the
            // same values in the same way as a new one.
            EXPECT_EQ(kept->WorldToScreenPoint(p), made->WorldToScreenPoint(p));
            EXPECT_EQ(kept->WorldToViewportPoint(p), made->WorldToViewportPoint(p));
            // Going by way of the viewport must end on the same pixel values as the direct
            // mapping.
            EXPECT_EQ(kept->ViewportToScreenPoint(kept->WorldToViewportPoint(p)), made->WorldToScreenPoint(p));
        }
        // The comparison camera goes at once, so they do not pile up from one change to the next.
        Engine::DestroyImmediate(&made->gameObject());
    }
}

TEST(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Application::SetScreenSize(1080, 1920);
    struct Pose {
        const char* name;
        bool ortho;
        Vector3 position, euler;
        Rect rect;
    };
    const Pose poses[] = {
        {"ortho, straight", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {"ortho, looking down", true, {3, 20, -4}, {90, 0, 0}, {0, 0, 1, 1}},
        {"ortho, turned and in a corner", true, {1, 2, 3}, {30, 45, 10}, {0.25f, 0.5f, 0.5f, 0.5f}},
        {"perspective, straight", false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {"perspective, board view", false, {0, 15, -12}, {55, 0, 0}, {0, 0, 1, 1}},
        {"perspective, turned and in a corner", false, {-5, 2, 8}, {10, 200, 5}, {0.1f, 0.1f, 0.6f, 0.4f}},
    };
    // The z of a screen point is its depth in front of the camera. The last point lies outside the
    // 1080 by 1920 screen, since the mapping is not limited to what is visible.
    const Vector3 screenPoints[] = {{540, 960, 10}, {0, 0, 1}, {1080, 1920, 50}, {100, 1500, 0.5f}, {-200, 2500, 3}};
    const Vector3 worldPoints[] = {{0, 0, 0}, {2, -1, 4}, {-7, 3, 12}};
    for (const Pose& p : poses) {
        SCOPED_TRACE(p.name);
        Engine::Reset();
        // The size is set again after the reset, so the row does not depend on what a reset does
        // to it.
        Application::SetScreenSize(1080, 1920);
        Camera* c = MakeCamera("Cam", p.ortho, p.position, p.euler);
        c->orthographicSize = 7.8f;
        c->fieldOfView = 40;
        c->rect = p.rect;
        // This tolerance is in pixels and so is wider than the one for world units below: a tiny
        // error in world space grows when it is scaled up to a screen 1920 pixels high.
        for (const Vector3& s : screenPoints) ExpectNear(c->WorldToScreenPoint(c->ScreenToWorldPoint(s)), s, 2e-2f);
        for (const Vector3& w : worldPoints) {
            const Vector3 s = c->WorldToScreenPoint(w);
            // With perspective the mapping divides by the depth, so a point at or behind the
            // camera has no screen point to return from. Such points are skipped for the
            // orthographic poses too.
            if (s.z <= 0) continue;  // behind the camera
            ExpectNear(c->ScreenToWorldPoint(s), w, 1e-3f);
            ExpectNear(c->ViewportToWorldPoint(c->WorldToViewportPoint(w)), w, 1e-3f);
        }
    }
}

TEST(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    Application::SetScreenSize(1080, 1920);
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "ortho" : "perspective");
        Engine::Reset();
        Application::SetScreenSize(1080, 1920);
        Camera* c = MakeCamera("Cam", ortho, {0, 15, -12}, {55, 0, 0});
        const Vector3 screen{300, 700, 0};
        const Ray ray = c->ScreenPointToRay(screen);
        EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5);
        // The z of 0 in the screen point is not taken as a depth: the ray begins where the same
        // pixel lies at the near plane's depth.
        ExpectNear(ray.origin, c->ScreenToWorldPoint({300, 700, c->nearClipPlane}), 1e-4f);
        const Vector3 far = c->ScreenToWorldPoint({300, 700, 40});
        // Projects a point 40 deep under the same pixel onto the ray. If the ray really runs
        // through it, walking that far along the ray leads back to it. The length is not simply 40
        // minus the near distance, because depth is measured along the camera's axis and a
        // perspective ray leans away from it.
        const float along = Vector3::Dot(far - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), far, 1e-3f);
        // Orthographic rays are parallel, so one away from the middle also runs along the camera's
        // axis.
        if (ortho) ExpectNear(ray.direction, c->transform().Forward(), 1e-5f);
        // Through the middle of the screen a ray runs along the camera's axis.
        ExpectNear(c->ScreenPointToRay({540, 960, 0}).direction, c->transform().Forward(), 1e-5f);
    }
}

TEST(CameraTest, TheMainCameraIsTheMarkedOneElseTheFirstBaseCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* overlay = MakeCamera("Overlay");
    overlay->renderType = CameraRenderType::Overlay;
    // With nothing but an overlay in the scene there is no main camera at all, rather than a
    // makeshift one.
    EXPECT_EQ(Camera::Main(), nullptr) << "an overlay draws over a base camera, it is not one";
    Camera* first = MakeCamera("First");
    Camera* marked = MakeCamera("Marked");
    // Neither base camera is marked yet, so the one made first is taken; the earlier overlay is
    // passed over.
    EXPECT_EQ(Camera::Main(), first);
    marked->main = true;
    // The mark outranks the order of creation, but only while the camera is enabled and its object
    // active, as the next checks show.
    EXPECT_EQ(Camera::Main(), marked);
    marked->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    marked->SetEnabled(true);
    marked->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    // The list holds live cameras of either render type in the order they were made; the marked
    // one is absent while its object is inactive.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{overlay, first}));
    Engine::Destroy(&first->gameObject());
    Engine::Step(0.1);
    // What remains is an overlay and a marked camera on an inactive object, and neither qualifies.
    EXPECT_EQ(Camera::Main(), nullptr);
}

// Camera::Main as it reads from every live camera.
Camera* MainOfAll() {
    // Remembers the first base camera on the way but keeps walking, since a marked camera may come
    // later and would win.
    Camera* firstBase = nullptr;
    for (Camera* c : Camera::AllCameras()) {
        // A marked camera is taken whatever its render type, so a marked overlay wins over an
        // unmarked base camera.
        if (c->main) return c;
        if (!firstBase && c->renderType == CameraRenderType::Base) firstBase = c;
    }
    return firstBase;
}

TEST(CameraTest, TheMainCameraFollowsEveryChangeOfTheCameras) {
    // The rows fill these pointers in as they run, which is why the lambdas capture them by
    // reference.
    Camera *a = nullptr, *b = nullptr, *o = nullptr;
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<Camera*()> expected;
    };
    // The rows form one story and cannot be reordered: each starts from the cameras the previous
    // ones left. The expected camera is a function, not a value, because it has to be read after
    // the change; when the table is built all three pointers are still null.
    const std::vector<Case> cases = {
        {"none yet", [] {}, [] { return nullptr; }},
        {"a first camera", [&] { a = MakeCamera("A"); }, [&] { return a; }},
        {"an overlay", [&] {
             o = MakeCamera("O");
             o->renderType = CameraRenderType::Overlay;
         }, [&] { return a; }},
        {"a later camera marked", [&] {
             b = MakeCamera("B");
             b->main = true;
         }, [&] { return b; }},
        {"the first marked too: the first made wins", [&] { a->main = true; }, [&] { return a; }},
        {"the first unmarked", [&] { a->main = false; }, [&] { return b; }},
        {"the marked one disabled", [&] { b->SetEnabled(false); }, [&] { return a; }},
        {"the base one turned overlay", [&] { a->renderType = CameraRenderType::Overlay; }, [] { return nullptr; }},
        {"the overlay turned base", [&] { o->renderType = CameraRenderType::Base; }, [&] { return o; }},
        {"the marked one enabled again", [&] { b->SetEnabled(true); }, [&] { return b; }},
        {"the marked one's object hidden", [&] { b->gameObject().SetActive(false); }, [&] { return o; }},
        {"and shown", [&] { b->gameObject().SetActive(true); }, [&] { return b; }},
        {"the marked one moved under a hidden parent", [&] { b->gameObject().SetParent(hidden); }, [&] { return o; }},
        {"the hidden parent shown", [&] { hidden->SetActive(true); }, [&] { return b; }},
        {"the marked camera alone destroyed", [&] {
             // Destroys the component and leaves its object standing. The pointer b is not used
             // again until a later row gives it a new camera.
             Engine::Destroy(b);
             Engine::Step(0.1);
         }, [&] { return o; }},
        {"a camera marked as it is made", [&] {
             // The mark is set inside the AddComponent callback, unlike the earlier row that sets
             // it on a finished camera, so both moments of marking are covered.
             b = GameObject::Create("B2")->AddComponent<Camera>([](Camera& c) { c.main = true; });
         }, [&] { return b; }},
        {"its object destroyed at once", [&] { Engine::DestroyImmediate(&b->gameObject()); }, [&] { return o; }},
        {"the base one destroyed at the end of the frame", [&] {
             Engine::Destroy(&o->gameObject());
             Engine::Step(0.1);
         }, [] { return nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)Camera::Main();
        c.act();
        EXPECT_EQ(Camera::Main(), c.expected());
        // Checks the answer against a plain walk as well, so a mistake in the table's expectation
        // and one in a kept answer cannot hide each other.
        EXPECT_EQ(Camera::Main(), MainOfAll());
    }
}

// The first camera made, marked, is the answer without a walk: after each change to it (or to
// what it lies in) the answer is the one read from every live camera again.
TEST(CameraTest, TheFirstMarkedCameraIsTheAnswerOnlyWhileItIsLiveAndMarked) {
    struct Case {
        const char* what;
        std::function<void(Camera& first, Camera& marked)> act;
        // 0: none, 1: the first, 2: the later marked camera.
        int expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Camera&, Camera&) {}, 1},
        {"unmarked", [](Camera& first, Camera&) { first.main = false; }, 2},
        {"turned overlay: marked still wins", [](Camera& first, Camera&) { first.renderType = CameraRenderType::Overlay; }, 1},
        {"disabled", [](Camera& first, Camera&) { first.SetEnabled(false); }, 2},
        {"disabled and enabled again: still the first made", [](Camera& first, Camera&) {
             // The question in between moves the answer to the later camera. Enabling the first
             // must bring it back, because rank goes by when a camera was made and not by when it
             // was last enabled.
             first.SetEnabled(false);
             (void)Camera::Main();
             first.SetEnabled(true);
         }, 1},
        {"its object hidden", [](Camera& first, Camera&) { first.gameObject().SetActive(false); }, 2},
        {"its parent hidden", [](Camera& first, Camera&) { first.transform().Parent()->gameObject().SetActive(false); }, 2},
        {"destroyed at the end of the frame", [](Camera& first, Camera&) {
             Engine::Destroy(&first);
             Engine::Step(0.1);
         }, 2},
        {"its object destroyed at once", [](Camera& first, Camera&) { Engine::DestroyImmediate(&first.gameObject()); }, 2},
        {"the later one destroyed", [](Camera&, Camera& marked) { Engine::DestroyImmediate(&marked.gameObject()); }, 1},
        {"the engine reset", [](Camera&, Camera&) { Engine::Reset(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row needs two new cameras, the first made before the other, with nothing left over
        // from the row before.
        Engine::Reset();
        GameObject* rig = GameObject::Create("Rig");
        Camera* first = MakeCamera("First");
        // The parent is there for the row that hides it; the camera then goes out of use without a
        // change to itself or its own object.
        first->gameObject().SetParent(rig);
        first->main = true;
        Camera* marked = MakeCamera("Marked");
        marked->main = true;
        ASSERT_EQ(Camera::Main(), first);
        // The second ask must give the same answer when nothing has changed since the first.
        ASSERT_EQ(Camera::Main(), first);
        const bool resets = std::string(c.what) == "the engine reset";
        c.act(*first, *marked);
        // The pointers are compared and not followed, since the row may have destroyed the camera
        // one of them points to.
        Camera* expected = c.expected == 1 ? first : c.expected == 2 ? marked : nullptr;
        EXPECT_EQ(Camera::Main(), expected);
        // After a reset no camera is left, so the check against null above is enough.
        if (!resets) {
            EXPECT_EQ(Camera::Main(), MainOfAll());
        }
    }
    Engine::Reset();
}

// A kept view skips its look at the camera's parents while no transform has changed since the
// last look: every change to one of them is a new tick, so it is seen however the asks fall.
TEST(CameraTest, TheKeptViewSeesAChangeAboveItBetweenTwoAsksOfOneTick) {
    Application::SetScreenSize(1000, 500);
    GameObject* rig = GameObject::Create("Rig");
    Camera* kept = MakeCamera("Kept", false, {0, 3, -10}, {15, 0, 0});
    kept->gameObject().SetParent(rig);
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    const Vector3 point{1, 0, 4};
    struct Change {
        const char* what;
        std::function<void()> make;
        // Tells whether the change reaches the kept camera: the mapped point must differ if it
        // does and stay exactly the same if it does not.
        bool moves;
    };
    const std::vector<Change> changes = {
        {"something else moved", [&] { elsewhere->transform.SetLocalPosition({1, 2, 3}); }, false},
        {"its parent moved", [&] { rig->transform.SetLocalPosition({0, 1, 0}); }, true},
        {"its parent moved back after something else did", [&] {
             // Another object's change followed by an ask brings the kept view up to date without
             // altering it. The parent's move straight afterwards must still be noticed.
             elsewhere->transform.SetLocalPosition({3, 2, 1});
             (void)kept->WorldToScreenPoint(point);
             rig->transform.SetLocalPosition({0, 0, 0});
         }, true},
        {"its parent was given a parent", [&] {
             // The camera now has one more transform above it, which itself did not move after the
             // link was made. The view must take in the new chain and not just the parents it
             // knew.
             GameObject* above = GameObject::Create("Above");
             above->transform.SetLocalPosition({0, 0, 2});
             rig->SetParent(above, false);
         }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Asked twice in one tick: the second ask takes the short way.
        (void)kept->WorldToScreenPoint(point);
        const Vector3 before = kept->WorldToScreenPoint(point);
        change.make();
        const Vector3 after = kept->WorldToScreenPoint(point);
        GameObject* go = GameObject::Create("Fresh");
        go->transform.SetPosition(kept->transform().Position());
        go->transform.SetRotation(kept->transform().Rotation());
        // The kept camera has the default lens, so copying its world pose is enough to make an
        // equal one.
        Camera* made = go->AddComponent<Camera>();
        EXPECT_EQ(after, made->WorldToScreenPoint(point));
        // Checks both directions at once: a change that reaches the camera must alter the point,
        // and an unrelated one must leave it bit for bit the same.
        EXPECT_EQ(after == before, !change.moves);
        Engine::DestroyImmediate(go);
    }
}

TEST(CameraTest, OnlyOverlayCamerasJoinAStackEachOnce) {
    Camera* base = MakeCamera("Base");
    Camera* ui = MakeCamera("UI");
    ui->renderType = CameraRenderType::Overlay;
    Camera* other = MakeCamera("Other");
    LogCapture log;
    EXPECT_TRUE(base->AddToStack(ui));
    // A camera already in the stack is refused, as are a base camera, the camera itself and null.
    EXPECT_FALSE(base->AddToStack(ui));
    EXPECT_FALSE(base->AddToStack(other));
    EXPECT_FALSE(base->AddToStack(base));
    EXPECT_FALSE(base->AddToStack(nullptr));
    // The four refused calls log three warnings between them, so callers have to go by the
    // returned value and not by the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(base->StackContains(ui));
    EXPECT_EQ(base->CameraStack(), std::vector<Camera*>{ui});
    EXPECT_TRUE(base->RemoveFromStack(ui));
    EXPECT_FALSE(base->RemoveFromStack(ui));
    // Removal leaves no trace that would keep the camera from joining again.
    EXPECT_TRUE(base->AddToStack(ui));
    Engine::Destroy(&ui->gameObject());
    Engine::Step(0.1);
    // The stack drops the destroyed camera by itself, with no call to RemoveFromStack, so no
    // dangling pointer is handed out.
    EXPECT_TRUE(base->CameraStack().empty()) << "a destroyed camera leaves the stack";
}

TEST(CameraTest, StoredValuesAreChecked) {
    RegisterMediaTypes();
    LogCapture log;
    // The second camera has its near plane at 10 and its far plane at 5, and the third has a field
    // of view of 0. Both are refused, while the first and the last are built with the values left
    // out at their defaults.
    GameObject* go = BuildObjectFromData(nlohmann::json::parse(R"({"name": "Main Camera", "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 7.8, "main": true, "renderPostProcessing": true,
         "rectPosition": [0, 0.5], "rectSize": [1, 0.5], "nearClipPlane": 1, "farClipPlane": 300},
        {"type": "Camera", "nearClipPlane": 10, "farClipPlane": 5},
        {"type": "Camera", "fieldOfView": 0},
        {"type": "Camera", "renderType": "Overlay"}]})"),
                                         nullptr, "test");
    auto cameras = go->GetComponents<Camera>();
    // The survivors keep their stored order, so index 1 is the fourth entry, the overlay.
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_TRUE(cameras[0]->orthographic);
    EXPECT_FLOAT_EQ(cameras[0]->orthographicSize, 7.8f);
    EXPECT_TRUE(cameras[0]->main);
    // The two stored pairs, position and size, come together in one rectangle covering the upper
    // half of the screen.
    EXPECT_EQ(cameras[0]->rect, (Rect{0, 0.5f, 1, 0.5f}));
    EXPECT_FLOAT_EQ(cameras[0]->farClipPlane, 300);
    EXPECT_EQ(cameras[1]->renderType, CameraRenderType::Overlay);
    EXPECT_TRUE(log.Has(LogLevel::Error, "nearClipPlane must lie below farClipPlane"));
    // Just the start of the message is matched, so the range named after it may change without
    // breaking the test.
    EXPECT_TRUE(log.Has(LogLevel::Error, "fieldOfView: expected a value from"));
    EXPECT_EQ(Camera::Main(), cameras[0]);
}

}  // namespace
}  // namespace gatehold::platform
