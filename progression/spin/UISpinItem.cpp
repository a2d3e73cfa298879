/*
 * Links a prize cell to its wheel: enabling the cell registers it with the controller, and its
 * prize is looked up through that controller on each call, so a changed wheel needs no refresh
 * here.
 */
#include "progression/spin/UISpinItem.h"

#include "progression/spin/SpinSetting.h"
#include "progression/spin/UISpinController.h"

namespace gatehold {

const SpinItemConfig* UISpinItem::Config() const {
    const UISpinController* controller = spinController.Get();
    const SpinConfig* wheel = controller ? controller->Config() : nullptr;
    return wheel ? wheel->Find(spinItemId) : nullptr;
}

void UISpinItem::OnEnable() {
    if (UISpinController* controller = spinController.Get()) controller->AddSpinItem(*this);
}

}  // namespace gatehold
