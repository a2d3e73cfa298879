#pragma once
// "IAPOffer": the package offer the game opens when a diamond-priced action finds the player
// short. It shows one package of its group on its card: the first, in asset order, whose first
// currency row grants more than the diamonds missing, else the one granting the most. Showing
// it activates that package for the player when they hold no record of it, so the shop's lists
// of the group show it from then on. Taking the package on the card closes the offer; a failed
// grant leaves it open.
#include <cstdint>
#include <optional>

#include "platform/engine/ObjectRef.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "services/IAPGroupId.h"
#include "services/offers/UIIAPPackage.h"

namespace gatehold {

class IAPPackage;
class IAPPackageAsset;

class IAPOfferDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(IAPOfferDialog)
public:
    static constexpr const char* kName = "IAPOffer";

    platform::ObjectRef<UIIAPPackage> uiPackage;
    // The group offered.
    IAPGroupId groupId = IAPGroupId(1);
    // The package chosen for the current showing; none when the group offers none.
    const IAPPackage* iapPackage = nullptr;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("uiPackage", uiPackage);
        v("groupId", groupId);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // Opens the offer for `currencyNeed` missing diamonds; none when no dialog was shown.
    static Dialog* Show(double currencyNeed);

    // The package the offer of `groupId` shows for `need` missing diamonds; none when the group
    // has no package with a currency row (or there is no such group).
    static const IAPPackage* Choose(const IAPPackageAsset& asset, int32_t groupId, double need);
    // What a package's first currency row grants; none without a currency row.
    static std::optional<int32_t> FirstCurrencyAmount(const IAPPackage& package);

    // The parameter is the diamonds missing.
    void OnWillShow(const ViewParams& params) override;

protected:
    void OnCreated() override;
};

}  // namespace gatehold
