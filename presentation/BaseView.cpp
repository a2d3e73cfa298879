#include "presentation/BaseView.h"

#include "platform/engine/GameObject.h"

namespace gatehold {

void BaseView::DoShow(const ViewParams& params) {
    // Active before the hook runs, so the hook may touch any of the view's nodes.
    gameObject().SetActive(true);
    OnWillShow(params);
}

void BaseView::Hide(bool /*instantHide*/) {
    OnWillHide();
    gameObject().SetActive(false);
    if (onClosed) onClosed();
}

bool BaseView::IsShowing() const { return gameObject().ActiveSelf(); }

}  // namespace gatehold
