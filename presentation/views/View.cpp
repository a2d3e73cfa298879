/*
 * Forwards a view's navigation requests to the ViewManager, doing nothing when there is no
 * manager.
 */
#include "presentation/views/View.h"

#include "presentation/views/ViewManager.h"

namespace gatehold {

void View::GoBack() {
    if (auto* views = ViewManager::Ins()) views->GoBack();
}

void View::GoToView(const std::string& viewName) {
    if (auto* views = ViewManager::Ins()) views->Show(viewName);
}

}  // namespace gatehold
