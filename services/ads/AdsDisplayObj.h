#pragma once
// One ad slot of one network (its weight row, its placements, whether an ad is loaded and how to
// show it) and the per-kind display lists that order the slots by weight key.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/services/NativeAdNetwork.h"
#include "services/ads/AdsConfig.h"

namespace gatehold {

class AdsNetworkObj {
public:
    AdsNetworkObj() = default;
    explicit AdsNetworkObj(AdsActiveConfig row) : adsActiveConfig(row) {}

    AdsActiveConfig adsActiveConfig;
    platform::DateTime lastShown = platform::DateTime::MinValue();
    int32_t extraWeight = 0;

    int32_t Value() const { return adsActiveConfig.value; }
    // The weight row's text, "|", the short time of `lastShown`, "|", the extra weight.
    std::string ToString() const;
};

class AdsDisplayObj {
public:
    std::shared_ptr<AdsNetworkObj> adsNetworkObj;
    // None when the list is shorter than the index.
    std::optional<AdTypeConfig> adsPlacement;
    std::vector<AdTypeConfig> adsPlacementList;
    bool isLoaded = false;
    int32_t placementIdx = 0;
    int32_t noShownCount = 0;
    int32_t reloadCount = 0;
    std::function<bool()> OnCheckLoaded;
    std::function<void()> ShowAds;
    std::function<void()> HideAds;
    std::function<void()> OnLoaded;
    // The native slot's answer to the panel that asked.
    std::function<void(bool, std::shared_ptr<platform::NativeAd>)> ShowAdsCallback;

    AdsDisplayObj(std::shared_ptr<AdsNetworkObj> network, std::vector<AdTypeConfig> placements, int32_t index = 0);
    bool IsLoaded() const { return isLoaded && (!OnCheckLoaded || OnCheckLoaded()); }
    // The placement id, empty without one.
    std::string Placement() const { return adsPlacement ? adsPlacement->placement : std::string(); }
    // Network row value + extra weight + placement value.
    int32_t WeightKey() const;
    std::string ToString() const;
};

// A kind's display objects by ascending weight key, at most one per key.
class AdsDisplayList {
public:
    static constexpr int32_t kRotatorMinutes = 15;
    static constexpr int32_t kExtraWeightPerShown = 150;

    // Refreshes the network's extra weight from its last show, then adds the object under its
    // key unless that key is taken; false (with the reason in `note`) when it was not added.
    bool Add(const std::shared_ptr<AdsDisplayObj>& obj, const platform::DateTime& nowUtc, std::string& note);
    bool Remove(const std::shared_ptr<AdsDisplayObj>& obj);
    const std::map<int32_t, std::shared_ptr<AdsDisplayObj>>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

private:
    std::map<int32_t, std::shared_ptr<AdsDisplayObj>> entries_;
};

}  // namespace gatehold
