/*
 * Exercises a stripe that waits at its button's left edge, sweeps to the right edge and waits
 * again, in a loop. Tests build the button, advance the engine in steps of a sixtieth of a second
 * and read the stripe's position and the waiting or sweeping state, so durations are checked as
 * numbers of frames.
 */
#include "presentation/widgets/GlimmerUI.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/presentation/PagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Canvas.h"

namespace gatehold {
namespace {

using platform::GameObject;
using platform::RectTransform;

// A 300-wide button with a 40-wide stripe: the stripe rests at x = -170 and sweeps to 170.
class GlimmerUITest : public ::testing::Test {
protected:
    // Without a stripe set on the component, the stripe object is still created, so a test can see
    // that nothing moved it.
    void Build(bool withStripe = true) {
        GameObject* canvas = GameObject::Create("Canvas");
        RectTransform::Of(*canvas);
        canvas->AddComponent<platform::Canvas>();
        button_ = GameObject::Create("Button", canvas);
        button_->SetActive(false);
        test::Place(*button_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
        // Starts at x = 0, y = 25, which is neither edge nor the height the glimmer uses, so a
        // test can tell when the glimmer has placed it.
        stripe_ = &test::Place(*GameObject::Create("Stripe", button_), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 25},
                               {40, 100});
        glimmer_ = button_->AddComponent<GlimmerUI>([&](GlimmerUI& g) {
            if (withStripe) g.glimmer = stripe_;
        });
        button_->SetActive(true);
    }
    static void Frame() { platform::Engine::Step(1.0 / 60); }
    // Frames until `done` holds (at most `limit`); how many it took.
    static int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // A condition that never holds ends the loop at `limit`, so the caller's check on the
        // count fails and the test does not hang.
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    float X() const { return stripe_->LocalPosition().x; }
    float Y() const { return stripe_->LocalPosition().y; }

    GameObject* button_ = nullptr;
    RectTransform* stripe_ = nullptr;
    GlimmerUI* glimmer_ = nullptr;
};

TEST_F(GlimmerUITest, WaitsAtTheLeftEdgeThenSweepsToTheRightEdgeInHalfASecond) {
    Build();
    Frame();
    // The edge is half of both widths together: (300 + 40) / 2 = 170, so the stripe lies just
    // outside the button.
    EXPECT_EQ(X(), -170);
    EXPECT_EQ(Y(), 0);
    EXPECT_TRUE(glimmer_->IsWaiting());
    // A second and a half of waiting, then half a second of sweeping.
    EXPECT_NEAR(FramesUntil([&] { return glimmer_->IsSweeping(); }), 90, 1);
    EXPECT_EQ(X(), -170);
    // Half of the sweep's 30 frames, so the stripe should be at the middle of the button.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_NEAR(X(), 0, 1e-3f);
    EXPECT_NEAR(FramesUntil([&] { return !glimmer_->IsSweeping(); }), 15, 1);
    EXPECT_EQ(X(), 170);
    EXPECT_TRUE(glimmer_->IsWaiting());
    EXPECT_NEAR(FramesUntil([&] { return glimmer_->IsSweeping(); }), 90, 1);
    EXPECT_EQ(X(), -170) << "every sweep starts again from the left";
}

TEST_F(GlimmerUITest, AResizedButtonIsSweptOverItsNewWidth) {
    Build();
    Frame();
    // Resized during the wait. The next sweep must use the new width: (500 + 40) / 2 = 270.
    RectTransform::Of(*button_).SetSizeDelta({500, 100});
    FramesUntil([&] { return glimmer_->IsSweeping(); });
    EXPECT_EQ(X(), -270);
    FramesUntil([&] { return !glimmer_->IsSweeping(); });
    EXPECT_EQ(X(), 270);
}

TEST_F(GlimmerUITest, ADisabledGlimmerStaysAtTheLeftAndKeepsCheckingUntilEnabled) {
    Build();
    Frame();
    glimmer_->SetEnabled(false);
    // Moved away by hand, so that its return to -170 is the visible sign that a check ran.
    stripe_->SetLocalPosition({50, 50});
    for (int check = 0; check < 3; ++check) {
        EXPECT_TRUE(glimmer_->IsWaiting());
        int frames = FramesUntil([&] { return X() == -170; }, 200);
        // One wait of 90 frames plus one of tolerance. If no check ran, the count would reach the
        // limit of 200.
        EXPECT_LE(frames, 91);
        EXPECT_FALSE(glimmer_->IsSweeping());
        stripe_->SetLocalPosition({50, 50});  // so the next check shows that it ran
    }
    glimmer_->SetEnabled(true);
    // The last check has only just run, so a full wait passes before the first sweep.
    EXPECT_NEAR(FramesUntil([&] { return glimmer_->IsSweeping(); }), 90, 1);
    FramesUntil([&] { return !glimmer_->IsSweeping(); });
    EXPECT_EQ(X(), 170);
}

TEST_F(GlimmerUITest, DestroyingItCancelsTheSweepAndTheWait) {
    Build();
    FramesUntil([&] { return glimmer_->IsSweeping(); });
    for (int i = 0; i < 5; ++i) Frame();
    platform::Engine::Destroy(glimmer_);
    Frame();  // destroyed at the end of this frame
    EXPECT_EQ(platform::Tweens::ActiveCount(), 0u);
    const float at = X();
    EXPECT_LT(at, 170);
    // 200 frames are more than a whole wait and sweep, 90 + 30, so a leftover timer or tween would
    // have moved the stripe.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(X(), at);
}

TEST_F(GlimmerUITest, WithoutAStripeNothingHappens) {
    Build(false);
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_FALSE(glimmer_->IsWaiting());
    EXPECT_EQ(platform::Tweens::ActiveCount(), 0u);
    // Still where Build put it, not at the left edge.
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Y(), 25);
}

}  // namespace
}  // namespace gatehold
