#pragma once
// Base of every view and dialog: the registry name, the show and hide steps, and the hooks each
// concrete screen fills in. A view with a show/hide element (UIElement) is faded in and out by it;
// one without is shown and hidden by activating and deactivating its object.
#include <any>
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
// Entry `index` as a T, or `fallback` when it is missing or of another type.
template <class T>
T ParamOr(const ViewParams& params, size_t index, T fallback) {
    if (index >= params.size()) return fallback;
    if (const T* v = std::any_cast<T>(&params[index])) return *v;
    return fallback;
}

class BaseView : public platform::Component {
    GATEHOLD_TYPE(BaseView)
public:
    // The registry key (a stored value, not the object's name).
    std::string name;
    // Not hidden when another view is shown over it; HideAllDialogs leaves such a dialog open.
    bool showAlways = false;
    // The show/hide element; when not set, the one on the view's own object (looked up once, on
    // first use, which may be from a const query; hence mutable).
    mutable platform::ObjectRef<platform::UIElement> element;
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

    platform::UIElement* Element() const;
    platform::Canvas* GetCanvas();
    // Active and, with an element, not hidden or on its way out.
    bool IsShowing() const;
    // Hidden at once without the hide hooks: how the managers file a view or dialog.
    void HideForRegistration();

protected:
    void OnCreated() override {}

private:
    mutable bool elementLooked_ = false;
    bool canvasLooked_ = false;
    platform::Ref<platform::Canvas> canvas_;
};

}  // namespace gatehold
