#pragma once
// The registry of views by name, with the back-stack that leads to the current view. A view
// that is not registered yet is loaded from "UI/Views/" + name + "View" on its first show by
// name, cloned as the manager's last child, filling its rectangle.
#include <map>
#include <string>
#include <vector>

#include "framework/boot/SingletonMono.h"
#include "platform/Log.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIElement.h"
#include "presentation/views/View.h"

namespace gatehold {

class ViewManager : public SingletonMono<ViewManager> {
    GATEHOLD_TYPE(ViewManager)
public:
    static constexpr const char* viewDir = "UI/Views/";

    // Shown behind the views by Active, hidden by Deactive.
    platform::ObjectRef<platform::UIElement> background;

    template <class V>
    void Visit(V& v) {
        v("background", background);
    }

    View* Show(const std::string& viewName) { return ShowWithParams(viewName, {}); }
    // Finds (or loads) the view and shows it by the back-stack rules; none, with the log
    // "ShowView - {name} view does not exist!!", when there is no such view.
    View* ShowWithParams(const std::string& viewName, const ViewParams& params);
    void ShowWithParams(View* view, const ViewParams& params);

    // Among the registered views only (never loads).
    template <class T>
    T* FindView(const std::string& viewName) {
        View* view = Registered(viewName);
        if (!view) {
            platform::Log::Error("FindView - " + viewName + " view does not exist!!");
            return nullptr;
        }
        return dynamic_cast<T*>(view);
    }

    // Hides the current view and shows the one below it. With nothing below it (or no current
    // view) it does nothing but warn: there is no screen to return to.
    void GoBack();
    void HideCurrentView();
    void HideView(const std::string& viewName);
    void HideAll(bool instant);
    bool CurrentShow(const std::string& viewName) const;
    void Active();
    void Deactive();

    View* CurrentView() const { return currentView_.Get(); }
    const std::vector<platform::Ref<View>>& ViewStack() const { return viewStacks_; }
    const std::map<std::string, platform::Ref<View>>& Views() const { return views_; }
    View* Registered(const std::string& viewName) const;

    platform::UICamera* CameraUI();
    platform::Canvas* Canvas() const { return platform::Canvas::Master(); }

protected:
    void Init() override;
    void Start() override;

private:
    void Register(View& view);
    View* Load(const std::string& viewName);

    std::map<std::string, platform::Ref<View>> views_;
    std::vector<platform::Ref<View>> viewStacks_;
    platform::Ref<View> currentView_;
    platform::Ref<platform::UICamera> camera_;
    platform::Executer executer_;
};

}  // namespace gatehold
