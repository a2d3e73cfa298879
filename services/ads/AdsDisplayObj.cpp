/*
 * Builds ad slots and keeps them in a map sorted by weight key. Add first updates the extra weight
 * of the slot's network, then computes the key, so the order of those steps decides where the slot
 * lands. The network object is shared, so its new weight also counts for slots added later, while
 * entries already in the map keep their old keys.
 */
#include "services/ads/AdsDisplayObj.h"

#include <cstdio>

namespace gatehold {

std::string AdsNetworkObj::ToString() const {
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", lastShown.Hour(), lastShown.Minute());
    return adsActiveConfig.ToString() + "|" + time + "|" + std::to_string(extraWeight);
}

AdsDisplayObj::AdsDisplayObj(std::shared_ptr<AdsNetworkObj> network, std::vector<AdTypeConfig> placements, int32_t index)
    : adsNetworkObj(std::move(network)), adsPlacementList(std::move(placements)), placementIdx(index) {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index >= 0 && static_cast<size_t>(index) < adsPlacementList.size()) adsPlacement = adsPlacementList[static_cast<size_t>(index)];
}

// A missing network or placement counts as 0. A row value of 1, an extra weight of 150 and a
// placement value of 200 give 351.
int32_t AdsDisplayObj::WeightKey() const {
    return (adsNetworkObj ? adsNetworkObj->Value() + adsNetworkObj->extraWeight : 0) + (adsPlacement ? adsPlacement->value : 0);
}

std::string AdsDisplayObj::ToString() const {
    return (adsNetworkObj ? adsNetworkObj->ToString() : std::string("none")) + "|" +
           (adsPlacement ? adsPlacement->ToString() : std::string("none")) + "|" + std::to_string(placementIdx) + "|" +
           (IsLoaded() ? "True" : "False");
}

bool AdsDisplayList::Add(const std::shared_ptr<AdsDisplayObj>& obj, const platform::DateTime& nowUtc, std::string& note) {
    if (!obj || !obj->adsNetworkObj) {
        note = "no display object";
        return false;
    }
    AdsNetworkObj& network = *obj->adsNetworkObj;
    // Each Add within 15 minutes of the last show raises the weight again: 0, 150, 300. The first
    // Add after that window sets it back to 0. The change stays even if the key below turns out to
    // be taken.
    if (network.lastShown >= nowUtc.AddMinutes(-kRotatorMinutes))
        network.extraWeight += kExtraWeightPerShown;
    else if (network.extraWeight > 0)
        network.extraWeight = 0;
    const int32_t key = obj->WeightKey();
    // emplace never replaces an entry, so the slot that came first keeps the key.
    if (!entries_.emplace(key, obj).second) {
        note = "weight key " + std::to_string(key) + " is taken by " + entries_.at(key)->ToString();
        return false;
    }
    note = "added under weight key " + std::to_string(key);
    return true;
}

// Searches by object, not by key, because WeightKey may have changed since the slot was added.
bool AdsDisplayList::Remove(const std::shared_ptr<AdsDisplayObj>& obj) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second == obj) {
            entries_.erase(it);
            return true;
        }
    return false;
}

}  // namespace gatehold
