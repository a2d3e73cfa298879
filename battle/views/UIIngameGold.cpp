/*
 * Writes the gold of the board found by hud::ModeLocalBoard; the text is left alone when label or
 * board is absent.
 */
#include "battle/views/UIIngameGold.h"

#include "battle/views/WidgetParts.h"

namespace gatehold {

const Scopes& UIIngameGold::ObservedScopes() const {
    static const Scopes kScopes{"Gold"};
    return kScopes;
}

void UIIngameGold::Redraw(GameManager& manager, const Scopes&) {
    platform::Text* label = Label();
    if (CharacterController* board = hud::ModeLocalBoard(manager); label && board) label->SetText(std::to_string(board->Gold));
}

}  // namespace gatehold
