/*
 * Checks the record that Haptics keeps of the pulses asked for, together with the return values
 * that tell whether a request was taken. The record and the device's support flag are shared
 * static state that Engine::Reset puts back, and the tests count pulses from an empty record.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Haptics.h"
#include "platform/engine/Engine.h"

namespace gatehold::platform {
namespace {

TEST(HapticsTest, PulsesAreRecordedWithTheirKindAndWhenTheyWereAsked) {
    Engine::StepFrames(3, 0.5);
    EXPECT_TRUE(Haptics::Play(HapticType::LightImpact));
    Haptics::Vibrate();
    EXPECT_TRUE(Haptics::PlayCustom(0.4f, 0.2f));
    const auto& pulses = Haptics::Pulses();
    ASSERT_EQ(pulses.size(), 3u);
    EXPECT_EQ(pulses[0].kind, HapticKind::Typed);
    EXPECT_EQ(pulses[0].type, HapticType::LightImpact);
    // Three steps of 0.5 seconds put the clock at frame 3 and time 1.5, given that it starts from
    // zero.
    EXPECT_EQ(pulses[0].frame, 3);
    EXPECT_DOUBLE_EQ(pulses[0].time, 1.5);
    EXPECT_DOUBLE_EQ(pulses[0].realtime, 1.5);
    EXPECT_EQ(pulses[1].kind, HapticKind::Vibrate);
    EXPECT_EQ(pulses[2].kind, HapticKind::Custom);
    EXPECT_FLOAT_EQ(pulses[2].strength, 0.4f);
    EXPECT_FLOAT_EQ(pulses[2].duration, 0.2f);
    Haptics::Clear();
    EXPECT_TRUE(Haptics::Pulses().empty());
}

TEST(HapticsTest, EveryTypeButNoneGivesAPulse) {
    for (int t = 0; t <= 7; ++t) {
        const auto type = static_cast<HapticType>(t);
        EXPECT_EQ(Haptics::Play(type), type != HapticType::None) << t;
    }
    // Of the eight values 0 to 7 only None is refused, which leaves seven pulses.
    EXPECT_EQ(Haptics::Pulses().size(), 7u);
    EXPECT_FALSE(Haptics::Play(static_cast<HapticType>(42)));
}

TEST(HapticsTest, ADeviceWithoutHapticsVibratesOnlyWhenAllowed) {
    Haptics::SetSupported(false);
    EXPECT_FALSE(Haptics::Play(HapticType::Success));
    EXPECT_TRUE(Haptics::Pulses().empty()) << "no fallback unless asked for";
    EXPECT_TRUE(Haptics::Play(HapticType::Success, /*fallbackToVibrate=*/true));
    ASSERT_EQ(Haptics::Pulses().size(), 1u);
    // The fallback is recorded as a plain vibration, not under the type asked for.
    EXPECT_EQ(Haptics::Pulses()[0].kind, HapticKind::Vibrate);
    EXPECT_FALSE(Haptics::PlayCustom(1, 1));
}

TEST(HapticsTest, CustomPulsesStayInRange) {
    EXPECT_TRUE(Haptics::PlayCustom(3, -1));
    EXPECT_FLOAT_EQ(Haptics::Pulses().back().strength, 1);
    EXPECT_FLOAT_EQ(Haptics::Pulses().back().duration, 0);
    // Finite values are clamped, but NaN and infinity are refused and leave no record, so the
    // count stays at 1.
    EXPECT_FALSE(Haptics::PlayCustom(std::nanf(""), 1));
    EXPECT_FALSE(Haptics::PlayCustom(0.5f, INFINITY));
    EXPECT_EQ(Haptics::Pulses().size(), 1u);
}

TEST(HapticsTest, AResetForgetsPulsesAndTheDevice) {
    Haptics::SetSupported(false);
    Haptics::Vibrate();
    Engine::Reset();
    EXPECT_TRUE(Haptics::Supported());
    EXPECT_TRUE(Haptics::Pulses().empty());
}

}  // namespace
}  // namespace gatehold::platform
