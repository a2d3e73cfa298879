/*
 * Stops game time and sound on behalf of named holders, each with a bit mask of what it holds.
 * Take and Release ask AnyHolds whether another hold exists and touch the engine only at the first
 * and last hold of each kind. The saved values and the holders live together in engine-scoped
 * state.
 */
#include "services/ads/GamePause.h"

#include <map>

#include "platform/audio/AudioListener.h"
#include "platform/engine/EngineScopedState.h"
#include "platform/engine/Time.h"

namespace gatehold {

namespace {
struct PauseState {
    std::map<std::string, unsigned> holders;
    float timeScale = 1;
    bool soundPaused = false;
};
PauseState& State() { return platform::EngineScopedState<PauseState>(); }

bool AnyHolds(unsigned what) {
    for (const auto& [holder, held] : State().holders)
        if (held & what) return true;
    return false;
}
}  // namespace

void GamePause::Take(const std::string& holder, unsigned what) {
    auto& s = State();
    const unsigned held = s.holders.count(holder) ? s.holders[holder] : 0;
    // A holder with kTime (1) that asks for both (3) adds only kSound (2).
    const unsigned adding = what & ~held;
    // Must be asked before the holder is recorded below, or the first hold would find itself and
    // never stop time.
    if ((adding & kTime) && !AnyHolds(kTime)) {
        s.timeScale = platform::Time::timeScale();
        platform::Time::SetTimeScale(0);
    }
    if ((adding & kSound) && !AnyHolds(kSound)) {
        s.soundPaused = platform::AudioListener::pause();
        platform::AudioListener::SetPause(true);
    }
    s.holders[holder] = held | what;
}

// Gives up everything the holder has, time and sound together. An unknown holder, or a second
// release, changes nothing.
void GamePause::Release(const std::string& holder) {
    auto& s = State();
    auto it = s.holders.find(holder);
    if (it == s.holders.end()) return;
    const unsigned held = it->second;
    // Erased before the checks, so that AnyHolds sees only the remaining holders; the mask was
    // copied because the iterator ends here.
    s.holders.erase(it);
    if ((held & kTime) && !AnyHolds(kTime)) platform::Time::SetTimeScale(s.timeScale);
    if ((held & kSound) && !AnyHolds(kSound)) platform::AudioListener::SetPause(s.soundPaused);
}

bool GamePause::Holds(const std::string& holder) { return State().holders.count(holder) > 0; }

}  // namespace gatehold
