#pragma once
// The game's music and sound-effect switches. Both live in BasicUserData, so they are the
// player's choice across runs; this controller is the one place that reads and writes them.
#include "framework/SingletonMono.h"

namespace gatehold {

class MusicController : public SingletonMono<MusicController> {
    GATEHOLD_TYPE(MusicController)
public:
    // BasicUserData's switches; on when the block cannot be had (after quit).
    virtual bool IsMusicOn() const;
    virtual bool IsSfxOn() const;

    // Store the switch. A change marks BasicUserData dirty, so it is written with the next timed
    // save or the pause save, not only at quit: a phone kills a backgrounded game without a
    // quit, and the player's choice must not be lost with it. Storing the value already held
    // marks nothing (the menu applies the stored switch every time it shows).
    virtual void SetMusicOn(bool on);
    virtual void SetSfxOn(bool on);
};

}  // namespace gatehold
