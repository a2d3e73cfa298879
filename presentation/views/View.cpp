#include "presentation/View.h"

#include "presentation/ViewManager.h"

namespace gatehold {

void View::GoBack() {
    if (auto* views = ViewManager::Ins()) views->GoBack();
}

void View::GoToView(const std::string& viewName) {
    if (auto* views = ViewManager::Ins()) views->Show(viewName);
}

}  // namespace gatehold
