/*
 * Writes two numbers of the Coop mode into two optional labels.
 */
#include "battle/views/UICardPoint.h"

#include "battle/views/WidgetParts.h"

namespace gatehold {

const Scopes& UICardPoint::ObservedScopes() const {
    static const Scopes kScopes{"Card Point"};
    return kScopes;
}

void UICardPoint::Redraw(GameManager& manager, const Scopes&) {
    // The cast gives null for no Coop mode or one without card points, and both labels then keep
    // their text.
    const auto* coop = dynamic_cast<const CoopCardPoints*>(manager.coopMode.Get());
    if (!coop) return;
    if (platform::Text* label = currentCardText.Get()) label->SetText(std::to_string(coop->CardPointValue()));
    if (platform::Text* label = addCardText.Get()) label->SetText(std::to_string(coop->CardAddValueNow()));
}

}  // namespace gatehold
