#pragma once
// The "no connection" dialog: silences music and game sounds while it shows and lets the player
// ask for a new check.
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "presentation/views/Dialog.h"

namespace gatehold {

class InternetCheckDialog : public Dialog {
    GATEHOLD_TYPE(InternetCheckDialog)
public:
    static constexpr const char* kName = "InternetCheck";
    // How long a retry waits before it checks, in game seconds.
    static constexpr float kRetryMinSeconds = 1.5f;
    static constexpr float kRetryMaxSeconds = 3;

    platform::ObjectRef<platform::Button> tryButton;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("tryButton", tryButton);
    }

    // None when the dialog does not exist or is of another class.
    static InternetCheckDialog* Show();
    void DoTryAgain();

    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;

protected:
    void OnCreated() override;

private:
    // Clickable without the grey look, or the other way round.
    void SetTryButtonWaiting(bool waiting);
    platform::Executer executer_;
};

}  // namespace gatehold
