#pragma once
// The ear of the scene, and the one global pause of every sound. While the listener is paused,
// sources hold their place in their clips (sources that ignore the listener's pause go on), so
// the audio clock here is game time less the time spent paused.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

class AudioListener : public Component {
    GATEHOLD_TYPE(AudioListener)
public:
    template <class V>
    void Visit(V&) {}

    static bool pause();
    static void SetPause(bool paused);
    // Master volume, 0..1.
    static float volume();
    static void SetVolume(float volume);

    // Seconds of game time that sources advance by: paused spans are left out unless
    // `ignoresPause`.
    static double Clock(bool ignoresPause = false);

    static void Reset();
};

}  // namespace gatehold::platform
