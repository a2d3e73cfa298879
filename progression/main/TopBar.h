#pragma once
// The main screen's top bar: the player's coins and diamonds (currency widgets of the layout),
// a "+" beside each that opens the shop at the section selling it, and the profile button.
#include <string>

#include "platform/Event.h"
#include "platform/engine/Component.h"

namespace gatehold {

class TopBar : public platform::Component {
    GATEHOLD_TYPE(TopBar)
public:
    // The shop sections the "+" buttons open.
    static constexpr const char* kCashSection = "Cash Packages";
    static constexpr const char* kCoinSection = "Shop Coin";

    // Raised with the name of a shop section.
    platform::Event<const std::string&> onOpenShop;
    platform::Event<> onSelectProfile;

    // The diamond "+": the shop's diamond packages.
    void OnSelectGemPlus() { onOpenShop.Invoke(kCashSection); }
    // The coin "+": the shop's coins.
    void OnSelectGoldPlus() { onOpenShop.Invoke(kCoinSection); }
    // The layout's profile control opens the profile dialog beside this call; nothing in the
    // code listens.
    void OnSelectProfile() { onSelectProfile.Invoke(); }
};

}  // namespace gatehold
