/*
 * Keeps views in a name registry, a stack of the path taken, and a reference to the current view.
 * Shows by name end in the overload that takes a view, which updates stack and current view
 * together.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "framework/SingletonMono.h"
#include "platform/Log.h"
#include "presentation/View.h"

namespace gatehold {

// The registry of views by name, with a back-stack. A view not yet registered is loaded from
// "UI/Views/" + name + "View" on its first show.
class ViewManager : public SingletonMono<ViewManager> {
    GATEHOLD_TYPE(ViewManager)
public:
    static constexpr const char* viewDir = "UI/Views/";

    View* Show(const std::string& viewName) { return ShowWithParams(viewName, {}); }
    View* ShowWithParams(const std::string& viewName, const ViewParams& params);
    void ShowWithParams(View* view, const ViewParams& params);

    // Looks only among registered views and never loads one. A view of another type than T gives
    // null without a log entry.
    template <class T>
    T* FindView(const std::string& viewName) {
        auto it = views_.find(viewName);
        if (it == views_.end() || !it->second) {
            platform::Log::Error("FindView - " + viewName + " view does not exist!!");
            return nullptr;
        }
        return dynamic_cast<T*>(it->second.Get());
    }

    void GoBack();
    void HideCurrentView();
    void HideView(const std::string& viewName);
    void HideAll(bool instant);
    bool CurrentShow(const std::string& viewName) const;
    View* CurrentView() const { return currentView_.Get(); }
    const std::vector<platform::Ref<View>>& ViewStack() const { return viewStacks_; }

protected:
    void Start() override;

private:
    void Register(View& view);
    View* Load(const std::string& viewName);

    std::map<std::string, platform::Ref<View>> views_;
    // Oldest view first. GoBack shows the entry before the last, and showing a stacked view cuts
    // off what lies above it.
    std::vector<platform::Ref<View>> viewStacks_;
    platform::Ref<View> currentView_;
};

}  // namespace gatehold
