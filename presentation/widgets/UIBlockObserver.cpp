/*
 * Ties one subscription to the enabled state; destroy unsubscribes too, so it does not rely on a
 * disable before it.
 */
#include "presentation/widgets/UIBlockObserver.h"

namespace gatehold {

void UIBlockObserver::OnEnable() { subscription_.Subscribe(ObservedBlock(), this, false, ObservedScopes()); }

void UIBlockObserver::OnDisable() { subscription_.Unsubscribe(this); }

void UIBlockObserver::OnDestroy() { subscription_.Unsubscribe(this); }

}  // namespace gatehold
