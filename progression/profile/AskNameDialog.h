#pragma once
// "AskName": the name a new player gives themself, asked for on the main screen until there is
// one. The confirm buttons are on exactly while the typed name keeps the name rule
// (PlayerNameRule: 3 to 12 UTF-16 units, no hidden or line-breaking characters); the second one
// also starts the first match, against the coach. The dialog cannot be dismissed: a name is the
// way out.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "progression/profile/PlayerNameRule.h"

namespace gatehold {

class AskNameDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(AskNameDialog)
public:
    static constexpr const char* kName = "AskName";

    platform::ObjectRef<platform::InputField> inputField;
    platform::ObjectRef<platform::Button> confirmButton;
    platform::ObjectRef<platform::Button> playButton;
    // The text typed last.
    std::string playerName;

    AskNameDialog() { closeOnTouchOutside = false; }

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("inputField", inputField);
        v("confirmButton", confirmButton);
        v("playButton", playButton);
    }

    // Opens the dialog; none when no dialog was shown.
    static AskNameDialog* Show();
    // Whether `name` can be taken (PlayerNameRule).
    static bool IsValidName(const std::string& name) { return PlayerNameRule::Accepts(name); }

    void MissingParts(std::vector<std::string>& missing) const override;

    // Stores the text and turns the confirm buttons on or off by it.
    void OnInputValueChanged(const std::string& value);
    // Takes the name (the stats block and the cloud document) and closes at once. Nothing while
    // the dialog is not shown or the name cannot be taken.
    void OnConfirm();
    // The same, then the first match against the coach, and the starting balances reported.
    void OnConfirmAndPlay();

    void OnWillShow(const ViewParams& params) override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    // True when the name was taken.
    bool TakeName();
    void SetConfirmable(bool on);

    int inputListener_ = 0;
    platform::Ref<platform::InputField> listened_;
};

}  // namespace gatehold
