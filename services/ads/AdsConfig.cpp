#include "services/ads/AdsConfig.h"

namespace gatehold {

std::string AdTypeConfig::ToString() const { return placement + "|" + std::to_string(value); }

std::string AdsActiveConfig::ToString() const {
    return std::string(platform::EnumNames<AdsManager::AdsNetwork>::kValues[static_cast<size_t>(adsNetwork)].second) +
           "|" + std::to_string(value);
}

const AdsActiveConfig* ActiveConfig::FindAdsNetworkConfig(AdsManager::AdsNetwork network) const {
    for (const auto& row : adsActiveConfigs)
        if (row.adsNetwork == network) return &row;
    return nullptr;
}

const AdsNetworkConfig* AdsConfig::FindAdsNetworkConfig(AdsManager::AdsNetwork network) const {
    for (const auto& entry : adsNetworkConfigs)
        if (entry.adsNetwork == network) return &entry;
    return nullptr;
}

}  // namespace gatehold
