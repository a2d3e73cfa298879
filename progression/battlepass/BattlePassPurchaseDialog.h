#pragma once
// "BattlePassPurchase": the offer of the paid track, its package card laid out in the dialog.
// Taking it grants the package as every package card does; the battle-pass screen closes the
// dialog once the track is owned.
#include "presentation/views/Dialog.h"

namespace gatehold {

class BattlePassPurchaseDialog : public Dialog {
    GATEHOLD_TYPE(BattlePassPurchaseDialog)
public:
    static constexpr const char* kName = "BattlePassPurchase";
    // None when no dialog was shown.
    static BattlePassPurchaseDialog* Show();
};

}  // namespace gatehold
