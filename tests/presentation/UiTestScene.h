#pragma once
// The UI root the view and dialog tests run in, laid out as the boot scene lays it: a master
// canvas at the design size holding "Views" (the ViewManager) and "Dialogs" (the DialogManager),
// both filling the screen. Also a view and a dialog that record their hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/DialogManager.h"
#include "presentation/views/View.h"
#include "presentation/views/ViewManager.h"

namespace gatehold::test {

// Every hook it sees, in order, into a journal shared by the test.
class ProbeView : public View {
    GATEHOLD_TYPE(ProbeView)
public:
    std::vector<std::string>* journal = nullptr;
    std::vector<ViewParams> shows;
    int hides = 0;
    void OnWillShow(const ViewParams& params) override {
        shows.push_back(params);
        if (journal) journal->push_back(name + " show");
    }
    void OnWillHide() override {
        ++hides;
        if (journal) journal->push_back(name + " hide");
    }
};

class ProbeDialog : public Dialog {
    GATEHOLD_TYPE(ProbeDialog)
public:
    std::vector<std::string>* journal = nullptr;
    int willShows = 0;
    bool listedDuringWillShow = false;
    void OnWillShow(const ViewParams& params) override {
        Dialog::OnWillShow(params);
        ++willShows;
        for (auto& d : DialogManager::Ins()->ShowingDialogs()) listedDuringWillShow |= d == this;
        if (journal) journal->push_back(name + " will show");
    }
    void OnShown() override {
        if (journal) journal->push_back(name + " shown");
    }
};

class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        ui = platform::GameObject::Create("UI");
        ui->AddComponent<platform::Canvas>([](platform::Canvas& c) { c.master = true; });
        ui->AddComponent<platform::CanvasScaler>();
        viewsRoot = Stretched("Views", ui);
        dialogsRoot = Stretched("Dialogs", ui);
        views = viewsRoot->AddComponent<ViewManager>();
        dialogs = dialogsRoot->AddComponent<DialogManager>();
    }

    static platform::GameObject* Stretched(const std::string& name, platform::GameObject* parent) {
        auto* object = platform::GameObject::Create(name, parent);
        object->AddComponent<platform::RectTransform>()->Stretch();
        return object;
    }

    // "UI/Views/" + name + "View": a full-screen ProbeView filed under `registryName` (the
    // name itself by default), optionally with a show/hide element.
    void ViewPrefab(const std::string& name, bool animated = false, bool showAlways = false, std::string registryName = "") {
        if (registryName.empty()) registryName = name;
        platform::Resources::RegisterPrefab("UI/Views/" + name + "View", [=, this](platform::GameObject& root) {
            root.AddComponent<platform::RectTransform>()->Stretch();
            if (animated) root.AddComponent<platform::UIElement>();
            root.AddComponent<ProbeView>([&](ProbeView& v) {
                v.name = registryName;
                v.showAlways = showAlways;
                v.journal = &journal;
            });
        });
    }

    // "UI/Dialogs/" + name + "Dialog": a full-screen backdrop that catches taps, with a 400×400
    // panel ("Panel", the container) in the middle of the screen.
    void DialogPrefab(const std::string& name, bool alwaysTop = false, bool showAlways = false) {
        platform::Resources::RegisterPrefab("UI/Dialogs/" + name + "Dialog", [=, this](platform::GameObject& root) {
            root.AddComponent<platform::RectTransform>()->Stretch();
            root.AddComponent<platform::Canvas>();
            root.AddComponent<platform::Image>([](platform::Image& i) { i.sprite = "UI/Backdrop"; });
            root.AddComponent<platform::UIElement>();
            auto* panel = platform::GameObject::Create("Panel", &root);
            auto* rect = panel->AddComponent<platform::RectTransform>();
            rect->SetSizeDelta({400, 400});
            panel->AddComponent<platform::Image>([](platform::Image& i) { i.sprite = "UI/Panel"; });
            root.AddComponent<ProbeDialog>([&](ProbeDialog& d) {
                d.name = name;
                d.alwaysTop = alwaysTop;
                d.showAlways = showAlways;
                d.container = rect;
                d.journal = &journal;
            });
        });
    }

    template <class T = ProbeView>
    T* ViewNamed(const std::string& name) {
        return dynamic_cast<T*>(views->Registered(name));
    }
    std::vector<std::string> StackNames() const {
        std::vector<std::string> out;
        for (auto& v : views->ViewStack()) out.push_back(v ? v->name : "(gone)");
        return out;
    }
    std::vector<std::string> ShowingNames() const {
        std::vector<std::string> out;
        for (auto& d : dialogs->ShowingDialogs()) out.push_back(d ? d->name : "(gone)");
        return out;
    }
    static void Frames(int n) { platform::Engine::StepFrames(n, 1.0 / 60.0); }

    platform::GameObject* ui = nullptr;
    platform::GameObject* viewsRoot = nullptr;
    platform::GameObject* dialogsRoot = nullptr;
    ViewManager* views = nullptr;
    DialogManager* dialogs = nullptr;
    std::vector<std::string> journal;
};

}  // namespace gatehold::test
