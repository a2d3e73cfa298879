/*
 * Records haptic requests in one shared, bounded list instead of driving a device. Play, Vibrate
 * and PlayCustom each fill in a pulse and pass it to Add, which stamps the frame and times. The
 * first use of the shared state also registers Reset with the engine, which empties the list and
 * restores support.
 */
#include "platform/Haptics.h"

#include <cmath>

#include "platform/Math.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {
namespace {
// A long run asks for many pulses; the record keeps the most recent.
constexpr size_t kLimit = 4096;

struct State {
    bool supported = true;
    std::vector<HapticPulse> pulses;
};
State& S() {
    static State s;
    static const bool registered = [] {
        Engine::RegisterReset([] { Haptics::Reset(); });
        return true;
    }();
    (void)registered;
    return s;
}

void Add(HapticPulse pulse) {
    pulse.frame = Time::frameCount();
    pulse.time = Time::TimeD();
    pulse.realtime = Time::RealtimeD();
    auto& pulses = S().pulses;
    // Drops the oldest 1024 at once, so the costly shift of the rest comes once per 1024 pulses,
    // not on each one.
    if (pulses.size() >= kLimit) pulses.erase(pulses.begin(), pulses.begin() + kLimit / 4);
    pulses.push_back(pulse);
}
}  // namespace

bool Haptics::Supported() { return S().supported; }
void Haptics::SetSupported(bool supported) { S().supported = supported; }

bool Haptics::Play(HapticType type, bool fallbackToVibrate) {
    // Checked before the fallback, so None or a number outside the enumeration never turns into a
    // vibration.
    if (type == HapticType::None || static_cast<int>(type) < 0 || static_cast<int>(type) > 7) return false;
    if (!S().supported) {
        if (!fallbackToVibrate) return false;
        Vibrate();
        return true;
    }
    HapticPulse pulse;
    pulse.kind = HapticKind::Typed;
    pulse.type = type;
    Add(pulse);
    return true;
}

void Haptics::Vibrate() {
    HapticPulse pulse;
    pulse.kind = HapticKind::Vibrate;
    Add(pulse);
}

bool Haptics::PlayCustom(float strength, float seconds) {
    // An infinite strength passes and is clamped, but an infinite duration is refused.
    if (!S().supported || std::isnan(strength) || !std::isfinite(seconds)) return false;
    HapticPulse pulse;
    pulse.kind = HapticKind::Custom;
    pulse.strength = math::Clamp01(strength);
    pulse.duration = seconds < 0 ? 0 : seconds;
    Add(pulse);
    return true;
}

const std::vector<HapticPulse>& Haptics::Pulses() { return S().pulses; }
void Haptics::Clear() { S().pulses.clear(); }
void Haptics::Reset() { S() = State{}; }

}  // namespace gatehold::platform
