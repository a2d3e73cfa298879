#pragma once
// A full-screen view, opened by name through the ViewManager.
#include "presentation/views/BaseView.h"

namespace gatehold {

class View : public BaseView {
    GATEHOLD_TYPE(View)
public:
    void OnWillShow(const ViewParams&) override {}
    void OnWillHide() override {}
    // Returns to the view below this one on the back-stack (for buttons of a layout).
    virtual void GoBack();
    void GoToView(const std::string& viewName);
};

}  // namespace gatehold
