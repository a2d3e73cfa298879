/*
 * Builds the text afresh from both board counts on a redraw, and leaves the old text when the
 * label or the board is absent.
 */
#include "battle/views/UIMaxSlot.h"

#include "battle/views/WidgetParts.h"

namespace gatehold {

const Scopes& UIMaxSlot::ObservedScopes() const {
    static const Scopes kScopes{"Slot"};
    return kScopes;
}

void UIMaxSlot::Redraw(GameManager& manager, const Scopes&) {
    platform::Text* label = Label();
    if (CharacterController* board = hud::LocalBoard(manager); label && board)
        label->SetText(std::to_string(board->UsedSlot()) + "/" + std::to_string(board->MaxSlot));
}

}  // namespace gatehold
