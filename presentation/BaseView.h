#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace gatehold {

// The parameters of a show call, read back by position.
using ViewParams = std::vector<std::any>;

// Base of every view and dialog: a registry name, show and hide, and the hooks a screen fills in.
class BaseView : public platform::Component {
public:
    // The registry key (a stored value, not the object's name).
    std::string name;
    bool showAlways = false;
    std::function<void()> onClosed;

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("showAlways", showAlways);
    }

    virtual void OnWillShow(const ViewParams& params) = 0;
    virtual void OnWillHide() = 0;
    virtual void DoShow(const ViewParams& params);
    void Hide() { Hide(false); }
    virtual void Hide(bool instantHide);
    bool IsShowing() const;
};

}  // namespace gatehold
