/*
 * Wraps the shared show and hide steps with the manager's events and its list of showing dialogs,
 * and closes the dialog on a tap outside its panel. Without a manager the dialog still shows and
 * hides, but nothing is announced or listed.
 */
#include "presentation/views/Dialog.h"

#include "platform/ui/UICamera.h"
#include "presentation/views/DialogManager.h"

namespace gatehold {

void Dialog::DoShow(const ViewParams& params) {
    auto* manager = DialogManager::Ins();
    if (manager) manager->onDialogWillShow.Invoke(this);
    BaseView::DoShow(params);
    // Listed before OnShown and onDialogShown run, so both already find this dialog among the
    // showing ones.
    if (manager) manager->AddShowing(*this);
    isShown_ = true;
    OnShown();
    if (manager) manager->onDialogShown.Invoke(this);
}

void Dialog::Hide(bool instantHide) {
    if (!isShown_) return;
    auto* manager = DialogManager::Ins();
    if (manager) manager->onDialogWillHide.Invoke(this);
    // onClosed runs in here, while the dialog is still listed as showing.
    BaseView::Hide(instantHide);
    isShown_ = false;
    if (manager) manager->RemoveShowing(*this);
    if (manager) manager->onDialogHided.Invoke(this);
}

void Dialog::OnPointerClick(platform::PointerEventData& eventData) {
    if (!container) return;
    bool inside = false;
    auto* manager = DialogManager::Ins();
    // With a UI camera the screen point is tested through it; otherwise the container tests the
    // point itself.
    if (platform::UICamera* camera = manager ? manager->CameraUI() : nullptr)
        inside = camera->RectangleContainsScreenPoint(*container, eventData.position);
    else
        inside = container->ContainsScreenPoint(eventData.position);
    if (!inside && closeOnTouchOutside) OnTouchOutside();
}

void Dialog::OnTouchOutside() { Hide(); }

}  // namespace gatehold
