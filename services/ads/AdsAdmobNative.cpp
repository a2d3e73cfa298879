/*
 * Renders one native ad into the panel's elements and owns that ad while it is held.
 * LoadAndShowNativeAds asks the ads manager, and the answer leads to ShowNativeAds or
 * HideNativeAds. ShowNativeAds first runs LoadDataFromAds and brings the panel up only when that
 * succeeds. DropAd destroys the held ad, both before another is taken and on hiding, and
 * hasShownAds blocks further requests until the panel is hidden.
 */
#include "services/ads/AdsAdmobNative.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/services/NativeAdNetwork.h"
#include "services/AdsManager.h"

namespace gatehold {

using platform::Log;

void AdsAdmobNative::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "adChoices", adChoices);
    Need(missing, "adImage", adImage);
    Need(missing, "adImageAlt", adImageAlt);
    Need(missing, "adHeadline", adHeadline);
    Need(missing, "adBodyText", adBodyText);
    Need(missing, "adAdvertiser", adAdvertiser);
    Need(missing, "adCallToAction", adCallToAction);
    Need(missing, "adRatingOn", adRatingOn);
    Need(missing, "adRatingOff", adRatingOff);
}

void AdsAdmobNative::LoadAndShowNativeAds(std::function<void(bool)> callback) {
    Log::Info("AdsAdmobNative: load and show");
    if (hasShownAds) return;
    AdsManager* ads = AdsManager::Ins();
    // With no ads manager the callback is not called either, so a caller must not wait for an
    // answer.
    if (!ads) return;
    // The answer may come after the panel is gone, so the lambda looks the panel up again through
    // this reference. If it is gone, the callback still hears the result.
    platform::Ref<AdsAdmobNative> self(this);
    ads->ShowNativeAds([self, callback](bool loaded, std::shared_ptr<platform::NativeAd> ad) {
        if (AdsAdmobNative* panel = self.Get()) {
            if (loaded)
                panel->ShowNativeAds(ad);
            else
                panel->HideNativeAds();
        }
        // Passes on the service's own answer: it stays true even when ShowNativeAds could not
        // render the ad and hid the panel.
        if (callback) callback(loaded);
    });
}

void AdsAdmobNative::ShowNativeAds(const std::shared_ptr<platform::NativeAd>& ad) {
    if (!LoadDataFromAds(ad)) {
        HideNativeAds();
        return;
    }
    gameObject().SetActive(true);
    hasShownAds = true;
    platform::Transform& t = transform();
    // Starts from nothing so that the tween grows the panel to full size over half a second.
    t.SetLocalScale({0, 0, 0});
    platform::Tweens::Scale(t, {1, 1, 1}, kScaleInSeconds)->SetTarget(this);
}

// Clearing hasShownAds is what lets LoadAndShowNativeAds ask again. Calling this with no ad held
// is fine, as DropAd checks for one.
void AdsAdmobNative::HideNativeAds() {
    DropAd();
    gameObject().SetActive(false);
    hasShownAds = false;
}

// Destroy ends the ad explicitly, because reset gives up only this panel's share of the pointer
// and others may still hold one.
void AdsAdmobNative::DropAd() {
    if (m_unifiedNativeAd) m_unifiedNativeAd->Destroy();
    m_unifiedNativeAd.reset();
}

namespace {
template <class T>
void Show(const platform::ObjectRef<T>& element, bool shown) {
    if (element) element->gameObject().SetActive(shown);
}

// A missing element is offered to the ad as null. A refusal is only logged, so the remaining
// elements are still filled.
void RegisterWith(platform::NativeAd& ad, const std::string& role, const platform::Component* element) {
    if (!ad.Register(role, element ? &element->gameObject() : nullptr))
        Log::Warning("AdsAdmobNative: the ad refused its " + role + " element");
}
}  // namespace

bool AdsAdmobNative::LoadDataFromAds(const std::shared_ptr<platform::NativeAd>& ad) {
    // Leaves the held ad and the elements untouched; ShowNativeAds does the hiding in this case.
    if (!ad) return false;
    try {
        DropAd();
        // Held before any check, so that HideNativeAds in the catch block also destroys an ad that
        // turns out to be unusable.
        m_unifiedNativeAd = ad;
        // Required even when the ad has an icon. It also guarantees that images.front() below has
        // an element to return.
        if (ad->images.empty()) throw std::runtime_error("the ad has no image");
        // The icon wins over the first image, and the element not used is switched off, so the two
        // pictures never show together.
        if (!ad->icon.empty()) {
            Show(adImage, true);
            if (adImage) adImage->sprite = ad->icon;
            RegisterWith(*ad, "icon", adImage.Get());
            Show(adImageAlt, false);
        } else {
            Show(adImageAlt, true);
            if (adImageAlt) adImageAlt->sprite = ad->images.front();
            RegisterWith(*ad, "image", adImageAlt.Get());
            Show(adImage, false);
        }
        // Rating and body text exclude each other: an ad with a rating above 0 shows the stars,
        // and its body is neither set nor registered.
        if (ad->starRating <= 0) {
            Show(adBodyText, true);
            if (adBodyText) adBodyText->SetText(ad->body);
            RegisterWith(*ad, "body", adBodyText.Get());
            Show(adRatingOn, false);
            Show(adRatingOff, false);
        } else {
            Show(adRatingOn, true);
            Show(adRatingOff, true);
            if (adRatingOn) {
                platform::Image* fill = adRatingOn.Get();
                fill->SetFillAmount(0);
                // The tween runs on after this method returns, so it checks each time that the
                // image still exists.
                platform::Ref<platform::Image> target(fill);
                // The share of five stars to fill: 4.5 gives 0.9, and a rating of 7 is capped at 5
                // and gives 1.
                const float to = static_cast<float>(std::min(ad->starRating, kMaxRating) / kMaxRating);
                // The half-second delay equals the panel's scale-in time, so the stars begin to
                // fill about when the panel reaches full size.
                platform::Tweens::Value(0, to, kRatingFillSeconds,
                                       [target](float value) {
                                           if (platform::Image* image = target.Get()) image->SetFillAmount(value);
                                       })
                    ->SetDelay(kRatingDelaySeconds)
                    ->SetTarget(fill);
            }
            Show(adBodyText, false);
        }
        if (!ad->advertiser.empty()) {
            Show(adAdvertiser, true);
            if (adAdvertiser) adAdvertiser->SetText(ad->advertiser);
            RegisterWith(*ad, "advertiser", adAdvertiser.Get());
        } else {
            Show(adAdvertiser, false);
        }
        if (adCallToAction) adCallToAction->SetText(ad->callToAction);
        RegisterWith(*ad, "callToAction", adCallToAction.Get());
        if (adChoices) adChoices->sprite = ad->adChoicesLogo;
        RegisterWith(*ad, "adChoices", adChoices.Get());
        if (adHeadline) adHeadline->SetText(ad->headline);
        RegisterWith(*ad, "headline", adHeadline.Get());
    } catch (const std::exception& e) {
        Log::Error(std::string("ERROR on load native ad ") + e.what());
        // Elements may be half filled at this point, so the whole panel is hidden and the ad
        // dropped.
        HideNativeAds();
        return false;
    }
    return true;
}

}  // namespace gatehold
