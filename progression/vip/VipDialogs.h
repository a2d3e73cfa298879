#pragma once
// The VIP dialogs the reward receiver and the profile open.
#include "presentation/views/ConfirmationDialog.h"
#include "presentation/views/Dialog.h"

namespace gatehold {

class UIIAPPackage;

// "VIPconfirm": greets a new member; no confirm action.
class VIPconfirmDialog : public ConfirmationDialog {
    GATEHOLD_TYPE(VIPconfirmDialog)
public:
    static constexpr const char* kName = "VIPconfirm";
    static void Show();
};

// "VipMembership": the VIP package card. Taking the membership closes the offer.
class VipMembershipDialog : public Dialog {
    GATEHOLD_TYPE(VipMembershipDialog)
public:
    static constexpr const char* kName = "VipMembership";
    // None when no dialog was shown.
    static VipMembershipDialog* Show();

protected:
    void OnCreated() override;
};

}  // namespace gatehold
