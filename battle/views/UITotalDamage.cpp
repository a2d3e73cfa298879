#include "battle/views/UITotalDamage.h"

#include <cmath>
#include <cstdio>

#include "battle/views/WidgetParts.h"

namespace gatehold {

const Scopes& UITotalDamage::ObservedScopes() const {
    static const Scopes kScopes{"Damage"};
    return kScopes;
}

void UITotalDamage::Redraw(GameManager& manager, const Scopes&) {
    platform::Text* label = Label();
    CharacterController* board = hud::ModeLocalBoard(manager);
    if (!label || !board) return;
    // Power only ever holds whole numbers: a plain decimal, never an exponent.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::isfinite(board->Power) ? board->Power : 0.0);
    label->SetText(std::string("Power: ") + buf);
}

}  // namespace gatehold
