/*
 * Keeps the global pause flag, the volume and a clock that stands still while paused.
 */
#include "platform/audio/AudioListener.h"

#include <cmath>

#include "platform/Math.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {
namespace {
struct State {
    bool paused = false;
    double pausedSince = 0;
    // Sum of the finished pauses; a pause still running is added by Clock.
    double pausedTotal = 0;
    float volume = 1;
};
State& S() {
    static State s;
    static const bool registered = [] {
        Engine::RegisterReset([] { AudioListener::Reset(); });
        return true;
    }();
    (void)registered;
    return s;
}
}  // namespace

bool AudioListener::pause() { return S().paused; }

void AudioListener::SetPause(bool paused) {
    State& s = S();
    // A repeated pause would otherwise move pausedSince forward and lose time already paused.
    if (s.paused == paused) return;
    const double now = Time::TimeD();
    if (paused)
        s.pausedSince = now;
    else
        s.pausedTotal += now - s.pausedSince;
    s.paused = paused;
}

float AudioListener::volume() { return S().volume; }

// NaN and infinity leave the volume unchanged.
void AudioListener::SetVolume(float volume) { S().volume = std::isfinite(volume) ? math::Clamp01(volume) : S().volume; }

double AudioListener::Clock(bool ignoresPause) {
    const State& s = S();
    const double now = Time::TimeD();
    if (ignoresPause) return now;
    // Paused from 10 to 14, the clock reads 20 - 4 = 16 at 20. Paused again at 20, it still reads
    // 25 - 4 - 5 = 16 at 25.
    return now - s.pausedTotal - (s.paused ? now - s.pausedSince : 0.0);
}

void AudioListener::Reset() { S() = State{}; }

}  // namespace gatehold::platform
