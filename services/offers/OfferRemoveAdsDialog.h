#pragma once
// "OfferRemoveAds": the ad-removal offer the popup "Offer Remove Ads" opens. Its content, the
// ad-removal card, is laid out in the dialog. While it is enabled every completed package grant
// closes it, whichever card took the package; a grant that failed leaves it open.
#include "platform/engine/ObjectRef.h"
#include "presentation/views/Dialog.h"

namespace gatehold {

class OfferRemoveAdsDialog : public Dialog {
    GATEHOLD_TYPE(OfferRemoveAdsDialog)
public:
    static constexpr const char* kName = "OfferRemoveAds";

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
    }

    // Opens the offer; none when no dialog was shown.
    static Dialog* Show();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopListening();
    int granted_ = 0;
};

}  // namespace gatehold
