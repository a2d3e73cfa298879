/*
 * Finds dialogs by name, loading them when needed, and keeps the showing ones in drawing order. A
 * show request goes from the registry, or a load that fills it, to the dialog's own DoShow, which
 * puts the dialog on the showing list; after that it is moved to the front and the canvases are
 * sorted. Both collections hold Refs, so entries whose dialog was destroyed are skipped or
 * replaced.
 */
#include "presentation/views/DialogManager.h"

#include <algorithm>

#include "platform/Trace.h"
#include "presentation/views/ScreenLayout.h"

namespace gatehold {

void DialogManager::Init() { EnsureScreenCanvas(gameObject()); }

void DialogManager::Start() {
    for (platform::GameObject* child : gameObject().Children()) {
        for (Dialog* d : child->GetComponentsInChildren<Dialog>(false)) {
            // A dialog loaded (and maybe shown) before this first frame stays as it is.
            if (auto it = dialogs_.find(d->name); it != dialogs_.end() && it->second == d) continue;
            Register(*d);
        }
    }
}

void DialogManager::Register(Dialog& dialog) {
    dialog.HideForRegistration();
    // A second dialog with the same name takes over the entry.
    dialogs_[dialog.name] = platform::Ref<Dialog>(&dialog);
}

Dialog* DialogManager::Load(const std::string& dialogName) {
    // "Confirmation" becomes "UI/Dialogs/ConfirmationDialog".
    const std::string path = std::string(dialogDir) + dialogName + "Dialog";
    platform::GameObject* object = LoadFillingLayout(path, gameObject());
    if (!object) return nullptr;
    if (auto* dialog = object->GetComponent<Dialog>()) Register(*dialog);
    // The lookup uses the requested name while Register files under the dialog's own, so the two
    // must be equal for a loaded dialog to be found.
    auto it = dialogs_.find(dialogName);
    return it == dialogs_.end() ? nullptr : it->second.Get();
}

Dialog* DialogManager::Find(const std::string& dialogName) {
    // An entry whose dialog has been destroyed counts as absent, and the dialog is loaded again.
    if (auto it = dialogs_.find(dialogName); it != dialogs_.end() && it->second) return it->second.Get();
    return Load(dialogName);
}

Dialog* DialogManager::ShowWithParams(const std::string& dialogName, const ViewParams& params) {
    Dialog* dialog = Find(dialogName);
    if (!dialog) {
        platform::Log::Error("ShowDialog - " + dialogName + " dialog does not exist!!");
        return nullptr;
    }
    platform::Trace::Emit("dialog: \"" + dialogName + "\" shown");
    platform::Ref<Dialog> alive(dialog);
    dialog->DoShow(params);
    // A show hook may have destroyed its own dialog.
    if (!alive) return nullptr;
    // Must come before the sort, which derives each order from the sibling index.
    dialog->gameObject().SetAsLastSibling();
    SortShowing();
    return dialog;
}

void DialogManager::SortShowing() {
    for (auto& d : showingDialogs_) {
        if (!d) continue;
        platform::Canvas* canvas = d->GetCanvas();
        if (!canvas) continue;
        // A nested canvas keeps the order it is given only when it overrides its parent's.
        canvas->overrideSorting = true;
        // At sibling index 4 an ordinary dialog gets order 5, while an alwaysTop one at index 2
        // gets 1002 and stays above it.
        canvas->sortingOrder = d->gameObject().SiblingIndex() + (d->alwaysTop ? 1000 : 1);
    }
}

void DialogManager::HideAllDialogs() {
    // Hiding takes a dialog off the list: walk a copy, so no dialog is skipped.
    auto showing = showingDialogs_;
    for (auto& d : showing)
        if (d && !d->showAlways) d->Hide();
}

void DialogManager::AddShowing(Dialog& dialog) {
    // Showing a listed dialog again keeps its place and adds no second entry.
    for (auto& d : showingDialogs_)
        if (d == &dialog) return;
    showingDialogs_.emplace_back(&dialog);
}

void DialogManager::RemoveShowing(Dialog& dialog) {
    // Entries of destroyed dialogs are swept out on the same pass.
    std::erase_if(showingDialogs_, [&](const platform::Ref<Dialog>& d) { return !d || d == &dialog; });
}

platform::UICamera* DialogManager::CameraUI() {
    if (!camera_) {
        if (auto* master = platform::Canvas::Master()) camera_ = platform::Ref<platform::UICamera>(&master->Camera());
    }
    return camera_.Get();
}

}  // namespace gatehold
