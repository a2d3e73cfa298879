#pragma once
// The ad-removal package's card, shown only while the player holds a record of the package and
// ads are not removed; once they are (any granted package removes them) it is hidden for good.
// It owns the popup "Active Remove Ads Package", which activates the package for the player: so
// the card appears when the tutorial matches are over.
//
// A widget made after ads were removed hides at once and registers nothing.
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "services/offers/UIIAPPackage.h"

namespace gatehold {

class IAPPackageAsset;

class UIRemoveAdsPackage : public platform::Component, public IObserver, public LayoutParts {
    GATEHOLD_TYPE(UIRemoveAdsPackage)
public:
    // The first card among the widget's children (inactive ones too), found on first use.
    UIIAPPackage* Card() const;

    // Hidden for good once ads are removed; otherwise shown while the package is held.
    void OnNotify(IObservable* data, const Scopes& scopes) override;

    void MissingParts(std::vector<std::string>& missing) const override;
    // The content check's word on the card's package: empty when the asset has it.
    std::string PackageProblem(const IAPPackageAsset& asset) const;

    // The trigger's action: activates the package of `packageId` for the player.
    static void ActivatePackage(int32_t packageId);

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    mutable platform::Ref<UIIAPPackage> card_;
    mutable bool cardLooked_ = false;
    BlockSubscription stats_;
    BlockSubscription store_;
};

}  // namespace gatehold
