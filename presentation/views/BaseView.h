#pragma once
// Base of every view and dialog: the registry name, the show and hide steps, and the hooks each
// concrete screen fills in. A view with a show/hide element (UIElement) is faded in and out by it;
// one without is shown and hidden by activating and deactivating its object.
#include <any>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElement.h"

namespace gatehold {

// The parameters of a show call, read back by position. An empty entry (or one holding
// nullptr) is "none".
using ViewParams = std::vector<std::any>;

// Whether entry `index` of `params` is there and not none.
bool HasParam(const ViewParams& params, size_t index);
// Entry `index` as text: std::string or const char*; "" for anything else or none.
std::string ParamText(const ViewParams& params, size_t index);
namespace detail {
// An integer entry of any standard kind, widened; none for an entry of another type.
struct ParamInteger {
    bool isUnsigned = false;
    long long signedValue = 0;
    unsigned long long unsignedValue = 0;
};
std::optional<ParamInteger> IntegerParam(const std::any& param);
// An entry that holds a float or a double, as a double; none otherwise.
std::optional<double> FloatingParam(const std::any& param);
// Logs that entry `index` holds `value`, which does not fit `kind`, and that `fallback` is read.
void LogParamDoesNotFit(size_t index, const std::string& value, const std::string& kind);
template <class T>
std::string KindName() {
    if constexpr (std::is_floating_point_v<T>) return sizeof(T) == sizeof(float) ? "float" : "double";
    return std::string(std::is_signed_v<T> ? "a signed " : "an unsigned ") + std::to_string(sizeof(T) * 8) + "-bit integer";
}
}  // namespace detail

// Entry `index` as a T, or `fallback` when it is missing or of another type. An integer of
// another kind (an int where a 64-bit integer is read) is converted when its value fits T, and so
// is a float for a double and back; a value that does not fit is logged and reads as `fallback`.
template <class T>
T ParamOr(const ViewParams& params, size_t index, T fallback) {
    if (index >= params.size()) return fallback;
    const std::any& param = params[index];
    if (const T* v = std::any_cast<T>(&param)) return *v;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (auto n = detail::IntegerParam(param)) {
            if (n->isUnsigned ? std::in_range<T>(n->unsignedValue) : std::in_range<T>(n->signedValue))
                return n->isUnsigned ? static_cast<T>(n->unsignedValue) : static_cast<T>(n->signedValue);
            detail::LogParamDoesNotFit(
                index, n->isUnsigned ? std::to_string(n->unsignedValue) : std::to_string(n->signedValue), detail::KindName<T>());
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto d = detail::FloatingParam(param)) {
            if (!std::isfinite(*d) || std::fabs(*d) <= static_cast<double>(std::numeric_limits<T>::max()))
                return static_cast<T>(*d);
            detail::LogParamDoesNotFit(index, std::to_string(*d), detail::KindName<T>());
        }
    }
    return fallback;
}

class BaseView : public platform::Component {
    GATEHOLD_TYPE(BaseView)
public:
    // The registry key (a stored value, not the object's name).
    std::string name;
    // Not hidden when another view is shown over it; HideAllDialogs leaves such a dialog open.
    bool showAlways = false;
    // The show/hide element; when not set, the one on the view's own object (looked up once).
    platform::ObjectRef<platform::UIElement> element;
    // Runs at the end of every hide; stays set until replaced.
    std::function<void()> onClosed;

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("showAlways", showAlways);
        v("element", element);
    }

    virtual void OnWillShow(const ViewParams& params) = 0;
    virtual void OnWillHide() = 0;
    // Activates the object, runs OnWillShow, then starts the element's show animation.
    virtual void DoShow(const ViewParams& params);
    void Hide() { Hide(false); }
    // OnWillHide, then the element hides (at once or animated) or the object is deactivated at
    // once, then onClosed. Leaves the managers' lists alone.
    virtual void Hide(bool instantHide);
    // Opens a dialog with no parameters (for buttons of a layout).
    void ShowDialog(const std::string& dialogName);

    platform::UIElement* Element();
    platform::Canvas* GetCanvas();
    // Active and, with an element, not hidden or on its way out.
    bool IsShowing() const;
    // Hidden at once without the hide hooks: how the managers file a view or dialog.
    void HideForRegistration();

protected:
    void OnCreated() override {}

private:
    bool elementLooked_ = false;
    bool canvasLooked_ = false;
    platform::Ref<platform::Canvas> canvas_;
};

}  // namespace gatehold
