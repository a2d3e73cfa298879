#pragma once
// The registry of dialogs by name and the list of those showing. A dialog that is not registered
// yet is loaded from "UI/Dialogs/" + name + "Dialog" on first use. Showing a dialog brings it to
// the front and re-sorts the showing dialogs' canvases: sibling index + 1 (+ 1000 for alwaysTop).
#include <map>
#include <string>
#include <vector>

#include "framework/boot/SingletonMono.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UICamera.h"
#include "presentation/views/Dialog.h"

namespace gatehold {

class DialogManager : public SingletonMono<DialogManager> {
    GATEHOLD_TYPE(DialogManager)
public:
    static constexpr const char* dialogDir = "UI/Dialogs/";

    platform::Event<Dialog*> onDialogWillShow;
    platform::Event<Dialog*> onDialogShown;
    platform::Event<Dialog*> onDialogWillHide;
    platform::Event<Dialog*> onDialogHided;

    Dialog* Show(const std::string& dialogName) { return ShowWithParams(dialogName, {}); }
    // None, with the log "ShowDialog - {name} dialog does not exist!!", for an unknown name.
    Dialog* ShowWithParams(const std::string& dialogName, const ViewParams& params);
    Dialog* FindDialog(const std::string& dialogName) { return FindDialog<Dialog>(dialogName); }
    // Loads the dialog when needed without showing it; none for an unknown name (logged
    // "FindDialog - {name} dialog does not exist!!") or a dialog of another class.
    template <class T>
    T* FindDialog(const std::string& dialogName) {
        Dialog* dialog = Find(dialogName);
        if (!dialog) {
            platform::Log::Error("FindDialog - " + dialogName + " dialog does not exist!!");
            return nullptr;
        }
        return dynamic_cast<T*>(dialog);
    }
    // Hides, with animation, every showing dialog that is not showAlways.
    void HideAllDialogs();

    // The dialogs shown and not yet hidden, in the order of their first show.
    const std::vector<platform::Ref<Dialog>>& ShowingDialogs() const { return showingDialogs_; }
    const std::map<std::string, platform::Ref<Dialog>>& Dialogs() const { return dialogs_; }

    platform::UICamera* CameraUI();
    platform::Canvas* Canvas() const { return platform::Canvas::Master(); }

    // Kept by Dialog's show and hide steps.
    void AddShowing(Dialog& dialog);
    void RemoveShowing(Dialog& dialog);

protected:
    void Init() override;
    void Start() override;

private:
    Dialog* Find(const std::string& dialogName);
    void Register(Dialog& dialog);
    Dialog* Load(const std::string& dialogName);
    void SortShowing();

    std::map<std::string, platform::Ref<Dialog>> dialogs_;
    std::vector<platform::Ref<Dialog>> showingDialogs_;
    platform::Ref<platform::UICamera> camera_;
};

}  // namespace gatehold
