#pragma once
// "Surrender": asks the player to confirm giving the match up. Confirming runs the given action
// (the in-match view passes GameManager::Surrender) and closes the dialog; the match orchestrator
// closes it when a match ends.
#include <functional>

#include "presentation/views/ConfirmationDialog.h"

namespace gatehold {

class SurrenderDialog : public ConfirmationDialog {
    GATEHOLD_TYPE(SurrenderDialog)
public:
    static constexpr const char* kName = "Surrender";

    // Opens the dialog with no texts of its own and no cancel action; none when it does not
    // exist or is of another class.
    static SurrenderDialog* Show(std::function<void()> onConfirm);
    // Hides it, with its animation, when it shows; nothing otherwise.
    static void DoHide();
};

}  // namespace gatehold
