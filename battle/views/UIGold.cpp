/*
 * Writes the gold of the board found by hud::LocalBoard; without a label or a board the old text
 * stays.
 */
#include "battle/views/UIGold.h"

#include "battle/views/WidgetParts.h"

namespace gatehold {

const Scopes& UIGold::ObservedScopes() const {
    static const Scopes kScopes{"Gold"};
    return kScopes;
}

void UIGold::Redraw(GameManager& manager, const Scopes&) {
    platform::Text* label = Label();
    if (CharacterController* board = hud::LocalBoard(manager); label && board) label->SetText(std::to_string(board->Gold));
}

}  // namespace gatehold
