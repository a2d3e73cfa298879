/*
 * Rereads the name from UserProperty on each notification and ignores the arguments, so the label
 * never depends on them.
 */
#include "progression/main/UIPlayerName.h"

#include "framework/data/UserProperty.h"

namespace gatehold {

Scopes UIPlayerName::ObservedScopes() const { return {UserProperty::kPlayerName}; }

void UIPlayerName::OnNotify(IObservable*, const Scopes&) {
    if (platform::Text* label = nameText.Get()) label->SetText(UserProperty::PlayerName());
}

}  // namespace gatehold
