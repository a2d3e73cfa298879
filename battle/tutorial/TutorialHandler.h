#pragma once
// The in-match tutorial's hooks as the board calls them. The tutorial itself comes later; until
// then it has always ended and every hook does nothing.
#include <cstdint>

namespace gatehold {

class TutorialHandler {
public:
    TutorialHandler() = delete;

    static bool Ended() { return true; }
    static void CancelStep(int32_t /*step*/, bool /*jumpToNext*/) {}
    static void PreparePlayStep(int32_t /*step*/, float /*delaySeconds*/) {}
    static void PlayMergeFullSlot() {}
    static void StopMergeFullSlot() {}
};

}  // namespace gatehold
