#pragma once
// The clock of the sound tests: frames of 0.05 s, fine enough for the fades and clip ends they
// time, and whole seconds of them.
#include <cmath>

#include "platform/engine/Engine.h"

namespace gatehold::test::audio {

inline constexpr double kFrame = 0.05;

// Steps the engine through the frames of `seconds`, rounded to whole frames.
inline void Seconds(double seconds) {
    platform::Engine::StepFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
}

}  // namespace gatehold::test::audio
