/*
 * Copies the current mode's boss picture to an image on each redraw.
 */
#include "battle/views/UIBossInfo.h"

#include "battle/views/WidgetParts.h"

namespace gatehold {

const Scopes& UIBossInfo::ObservedScopes() const {
    static const Scopes kScopes{"Boss"};
    return kScopes;
}

void UIBossInfo::Redraw(GameManager& manager, const Scopes&) {
    platform::Image* image = hud::OwnOrChild(icon, gameObject());
    if (!image) return;
    GameMode* mode = manager.CurrentMode.Get();
    const BossConfig* boss = mode ? mode->BossConfig : nullptr;
    // Disables just the image; deactivating the whole object would unsubscribe the widget and miss
    // a later boss.
    image->SetEnabled(boss != nullptr);
    if (boss) image->sprite = boss->smallIcon.path;
}

}  // namespace gatehold
