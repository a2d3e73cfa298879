/*
 * Looks up ads settings by network and lists what would keep IRONSRC or ADMOB from running. The
 * lookups return pointers into the config's own vectors, so a result is good only until that
 * vector changes. Gaps for one network checks its entry, then the entry's Android key and
 * placements, then its weight row; the overload without arguments joins both networks' lists.
 * Nothing here alters the settings.
 */
#include "services/ads/AdsConfig.h"

#include "framework/definitions/AssetCheck.h"

namespace gatehold {

std::string AdTypeConfig::ToString() const { return placement + "|" + std::to_string(value); }

std::string AdsActiveConfig::ToString() const {
    // The enum value serves directly as an index, so the name table must list the networks in
    // numeric order without holes.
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

namespace {

using Network = AdsManager::AdsNetwork;

// The index of the network's first entry, or the list's size.
size_t EntryIndex(const std::vector<AdsNetworkConfig>& entries, Network network) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].adsNetwork == network) return i;
    return entries.size();
}

// Adds at most one gap per list and looks only at the first placement. An empty banner list is
// reported as "android.banners", a first banner without an id as "android.banners[0].placement".
void NeedPlacement(std::vector<AdsConfig::Gap>& gaps, Network network, const std::string& record,
                   const std::vector<AdTypeConfig>& placements, const char* list, const char* kind) {
    const std::string field = std::string("android.") + list;
    if (placements.empty())
        gaps.push_back({network, record, field, std::string("no ") + kind + " placement: the network cannot start"});
    else if (placements.front().placement.empty())
        gaps.push_back({network, record, field + "[0].placement", std::string("empty: the ") + kind + " placement has no id"});
}

}  // namespace

// Every network other than IRONSRC is handled as ADMOB, in the checks and in the texts, so pass
// only these two.
std::vector<AdsConfig::Gap> AdsConfig::Gaps(AdsManager::AdsNetwork network) const {
    std::vector<Gap> gaps;
    const char* name = network == Network::IRONSRC ? "IRONSRC" : "ADMOB";
    // The position is needed as well as the entry, because the record text names it.
    const size_t at = EntryIndex(adsNetworkConfigs, network);
    // Without an entry there is nothing to look into, so one gap stands for the key and all
    // placements. The weight row is still checked below.
    if (at == adsNetworkConfigs.size()) {
        gaps.push_back({network, "adsConfig.adsNetworkConfigs", "",
                        std::string("no ") + name + " entry: the " +
                            (network == Network::IRONSRC ? "interstitial-and-rewarded" : "native") + " network cannot start"});
    } else {
        const AdsNetworkConfig& entry = adsNetworkConfigs[at];
        const std::string record = "adsConfig." + AssetCheck::Record("adsNetworkConfigs", at, entry);
        // IRONSRC needs a key and three kinds of placement; for ADMOB only the native placements
        // are checked, not the key.
        if (network == Network::IRONSRC) {
            if (entry.android.sdkKey.empty())
                gaps.push_back({network, record, "android.sdkKey", "empty: the network needs its app key"});
            NeedPlacement(gaps, network, record, entry.android.interstitials, "interstitials", "interstitial");
            NeedPlacement(gaps, network, record, entry.android.rewards, "rewards", "reward");
            NeedPlacement(gaps, network, record, entry.android.banners, "banners", "banner");
        } else {
            NeedPlacement(gaps, network, record, entry.android.natives, "natives", "native");
        }
    }
    // One table stands for each network: the reward and banner weights are not looked at. A
    // default ActiveConfig has rows for both networks, so a gap means its rows were replaced.
    const ActiveConfig& weights = network == Network::IRONSRC ? interstitialActiveConfig : nativeActiveConfig;
    const char* table = network == Network::IRONSRC ? "interstitialActiveConfig" : "nativeActiveConfig";
    if (!weights.FindAdsNetworkConfig(network))
        gaps.push_back({network, std::string("adsConfig.") + table, "adsActiveConfigs",
                        std::string("no ") + name + " row: the network's ads have no weight"});
    return gaps;
}

// IRONSRC gaps come first. A default AdsConfig gives two gaps, one missing entry per network,
// since its weight rows are present.
std::vector<AdsConfig::Gap> AdsConfig::Gaps() const {
    std::vector<Gap> gaps = Gaps(Network::IRONSRC);
    for (Gap& gap : Gaps(Network::ADMOB)) gaps.push_back(std::move(gap));
    return gaps;
}

}  // namespace gatehold
