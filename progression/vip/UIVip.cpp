/*
 * Mirrors a stat onto the object's active state: it subscribes to the user data on creation, reads
 * the stat again at each notification and unsubscribes on destruction.
 */
#include "progression/vip/UIVip.h"

#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

void UIVip::OnCreated() { subscription_.Subscribe(UserData::Ins(), this, false, {UserProperty::kVip}); }

void UIVip::OnDestroy() { subscription_.Unsubscribe(this); }

void UIVip::OnNotify(IObservable*, const Scopes&) { gameObject().SetActive(UserProperty::Vip().AsInt() == 1); }

}  // namespace gatehold
