#include "presentation/views/BaseView.h"

#include "platform/engine/GameObject.h"
#include "presentation/views/DialogManager.h"

namespace gatehold {

bool HasParam(const ViewParams& params, size_t index) {
    if (index >= params.size()) return false;
    const std::any& p = params[index];
    return p.has_value() && p.type() != typeid(std::nullptr_t);
}

std::string ParamText(const ViewParams& params, size_t index) {
    if (!HasParam(params, index)) return "";
    if (const auto* s = std::any_cast<std::string>(&params[index])) return *s;
    if (const auto* c = std::any_cast<const char*>(&params[index])) return *c ? std::string(*c) : std::string();
    return "";
}

platform::UIElement* BaseView::Element() const {
    if (!element && !elementLooked_) {
        elementLooked_ = true;
        if (auto* own = GetComponent<platform::UIElement>()) element = own;
    }
    return element.Get();
}

platform::Canvas* BaseView::GetCanvas() {
    if (!canvas_ && !canvasLooked_) {
        canvasLooked_ = true;
        canvas_ = platform::Ref<platform::Canvas>(GetComponent<platform::Canvas>());
    }
    return canvas_.Get();
}

void BaseView::DoShow(const ViewParams& params) {
    // Active before the hook runs, so the hook may touch any of the view's nodes.
    gameObject().SetActive(true);
    OnWillShow(params);
    if (auto* e = Element()) e->Show(false);
}

void BaseView::Hide(bool instantHide) {
    OnWillHide();
    if (auto* e = Element())
        e->Hide(instantHide);
    else
        gameObject().SetActive(false);
    // A copy: the callback may set the next one.
    auto closed = onClosed;
    if (closed) closed();
}

void BaseView::HideForRegistration() {
    if (auto* e = Element())
        e->Hide(true);
    else
        gameObject().SetActive(false);
}

bool BaseView::IsShowing() const {
    if (!gameObject().ActiveSelf()) return false;
    auto* e = Element();
    return !e || e->IsShownOrShowing();
}

void BaseView::ShowDialog(const std::string& dialogName) {
    if (auto* dialogs = DialogManager::Ins()) dialogs->Show(dialogName);
}

}  // namespace gatehold
