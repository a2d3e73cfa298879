#pragma once
// A cheat button of the match: shown only while cheats are on. Its three actions do nothing;
// they are the places a layout may wire a match cheat to.
#include "services/cheats/CheatBtn.h"

namespace gatehold {

class GameManager;

class GameCheatBtn : public CheatBtn {
    GATEHOLD_TYPE(GameCheatBtn)
public:
    // The scene's match manager; none outside a scene with one.
    static gatehold::GameManager* GameManager();

    void CheatWin() {}
    void CheatLose() {}
    void ToogleOpponent() {}
};

}  // namespace gatehold
