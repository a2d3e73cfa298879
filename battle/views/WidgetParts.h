#pragma once
// Small shared pieces of the in-match widgets: the boards a notification's manager names, the
// colours the HUD uses and finding a widget's own text or image.
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "platform/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold::hud {

constexpr platform::Color kRed{1, 0, 0, 1};
constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr platform::Color kYellow{1, 0.92f, 0.016f, 1};

// GameManager MainCharacter.
inline CharacterController* LocalBoard(GameManager& manager) { return manager.MainCharacter.Get(); }
// The current mode's local board.
inline CharacterController* ModeLocalBoard(GameManager& manager) {
    GameMode* mode = manager.CurrentMode.Get();
    return mode ? mode->mainCharacter.Get() : nullptr;
}
inline CharacterController* ModeOpponentBoard(GameManager& manager) {
    GameMode* mode = manager.CurrentMode.Get();
    return mode ? mode->opponent.Get() : nullptr;
}

// `ref` when it is set, else the first T on `object` or below it (inactive ones too).
template <class T>
T* OwnOrChild(platform::ObjectRef<T>& ref, platform::GameObject& object) {
    if (!ref) {
        if (T* own = object.GetComponent<T>())
            ref = own;
        else if (T* below = object.GetComponentInChildren<T>(true))
            ref = below;
    }
    return ref.Get();
}

}  // namespace gatehold::hud
