/*
 * Mirrors one user stat in a text label: creation subscribes, each notification writes the stat's
 * current value, and destruction unsubscribes.
 */
#include "progression/ranks/UITrophy.h"

#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"

namespace gatehold {

void UITrophy::OnCreated() { subscription_.Subscribe(UserData::Ins(), this, false, {UserProperty::kTrophy}); }

void UITrophy::OnDestroy() { subscription_.Unsubscribe(this); }

// The arguments go unused, as the subscription names a single stat.
void UITrophy::OnNotify(IObservable*, const Scopes&) {
    if (platform::Text* text = trophyText.Get()) text->SetText(UserProperty::Trophy().ToString());
}

void UITrophy::MissingParts(std::vector<std::string>& missing) const { Need(missing, "trophyText", trophyText); }

}  // namespace gatehold
