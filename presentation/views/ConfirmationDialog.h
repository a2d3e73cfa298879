#pragma once
// The generic confirm-or-cancel dialog ("Confirmation"), also the base of the dialogs that ask
// one question with the same two buttons. Confirm and cancel run their callback first, then
// close the dialog at once.
#include <functional>
#include <string>

#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/views/Dialog.h"

namespace gatehold {

class ConfirmationDialog : public Dialog {
    GATEHOLD_TYPE(ConfirmationDialog)
public:
    platform::ObjectRef<platform::Text> titleText;
    platform::ObjectRef<platform::Text> descriptionText;
    platform::ObjectRef<platform::Button> confirmButton;
    platform::ObjectRef<platform::Button> cancelButton;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("titleText", titleText);
        v("descriptionText", descriptionText);
        v("confirmButton", confirmButton);
        v("cancelButton", cancelButton);
    }

    // Opens `dialogName` with [title, description] and sets both callbacks (replacing those of
    // any earlier opening, also by none). None when no ConfirmationDialog came back.
    static ConfirmationDialog* Show(const std::string& dialogName, const std::string& title,
                                    const std::string& description, std::function<void()> onConfirm,
                                    std::function<void()> onCancel);
    // No texts (the layout's stay) and no cancel callback.
    static ConfirmationDialog* Show(const std::string& dialogName, std::function<void()> onConfirm);
    // Opens "Confirmation" without callbacks and writes the two texts directly.
    static ConfirmationDialog* Show(const std::string& title, const std::string& description);

    void OnWillShow(const ViewParams& params) override;
    void OnConfirm();
    void OnCancel();

protected:
    void OnCreated() override;
};

}  // namespace gatehold
