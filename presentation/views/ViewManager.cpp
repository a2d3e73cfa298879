/*
 * Keeps views by name and moves between them along a back-stack. Start registers the views already
 * below the manager, and a show by name loads a missing one. ShowWithParams(View*) then hides the
 * current view, adjusts the stack and shows the new one; GoBack undoes one such step. The
 * registry, the stack and currentView_ hold refs that can turn null when a view is destroyed.
 */
#include "presentation/views/ViewManager.h"

#include <algorithm>

#include "platform/Trace.h"
#include "presentation/views/ScreenLayout.h"

namespace gatehold {

void ViewManager::Init() { EnsureScreenCanvas(gameObject()); }

void ViewManager::Start() {
    executer_.Bind(&gameObject());
    for (platform::GameObject* child : gameObject().Children()) {
        for (View* v : child->GetComponentsInChildren<View>(false)) {
            // A view loaded by a show before this first frame stays as it is.
            if (auto it = views_.find(v->name); it != views_.end() && it->second == v) continue;
            Register(*v);
        }
    }
}

void ViewManager::Register(View& view) {
    view.HideForRegistration();
    // A later view of the same name takes over the entry.
    views_[view.name] = platform::Ref<View>(&view);
}

View* ViewManager::Registered(const std::string& viewName) const {
    auto it = views_.find(viewName);
    return it == views_.end() ? nullptr : it->second.Get();
}

View* ViewManager::Load(const std::string& viewName) {
    const std::string path = std::string(viewDir) + viewName + "View";
    platform::GameObject* object = LoadFillingLayout(path, gameObject());
    if (!object) return nullptr;
    if (auto* view = object->GetComponent<View>()) Register(*view);
    // Register files the view under its own name field, so a layout whose name differs from the
    // one asked for yields none here.
    return Registered(viewName);
}

View* ViewManager::ShowWithParams(const std::string& viewName, const ViewParams& params) {
    View* view = Registered(viewName);
    if (!view) view = Load(viewName);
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
    // A view already on the stack is returned to, and all above it is dropped: with Home, Shop,
    // Item stacked, showing Home leaves Home alone, while showing a new view adds a fourth entry.
    auto it = std::find_if(viewStacks_.begin(), viewStacks_.end(), [&](auto& r) { return r == view; });
    if (it == viewStacks_.end())
        viewStacks_.emplace_back(view);
    else
        viewStacks_.erase(it + 1, viewStacks_.end());
    // Set before DoShow, so code that runs during the show already finds this view current.
    currentView_ = view;
    platform::Trace::Emit("view: \"" + view->name + "\" shown");
    view->DoShow(params);
}

void ViewManager::GoBack() {
    // Dead entries go first, so the size and back() below speak of live views: of three with the
    // middle one destroyed, back leads from the third to the first.
    std::erase_if(viewStacks_, [](const platform::Ref<View>& v) { return !v; });
    // The top must be the current view, or the pop below would drop the wrong one; after
    // HideCurrentView there is none, though the stack is still filled.
    if (!currentView_ || viewStacks_.size() < 2 || viewStacks_.back() != currentView_) {
        platform::Log::Warning("GoBack - there is no view to go back to");
        return;
    }
    // Going back hides the view even when showAlways is set, unlike a forward show.
    currentView_->Hide();
    viewStacks_.pop_back();
    currentView_ = viewStacks_.back();
    platform::Trace::Emit("view: \"" + currentView_->name + "\" shown (back)");
    // The params of the earlier show are not kept, so the view gets empty ones.
    currentView_->DoShow({});
}

void ViewManager::HideCurrentView() {
    if (!currentView_ || currentView_->showAlways) return;
    currentView_->Hide();
    currentView_ = nullptr;
}

void ViewManager::HideView(const std::string& viewName) {
    View* view = Registered(viewName);
    if (!view) {
        platform::Log::Error("HideView - " + viewName + " view does not exist!!");
        return;
    }
    view->Hide();
}

void ViewManager::HideAll(bool instant) {
    // A copy is walked, so a change to viewStacks_ during a Hide cannot upset the loop.
    auto stack = viewStacks_;
    for (auto& v : stack)
        if (v) v->Hide(instant);
}

bool ViewManager::CurrentShow(const std::string& viewName) const {
    View* view = Registered(viewName);
    return view && currentView_ == view;
}

void ViewManager::Active() {
    if (auto* current = currentView_.Get()) current->DoShow({});
    if (background) background->Show(true);
}

void ViewManager::Deactive() {
    // currentView_ is kept, so Active can show the same view again.
    if (auto* current = currentView_.Get()) current->Hide();
    if (background) background->Hide(false);
}

platform::UICamera* ViewManager::CameraUI() {
    // Looked up again on each call until a master canvas exists.
    if (!camera_) {
        if (auto* master = platform::Canvas::Master()) camera_ = platform::Ref<platform::UICamera>(&master->Camera());
    }
    return camera_.Get();
}

}  // namespace gatehold
