/*
 * Switches between views by hiding the current one, adjusting the back-stack and showing the next.
 * A name is looked up in the registry first and loaded from its prefab only when no live view is
 * found. The navigation calls of View end here too, and do nothing when there is no manager.
 */
#include "presentation/ViewManager.h"

#include <algorithm>

#include "platform/Trace.h"
#include "platform/engine/Resources.h"

namespace gatehold {

void View::GoBack() {
    if (auto* vm = ViewManager::Ins()) vm->GoBack();
}

void View::GoToView(const std::string& viewName) {
    if (auto* vm = ViewManager::Ins()) vm->Show(viewName);
}

void ViewManager::Start() {
    for (View* v : gameObject().GetComponentsInChildren<View>(false)) {
        // A view loaded by a show before this first frame stays as it is.
        if (auto it = views_.find(v->name); it != views_.end() && it->second == v) continue;
        Register(*v);
    }
}

// Registering switches the object off, so a view stays hidden until it is shown; a second view of
// the same name replaces the first.
void ViewManager::Register(View& view) {
    view.gameObject().SetActive(false);
    views_[view.name] = platform::Ref<View>(&view);
}

View* ViewManager::Load(const std::string& viewName) {
    auto* object = platform::Resources::Instantiate(std::string(viewDir) + viewName + "View", &gameObject());
    if (!object) return nullptr;
    if (auto* view = object->GetComponent<View>()) Register(*view);
    // Looks up the requested name, not the loaded object, so the prefab's view must carry exactly
    // that name for the load to succeed.
    auto it = views_.find(viewName);
    return it == views_.end() ? nullptr : it->second.Get();
}

View* ViewManager::ShowWithParams(const std::string& viewName, const ViewParams& params) {
    View* view = nullptr;
    if (auto it = views_.find(viewName); it != views_.end() && it->second) view = it->second.Get();
    if (!view && platform::Resources::HasPrefab(std::string(viewDir) + viewName + "View")) view = Load(viewName);
    if (!view) {
        platform::Log::Error("ShowView - " + viewName + " view does not exist!!");
        return nullptr;
    }
    ShowWithParams(view, params);
    return view;
}

void ViewManager::ShowWithParams(View* view, const ViewParams& params) {
    // Showing the current view again does nothing, so new params do not reach it.
    if (!view || currentView_ == view) return;
    if (auto* current = currentView_.Get(); current && !current->showAlways) current->Hide();
    // A view already in the stack is returned to, not added twice: with A, B, C stacked, showing A
    // drops B and C and leaves A alone.
    auto it = std::find_if(viewStacks_.begin(), viewStacks_.end(), [&](auto& r) { return r == view; });
    if (it == viewStacks_.end())
        viewStacks_.emplace_back(view);
    else
        viewStacks_.erase(it + 1, viewStacks_.end());
    currentView_ = view;
    platform::Trace::Emit("view: \"" + view->name + "\" shown");
    view->DoShow(params);
}

void ViewManager::GoBack() {
    // Nothing to go back to without a view below the current one.
    if (!currentView_ || viewStacks_.size() < 2) return;
    currentView_->Hide();
    viewStacks_.pop_back();
    // The view below is shown with empty params, as those of its first show are not kept.
    currentView_ = viewStacks_.back();
    if (currentView_) currentView_->DoShow({});
}

void ViewManager::HideCurrentView() {
    if (!currentView_ || currentView_->showAlways) return;
    currentView_->Hide();
    // The stack keeps its entry, so showing the same view again resumes at its old place.
    currentView_ = nullptr;
}

void ViewManager::HideView(const std::string& viewName) {
    auto it = views_.find(viewName);
    if (it == views_.end() || !it->second) {
        platform::Log::Error("HideView - " + viewName + " view does not exist!!");
        return;
    }
    it->second->Hide();
}

void ViewManager::HideAll(bool instant) {
    // Works on a copy, so that a change to the stack during Hide cannot invalidate the loop.
    auto stack = viewStacks_;
    for (auto& v : stack)
        if (v) v->Hide(instant);
}

bool ViewManager::CurrentShow(const std::string& viewName) const {
    auto it = views_.find(viewName);
    // Without the check for an empty entry, a lost view would equal an empty current view.
    return it != views_.end() && it->second && currentView_ == it->second;
}

}  // namespace gatehold
