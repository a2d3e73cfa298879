/*
 * Puts the current critical damage and a percent sign in the label on each notification, reading
 * the value afresh.
 */
#include "progression/main/UIUserCritical.h"

#include "framework/data/UserProperty.h"

namespace gatehold {

Scopes UIUserCritical::ObservedScopes() const { return {UserProperty::kCritDmg}; }

void UIUserCritical::OnNotify(IObservable*, const Scopes&) {
    if (platform::Text* label = criticalText.Get()) label->SetText(UserProperty::CritDmg().ToString() + "%");
}

}  // namespace gatehold
