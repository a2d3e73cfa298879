/*
 * Checks that haptic requests reach the device at most once per source interval and only while the
 * switch is on, and that sources built from data reject values out of range. Typed pulses also
 * need a device with haptics, while a plain vibration does not. Time comes from a fake clock that
 * the tests move by hand between requests. A source makes the request, the manager's switch lets
 * it through or not, and the recorded pulses show what arrived.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "platform/Haptics.h"
#include "platform/WallClock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "presentation/effects/HapticManager.h"
#include "presentation/effects/HapticSource.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::DateTime;
using platform::GameObject;
using platform::HapticKind;
using platform::Haptics;
using platform::HapticType;

class HapticManagerTest : public ::testing::Test {
protected:
    // The fixed start lies far after DateTime::MinValue(), the LastTime of a source that has not
    // pulsed, so a first request is not held back.
    void SetUp() override { clock_ = platform::FakeWallClock::Install(DateTime(2026, 5, 1, 12, 0, 0, platform::DateTimeKind::Utc)); }

    // The fields are set in the initializer and one frame runs before the source is returned, so
    // tests call DoHaptic on a started component.
    static HapticSource* Source(HapticType type, float interval = 1) {
        auto* source = GameObject::Create("Button")->AddComponent<HapticSource>([&](HapticSource& s) {
            s.type = type;
            s.interval = interval;
        });
        platform::Engine::Step(1.0 / 60.0);  // started
        return source;
    }
    // Plain vibrations are left out, so a test can mix DoVibrate and DoHaptic and still compare
    // the typed pulses in order.
    static std::vector<HapticType> Typed() {
        std::vector<HapticType> out;
        for (const auto& p : Haptics::Pulses())
            if (p.kind == HapticKind::Typed) out.push_back(p.type);
        return out;
    }

    std::shared_ptr<platform::FakeWallClock> clock_;
};

TEST_F(HapticManagerTest, ASourcePulsesAtMostOncePerInterval) {
    HapticSource* source = Source(HapticType::MediumImpact);
    EXPECT_EQ(source->LastTime(), DateTime::MinValue());
    source->DoHaptic();
    clock_->AdvanceSeconds(0.5);
    source->DoHaptic();
    EXPECT_EQ(Typed(), std::vector<HapticType>{HapticType::MediumImpact}) << "the first request always pulses";

    // Refused requests must not move LastTime: had the one at 0.5 s done so, the request at 1.1 s
    // would be only 0.6 s later and would fail too.
    clock_->AdvanceSeconds(0.5);
    source->DoHaptic();
    EXPECT_EQ(Typed().size(), 1u) << "exactly one interval is not more than one";
    clock_->AdvanceSeconds(0.1);
    source->DoHaptic();
    EXPECT_EQ(Typed().size(), 2u) << "1.1 seconds after the first";
    EXPECT_EQ(source->LastTime(), clock_->UtcNow());

    // Sources keep their own times.
    HapticSource* other = Source(HapticType::Success);
    other->DoHaptic();
    EXPECT_EQ(Typed(), (std::vector<HapticType>{HapticType::MediumImpact, HapticType::MediumImpact, HapticType::Success}));
}

TEST_F(HapticManagerTest, WithTheSwitchOffNothingReachesTheDeviceButTheSourceStillCounts) {
    HapticManager* haptics = HapticManager::Ins();
    EXPECT_TRUE(haptics->IsHapticAvailable);
    haptics->SwitchHaptic();
    EXPECT_FALSE(haptics->IsHapticAvailable);

    HapticSource* source = Source(HapticType::LightImpact);
    source->DoHaptic();
    haptics->DoHaptic(HapticType::Warning);
    haptics->DoVibrate();
    EXPECT_TRUE(Haptics::Pulses().empty());
    EXPECT_EQ(source->LastTime(), clock_->UtcNow()) << "the request was counted";

    haptics->SwitchHaptic();
    clock_->AdvanceSeconds(0.5);
    source->DoHaptic();
    EXPECT_TRUE(Haptics::Pulses().empty()) << "still inside the interval of the silent pulse";
    haptics->DoVibrate();
    haptics->DoHaptic(HapticType::Failure);
    // This has to stop the test on a mismatch, since the next line indexes the list.
    ASSERT_EQ(Haptics::Pulses().size(), 2u);
    EXPECT_EQ(Haptics::Pulses()[0].kind, HapticKind::Vibrate);
    EXPECT_EQ(Typed(), std::vector<HapticType>{HapticType::Failure});
}

TEST_F(HapticManagerTest, ADeviceWithoutHapticsGetsNoVibrationInstead) {
    Haptics::SetSupported(false);
    HapticManager::Ins()->DoHaptic(HapticType::HeavyImpact);
    EXPECT_TRUE(Haptics::Pulses().empty());
    HapticManager::Ins()->DoVibrate();
    EXPECT_EQ(Haptics::Pulses().size(), 1u) << "a plain vibration asked for as such is given";
}

// The second request comes 3600 s before LastTime, yet it pulses and becomes the new LastTime. The
// third is 30 s after that, inside the interval of 60 s, so the count stays at two.
TEST_F(HapticManagerTest, AClockSetBackDoesNotSilenceASource) {
    HapticSource* source = Source(HapticType::Selection, 60);
    source->DoHaptic();
    clock_->AdvanceSeconds(-3600);  // the player moves the device's clock back an hour
    source->DoHaptic();
    EXPECT_EQ(Typed().size(), 2u);
    clock_->AdvanceSeconds(30);
    source->DoHaptic();
    EXPECT_EQ(Typed().size(), 2u) << "the interval counts from the new time";
}

TEST_F(HapticManagerTest, AStoredSourceReadsItsTypeAndIntervalWithinRange) {
    RegisterGameTypes();
    // The argument is spliced into the JSON text after a comma, so it must be complete key and
    // value pairs without a trailing comma.
    auto build = [](const std::string& values) {
        return platform::BuildObjectFromData(
            nlohmann::json::parse(R"({"name": "Button", "components": [{"type": "HapticSource", )" + values + "}]}"),
            nullptr, "test");
    };
    HapticSource* source = build(R"("hapticType": 4, "interval": 0.25)")->GetComponent<HapticSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->type, HapticType::LightImpact);
    EXPECT_FLOAT_EQ(source->interval, 0.25f);

    // Recording starts after the valid build, so the count covers the four bad entries, one error
    // each.
    test::LogRecorder log;
    for (const char* bad : {R"("hapticType": 8)", R"("hapticType": -1)", R"("interval": -0.5)", R"("interval": 1e9)"}) {
        SCOPED_TRACE(bad);
        // The object is still built without its component, which is why GetComponent can be called
        // on the result.
        EXPECT_EQ(build(bad)->GetComponent<HapticSource>(), nullptr) << "the entry is skipped";
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "expected a value from"), 4);
}

}  // namespace
}  // namespace gatehold
