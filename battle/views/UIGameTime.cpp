#include "battle/views/UIGameTime.h"

#include <algorithm>

#include "battle/views/WidgetParts.h"
#include "framework/util/Helper.h"

namespace gatehold {

const Scopes& UIGameTime::ObservedScopes() const {
    static const Scopes kScopes{"Time"};
    return kScopes;
}

void UIGameTime::Redraw(GameManager& manager, const Scopes&) {
    platform::Text* label = Label();
    if (!label) return;
    // Past the time-out the clock rests at zero; a time that is not a number shows zero too.
    const float remaining = manager.RemainingTime();
    label->SetText(Helper::ToHourFormat(remaining > 0 ? static_cast<double>(remaining) : 0.0));
}

}  // namespace gatehold
