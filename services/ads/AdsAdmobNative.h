#pragma once
// An in-scene panel that renders the native ad the ads service's SDK loader holds into its own
// pictures and labels, and registers each of them with the ad. No scene holds one yet: it serves
// where a scene element is bound to LoadAndShowNativeAds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"

namespace gatehold::platform {
class NativeAd;
}  // namespace gatehold::platform

namespace gatehold {

class AdsAdmobNative : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(AdsAdmobNative)
public:
    static constexpr double kScaleInSeconds = 0.5;
    static constexpr double kRatingDelaySeconds = 0.5;
    static constexpr double kRatingFillSeconds = 0.5;
    static constexpr double kMaxRating = 5;

    bool hasShownAds = false;
    platform::ObjectRef<platform::Image> adChoices;
    platform::ObjectRef<platform::Image> adImage;
    platform::ObjectRef<platform::Image> adImageAlt;
    platform::ObjectRef<platform::Text> adHeadline;
    platform::ObjectRef<platform::Text> adBodyText;
    platform::ObjectRef<platform::Text> adAdvertiser;
    platform::ObjectRef<platform::Text> adCallToAction;
    platform::ObjectRef<platform::Image> adRatingOn;
    platform::ObjectRef<platform::Image> adRatingOff;
    // Settings the panel keeps and does not use.
    int32_t totalRetries = 5;
    int32_t currentRetries = 0;

    template <class V>
    void Visit(V& v) {
        v("adChoices", adChoices);
        v("adImage", adImage);
        v("adImageAlt", adImageAlt);
        v("adHeadline", adHeadline);
        v("adBodyText", adBodyText);
        v("adAdvertiser", adAdvertiser);
        v("adCallToAction", adCallToAction);
        v("adRatingOn", adRatingOn);
        v("adRatingOff", adRatingOff);
        v("totalRetries", totalRetries);
        v("currentRetries", currentRetries);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // Asks the ads service for its loaded ad and shows or hides the panel; `callback` hears
    // whether the service had one. Does nothing (and calls nothing) while an ad shows.
    void LoadAndShowNativeAds(std::function<void(bool)> callback = {});
    void ShowNativeAds(const std::shared_ptr<platform::NativeAd>& ad);
    void HideNativeAds();
    // Fills the elements from `ad` and registers them with it; false (the panel hidden) for an
    // ad that cannot be rendered.
    bool LoadDataFromAds(const std::shared_ptr<platform::NativeAd>& ad);
    const std::shared_ptr<platform::NativeAd>& HeldAd() const { return m_unifiedNativeAd; }

private:
    void DropAd();
    std::shared_ptr<platform::NativeAd> m_unifiedNativeAd;
};

}  // namespace gatehold
