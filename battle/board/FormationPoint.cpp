/*
 * Writes a point's level text and colour, doing nothing when no label is set.
 */
#include "battle/board/FormationPoint.h"

namespace gatehold {

void FormationPoint::SetLabel(const std::string& text, const platform::Color& color) {
    if (platform::Text* label = levelText.Get()) {
        label->text = text;
        label->color = color;
    }
}

}  // namespace gatehold
