/*
 * Reads the loosely typed parameters of a show call and carries out the show and hide steps that
 * views share. Showing activates the object, lets the view fill itself in and then starts the
 * element's animation. Hiding runs the hook, hides through the element or the object, and calls
 * onClosed last. The element and the canvas are each looked up on the view's own object at most
 * once and then kept.
 */
#include "presentation/views/BaseView.h"

#include "platform/Log.h"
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
    // A null const char* counts as present for HasParam, and building a std::string from it would
    // be undefined, so it reads as "".
    if (const auto* c = std::any_cast<const char*>(&params[index])) return *c ? std::string(*c) : std::string();
    return "";
}

namespace detail {
namespace {
template <class I>
bool Take(const std::any& param, ParamInteger& out) {
    // any_cast matches the exact type and never converts, so each integer kind has to be tried by
    // itself.
    const I* v = std::any_cast<I>(&param);
    if (!v) return false;
    if constexpr (std::is_unsigned_v<I>) {
        out.isUnsigned = true;
        out.unsignedValue = *v;
    } else {
        out.signedValue = *v;
    }
    return true;
}
}  // namespace

std::optional<ParamInteger> IntegerParam(const std::any& param) {
    ParamInteger n;
    // char is a type apart from signed char and unsigned char, hence its own try. bool is not
    // tried, so a bool entry yields none instead of 0 or 1.
    if (Take<signed char>(param, n) || Take<short>(param, n) || Take<int>(param, n) || Take<long>(param, n) ||
        Take<long long>(param, n) || Take<unsigned char>(param, n) || Take<unsigned short>(param, n) ||
        Take<unsigned>(param, n) || Take<unsigned long>(param, n) || Take<unsigned long long>(param, n) ||
        Take<char>(param, n))
        return n;
    return std::nullopt;
}

std::optional<double> FloatingParam(const std::any& param) {
    if (const auto* f = std::any_cast<float>(&param)) return *f;
    if (const auto* d = std::any_cast<double>(&param)) return *d;
    return std::nullopt;
}

void LogParamDoesNotFit(size_t index, const std::string& value, const std::string& kind) {
    platform::Log::Error("ShowWithParams: parameter " + std::to_string(index) + " is " + value + ", which does not fit " +
                         kind + "; the default is read instead");
}
}  // namespace detail

platform::UIElement* BaseView::Element() {
    // The flag is set even when nothing is found, so a view without an element does not search
    // again on each call. An element assigned later is still returned.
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
    // With an element the object is not deactivated here; hiding is left to the element. onClosed
    // below does not wait for an animated hide to finish.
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
    // Element() may store the result of its first lookup, hence the cast in a const method.
    auto* e = const_cast<BaseView*>(this)->Element();
    return !e || e->IsShownOrShowing();
}

void BaseView::ShowDialog(const std::string& dialogName) {
    if (auto* dialogs = DialogManager::Ins()) dialogs->Show(dialogName);
}

}  // namespace gatehold
