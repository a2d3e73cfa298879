#pragma once
// "SocialConnect": the sign-in step's status line and its sign-in methods (a row of buttons,
// hidden whenever the dialog is about to show).
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"

namespace gatehold {

class SocialConnectDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(SocialConnectDialog)
public:
    static constexpr const char* kName = "SocialConnect";

    platform::ObjectRef<platform::Button> gameCenterButton;
    platform::ObjectRef<platform::Button> googlePlayButton;
    platform::ObjectRef<platform::Button> anonymousButton;
    platform::ObjectRef<platform::GameObject> buttonNode;
    platform::ObjectRef<platform::Text> statusText;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("gameCenterButton", gameCenterButton);
        v("googlePlayButton", googlePlayButton);
        v("anonymousButton", anonymousButton);
        v("buttonNode", buttonNode);
        v("statusText", statusText);
    }

    // None when no dialog shows under the name, or the one that does is of another class.
    static SocialConnectDialog* Show();

    void SetStatus(const std::string& key);
    void SetStatusShown(bool shown);
    void SetButtonsShown(bool shown);
    bool ButtonsShown() const;

    void OnWillShow(const ViewParams& params) override;
    void MissingParts(std::vector<std::string>& missing) const override {
        Need(missing, "gameCenterButton", gameCenterButton);
        Need(missing, "googlePlayButton", googlePlayButton);
        Need(missing, "anonymousButton", anonymousButton);
        Need(missing, "buttonNode", buttonNode);
        Need(missing, "statusText", statusText);
    }
};

}  // namespace gatehold
