/*
 * Gives views empty show and hide hooks to override, and navigation calls that ViewManager carries
 * out.
 */
#pragma once
#include "presentation/BaseView.h"

namespace gatehold {

// A full-screen view.
class View : public BaseView {
    GATEHOLD_TYPE(View)
public:
    void OnWillShow(const ViewParams&) override {}
    void OnWillHide() override {}
    virtual void GoBack();
    void GoToView(const std::string& viewName);
};

}  // namespace gatehold
