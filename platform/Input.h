#pragma once
// Touches of the screen, polled per frame. Positions are screen pixels from the bottom left.
//
// A touch is Began in the frame its finger comes down, Moved in a frame it moved (a move to the
// same place reads as Stationary), Stationary in frames it stays, and Ended or Canceled in the
// frame the finger leaves; it is gone the frame after. Touches are listed in the order their
// fingers came down.
//
// No device feeds this stand-in: scripted input does, with Feed*. Fed events wait in a queue and
// are applied at the start of a later frame than the one they were fed in, in order, at most
// one per finger per frame, so a tap fed at once (down, then up) takes two frames. An event
// that does not fit the finger's state (a move of a finger that is not down, a second down of
// a finger that is) is logged as a warning and dropped.
#include <cstddef>
#include <vector>

#include "platform/Math.h"

namespace gatehold::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the frame before
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
public:
    static int touchCount();
    // Throws std::out_of_range for an index outside 0..touchCount-1.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static bool touchSupported() { return true; }

    // Scripted input. Positions that are not finite numbers are refused (logged).
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
    // Down and up at one place, over two frames.
    static void FeedTap(Vector2 position, int fingerId = 0);
    // Down at `from`, `steps` moves evenly to `to` (at least one), up at `to`.
    static void FeedDrag(Vector2 from, Vector2 to, int steps = 4, int fingerId = 0);
    static size_t PendingCount();
    static void ClearPending();

    static void Reset();
};

}  // namespace gatehold::platform
