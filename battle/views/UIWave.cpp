/*
 * Fills the localized wave text from the current mode, and leaves both the label and the analytics
 * wave alone when there is no mode.
 */
#include "battle/views/UIWave.h"

#include "battle/views/WidgetParts.h"
#include "framework/util/StringExt.h"
#include "services/analytics/TrackingManager.h"

namespace gatehold {

const Scopes& UIWave::ObservedScopes() const {
    static const Scopes kScopes{"Wave"};
    return kScopes;
}

void UIWave::Redraw(GameManager& manager, const Scopes&) {
    GameMode* mode = manager.CurrentMode.Get();
    if (!mode) return;
    const std::string wave = std::to_string(mode->CurrentWave);
    // Set before the label is looked up, so analytics follows the wave even on a widget without a
    // text.
    TrackingManager::wave = mode->CurrentWave;
    platform::Text* label = hud::OwnOrChild(text, gameObject());
    if (!label) return;
    label->SetText(StringExt::FillNamed(StringExt::ToLocalized(term), waveParam, wave));
}

}  // namespace gatehold
