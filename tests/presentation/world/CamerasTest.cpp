/*
 * Builds small camera scenes, advances the engine by hand and checks the resulting size, position,
 * offset, canvas camera or stack. The components do most of their work inside an engine step, so a
 * test sets its values, steps, and only then reads. The exceptions are manual following, which
 * moves on UpdateFollow, and an offset change without a duration, which applies inside the call.
 * Scenes live in the engine's shared state, so a test that builds several in a row resets the
 * engine between them.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Geometry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "presentation/world/AddCameraStack.h"
#include "presentation/world/CameraController.h"
#include "presentation/world/CameraScaler.h"
#include "presentation/world/FindCamera.h"

namespace gatehold {
namespace {

using platform::Camera;
using platform::Engine;
using platform::GameObject;
using platform::Vector3;

constexpr double kFrame = 1.0 / 60;

// Makes an orthographic camera on an object of its own, since the scaler test reads the
// orthographic size. Without a parent the object stands at the top of the scene; the defaults give
// a base camera that is not the main one.
Camera* MakeCamera(const std::string& name, bool main = false,
                   platform::CameraRenderType type = platform::CameraRenderType::Base, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    return object->AddComponent<Camera>([&](Camera& c) {
        c.orthographic = true;
        c.main = main;
        c.renderType = type;
    });
}

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The size is 7.8 times the screen's height/width ratio over 16:9, kept between 7.8 and 8.5. For
// 1080x2000 that is 7.8 * 1.8519 / 1.7778 = 8.125. 1080x2340 would give about 9.5 and is cut to
// 8.5; 1536x2048 would give 5.85 and is raised to 7.8.
TEST(CameraScalerTest, TheOrthographicSizeFollowsTheScreensShapeWithinItsLimits) {
    struct Case {
        int width, height;
        float size;
    };
    const Case cases[] = {
        {1080, 1920, 7.8f},  // 16:9 portrait
        {1080, 2340, 8.5f},  // 19.5:9, past the limit
        {1536, 2048, 7.8f},  // a 3:4 tablet, below the base
        {1080, 2000, 8.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Each case makes another main camera, so the engine is reset first to keep the one before
        // out of the way. The screen size is set ahead of the step in which the scaler reads it.
        Engine::Reset();
        platform::Application::SetScreenSize(c.width, c.height);
        Camera* camera = MakeCamera("Main Camera", true);
        camera->gameObject().AddComponent<CameraScaler>();
        Engine::Step(kFrame);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4);
    }
}

// The camera hangs under Offset and Offset under Rig. The controller sits on the rig and moves it
// after the target, taking the offset from the middle object.
class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig = GameObject::Create("Rig");
        offset = GameObject::Create("Offset", rig);
        camera = MakeCamera("Camera", true, platform::CameraRenderType::Base, offset);
        target = GameObject::Create("Target");
        controller = rig->AddComponent<CameraController>([&](CameraController& c) {
            c.target = target;
            c.offsetControl = offset;
            c.minBound = {-5, 0, -5};
            c.maxBound = {5, 10, 5};
            c.smoothType = CameraController::SmoothType::SmoothLerp;
            c.smooth = 1e6f;  // reaches the goal in one step
        });
    }
    GameObject* rig = nullptr;
    GameObject* offset = nullptr;
    GameObject* target = nullptr;
    Camera* camera = nullptr;
    CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, ATargetOutsideTheBoundsHoldsTheRigAtTheBoundOnThatAxisOnly) {
    offset->transform.SetLocalPosition({0, 2, -1});
    target->transform.SetPosition({8, 3, -2});
    Engine::Step(kFrame);
    // The target's position is clamped first and the offset added afterwards: x 8 is held at 5, y
    // is 3 + 2 and z is -2 - 1.
    ExpectNear(rig->transform.Position(), {5, 5, -3});
    target->transform.SetPosition({1, 12, -9});
    Engine::Step(kFrame);
    // The order shows here: y 12 is held at 10 and becomes 12 with the offset, z -9 is held at -5
    // and becomes -6. The rig can therefore stand past a bound by as much as the offset.
    ExpectNear(rig->transform.Position(), {1, 12, -6});
    // An axis without its bound follows freely.
    controller->useBoundX = false;
    target->transform.SetPosition({8, 3, -2});
    Engine::Step(kFrame);
    ExpectNear(rig->transform.Position(), {8, 5, -3});
}

TEST_F(CameraControllerTest, DampedFollowingClosesInWithoutOvershootingAndTheCameraFacesLookAt) {
    controller->smoothType = CameraController::SmoothType::SmoothDamp;
    controller->dampTime = 30;  // times the frame's delta: half a second
    // An x of 4 lies inside the bound of 5, so damping alone decides how the rig approaches.
    target->transform.SetPosition({4, 0, 0});
    GameObject* look = GameObject::Create("Look");
    look->transform.SetPosition({0, -10, 0});
    controller->lookAt = look;
    float last = 0;
    // 120 frames are two seconds, four times the damping time, which is enough to come within
    // 0.05. Asserting on each frame stops at the first step back or past the goal.
    for (int i = 0; i < 120; ++i) {
        Engine::Step(kFrame);
        const float x = rig->transform.Position().x;
        ASSERT_GE(x, last);
        ASSERT_LE(x, 4.0f);
        last = x;
    }
    EXPECT_NEAR(last, 4, 0.05);
    const Vector3 towards = (look->transform.Position() - camera->transform().Position()).Normalized();
    ExpectNear(camera->transform().Forward(), towards);
}

TEST_F(CameraControllerTest, ManualFollowingMovesOnlyWhenAsked) {
    controller->updateType = CameraController::UpdateType::Manual;
    target->transform.SetPosition({2, 2, 2});
    Engine::StepFrames(3);
    ExpectNear(rig->transform.Position(), {});
    controller->UpdateFollow();
    ExpectNear(rig->transform.Position(), {2, 2, 2});
    controller->target = nullptr;
    target->transform.SetPosition({3, 3, 3});
    controller->UpdateFollow();
    // Without a target nothing moves.
    ExpectNear(rig->transform.Position(), {2, 2, 2});
}

TEST_F(CameraControllerTest, LerpOffsetTweensAfterItsDelayOrMovesAtOnceWithoutADuration) {
    controller->updateType = CameraController::UpdateType::Manual;
    Engine::Step(kFrame);
    // The second argument is the duration and the third the delay. With no duration the delay of 5
    // is ignored and the offset is in place before the call returns.
    controller->LerpOffset({0, 4, 0}, 0, 5);
    ExpectNear(controller->CurrentOffset(), {0, 4, 0});

    controller->LerpOffset({0, 0, -6}, 0.5f, 0.5f);
    Engine::StepFrames(20);
    // Still in its delay.
    ExpectNear(controller->CurrentOffset(), {0, 4, 0});
    // 70 frames in all are about 1.17 seconds, past the half second of delay plus the half second
    // of movement.
    Engine::StepFrames(50);
    ExpectNear(controller->CurrentOffset(), {0, 0, -6});

    // A new move replaces one under way.
    controller->LerpOffset({3, 0, 0}, 1, 0);
    Engine::StepFrames(10);
    controller->LerpOffset({0, 1, 0}, 0, 0);
    // 90 frames outlast the full second of the replaced move, so if it were still running it would
    // have pulled the offset to {3, 0, 0} by now.
    Engine::StepFrames(90);
    ExpectNear(controller->CurrentOffset(), {0, 1, 0});
}

TEST(FindCameraTest, TheCanvasGetsTheFirstLiveCameraOfThatNameOnceThereIsOne) {
    GameObject* canvas = GameObject::Create("Canvas");
    platform::RectTransform::Of(*canvas);
    canvas->AddComponent<platform::Canvas>();
    auto* find = canvas->AddComponent<FindCamera>([](FindCamera& f) { f.cameraName = "UICamera"; });
    MakeCamera("Other");
    Engine::Step(kFrame);
    EXPECT_EQ(find->WorldCamera(), nullptr);
    Camera* off = MakeCamera("UICamera");
    off->SetEnabled(false);
    Engine::Step(kFrame);
    EXPECT_EQ(find->WorldCamera(), nullptr) << "a disabled camera is not taken";
    // The disabled camera of the same name is still in the scene, so the search has to go past it
    // and not stop at the first match by name.
    Camera* wanted = MakeCamera("UICamera");
    Engine::Step(kFrame);
    EXPECT_EQ(find->WorldCamera(), wanted);
    MakeCamera("UICamera");
    Engine::Step(kFrame);
    EXPECT_EQ(find->WorldCamera(), wanted) << "kept once found";
}

TEST(AddCameraStackTest, TheCameraJoinsTheMainStackOnceAMainCameraExistsAndTheComponentStops) {
    Camera* overlay = MakeCamera("Overlay", false, platform::CameraRenderType::Overlay);
    auto* add = overlay->gameObject().AddComponent<AddCameraStack>();
    Engine::StepFrames(2);
    EXPECT_TRUE(add->Enabled()) << "no main camera yet";
    Camera* main = MakeCamera("Main Camera", true);
    Engine::Step(kFrame);
    EXPECT_TRUE(main->StackContains(overlay));
    // A size of one also shows that the camera was added just once.
    EXPECT_EQ(main->CameraStack().size(), 1u);
    EXPECT_FALSE(add->Enabled());
}

// The component switches itself off only after an addition of its own. Here the overlay was put in
// by hand beforehand, so the component stays enabled and the stack keeps its single entry.
TEST(AddCameraStackTest, ACameraAlreadyInTheStackLeavesTheComponentWatching) {
    Camera* main = MakeCamera("Main Camera", true);
    Camera* overlay = MakeCamera("Overlay", false, platform::CameraRenderType::Overlay);
    ASSERT_TRUE(main->AddToStack(overlay));
    auto* add = overlay->gameObject().AddComponent<AddCameraStack>();
    Engine::StepFrames(2);
    EXPECT_TRUE(add->Enabled());
    EXPECT_EQ(main->CameraStack().size(), 1u);
}

}  // namespace
}  // namespace gatehold
