/*
 * Asks one question with two buttons and runs the callback that belongs to the button clicked. The
 * static openers go through the DialogManager, which loads and shows the dialog, and only then set
 * the callbacks, so code that runs during the show still sees those of the previous opening. Texts
 * travel as show parameters and are written in OnWillShow, except for a notice, whose texts are
 * written after the show.
 */
#include "presentation/views/ConfirmationDialog.h"

#include "presentation/views/DialogManager.h"

namespace gatehold {

ConfirmationDialog* ConfirmationDialog::Show(const std::string& dialogName, const std::string& title,
                                             const std::string& description, std::function<void()> onConfirm,
                                             std::function<void()> onCancel) {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    // The cast gives null both when no dialog came back and when the one shown is of another
    // class; the callbacks are set on neither.
    auto* dialog = dynamic_cast<ConfirmationDialog*>(manager->ShowWithParams(dialogName, {title, description}));
    if (!dialog) return nullptr;
    dialog->onConfirm = std::move(onConfirm);
    dialog->onCancel = std::move(onCancel);
    return dialog;
}

ConfirmationDialog* ConfirmationDialog::Show(const std::string& dialogName, std::function<void()> onConfirm) {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    // No texts: the layout's stay.
    auto* dialog = dynamic_cast<ConfirmationDialog*>(manager->ShowWithParams(dialogName, {std::any(), std::any()}));
    if (!dialog) return nullptr;
    dialog->onConfirm = std::move(onConfirm);
    dialog->onCancel = nullptr;
    return dialog;
}

ConfirmationDialog* ConfirmationDialog::Show(const std::string& title, const std::string& description) {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    auto* dialog = dynamic_cast<ConfirmationDialog*>(manager->ShowWithParams("Confirmation", {std::any(), std::any()}));
    if (!dialog) return nullptr;
    // A notice has nothing to confirm: callbacks left from an earlier question must not run.
    dialog->onConfirm = nullptr;
    dialog->onCancel = nullptr;
    if (dialog->titleText) dialog->titleText->text = title;
    if (dialog->descriptionText) dialog->descriptionText->text = description;
    return dialog;
}

void ConfirmationDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    // An empty entry keeps the label as it is, while an entry holding "" clears it.
    if (titleText && HasParam(params, 0)) titleText->text = ParamText(params, 0);
    if (descriptionText && HasParam(params, 1)) descriptionText->text = ParamText(params, 1);
}

void ConfirmationDialog::OnCreated() {
    Dialog::OnCreated();
    // The click handlers hold a Ref, not a bare pointer, so a click that comes after the dialog is
    // destroyed does nothing.
    platform::Ref<ConfirmationDialog> self(this);
    if (confirmButton) confirmButton->onClick.Add([self] {
        if (self) self->OnConfirm();
    });
    if (cancelButton) cancelButton->onClick.Add([self] {
        if (self) self->OnCancel();
    });
}

void ConfirmationDialog::OnConfirm() {
    // A copy, because the callback may open this dialog again and so replace onConfirm, which
    // would destroy the function while it runs.
    auto callback = onConfirm;
    if (callback) callback();
    Hide(true);
}

void ConfirmationDialog::OnCancel() {
    auto callback = onCancel;
    if (callback) callback();
    Hide(true);
}

}  // namespace gatehold
