#pragma once
// "ValuePackage": the value pack a new rank has just activated, on the dialog's own card or, for
// a package with a card template of its own, on an instance of that template in the card's place
// (made for the showing and destroyed at the next). Taking the pack closes the dialog.
//
// The pack shown is the one of the latest rank change in this run; without one (the popup
// reached the dialog some other way) it is the newest value-pack record the player holds, and
// with none the dialog does not open.
#include <string>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "services/offers/UIIAPPackage.h"

namespace gatehold {

class InStorePackage;

class ValuePackageDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(ValuePackageDialog)
public:
    static constexpr const char* kName = "ValuePackage";

    platform::ObjectRef<UIIAPPackage> defaultCard;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("defaultCard", defaultCard);
    }

    // None, opening nothing, when there is no value pack to show.
    static ValuePackageDialog* Show();
    // The record the dialog shows: the latest rank change's, else the newest record of a
    // package the rank table names; none when there is neither.
    static InStorePackage* PackageToShow();

    // The instance of the package's own template in this showing; none when the default card
    // shows the package.
    UIIAPPackage* CustomCard() const { return customCard_.Get(); }
    // The card showing the package now.
    UIIAPPackage* ShownCard() const;

    void OnWillShow(const ViewParams& params) override;
    void MissingParts(std::vector<std::string>& missing) const override { Need(missing, "defaultCard", defaultCard); }

protected:
    void OnCreated() override;

private:
    void OnTaken();

    platform::Ref<UIIAPPackage> customCard_;
};

}  // namespace gatehold
