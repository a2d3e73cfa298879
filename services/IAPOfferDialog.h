#pragma once
// The package offer the game opens when the player is short of diamonds. The offer screen (its
// package card and the choice of the package) is not built yet: opening it only logs the
// shortfall and shows nothing, so a caller keeps its own screen open.
namespace gatehold {

class Dialog;

class IAPOfferDialog {
public:
    IAPOfferDialog() = delete;
    static constexpr const char* kName = "IAPOffer";

    // The offer for `currencyNeed` missing diamonds; none while there is no offer to show.
    static Dialog* Show(double currencyNeed);
};

}  // namespace gatehold
