/*
 * Colours the child images by the board's heart count and follows the one scope named by key.
 */
#include "battle/views/UIHeart.h"

#include <limits>

#include "battle/views/WidgetParts.h"

namespace gatehold {

const Scopes& UIHeart::ObservedScopes() const {
    // Rebuilt when key has changed; an empty key gives no scopes, so nothing is followed.
    if (scopes_.size() != 1 || scopes_[0] != key) scopes_ = key.empty() ? Scopes{} : Scopes{key};
    return scopes_;
}

void UIHeart::OnEnable() {
    // Painted before subscribing, which can redraw at once; the other order would cover the real
    // count with red.
    Paint(std::numeric_limits<int32_t>::max());
    BrokerWidget::OnEnable();
}

const std::vector<platform::Ref<platform::Image>>& UIHeart::Images() {
    if (!imagesFound_) {
        imagesFound_ = true;
        for (platform::Image* image : gameObject().GetComponentsInChildren<platform::Image>(true))
            if (&image->gameObject() != &gameObject()) images_.emplace_back(image);
    }
    return images_;
}

// With 2 hearts and three images, 0 and 1 turn red and 2 grey.
void UIHeart::Paint(int32_t hearts) {
    int32_t i = 0;
    for (auto& image : Images()) {
        if (image) image->color = i < hearts ? hud::kRed : hud::kGrey;
        ++i;
    }
}

void UIHeart::Redraw(GameManager& manager, const Scopes&) {
    if (CharacterController* board = hud::ModeLocalBoard(manager)) Paint(board->Heart);
}

}  // namespace gatehold
