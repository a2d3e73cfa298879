#pragma once
// What tests of the ads' users share: the shipped services settings in a test's own config
// folder, so that the ads service can start its networks there.
#include <filesystem>

#include "services/config/ThirdPartyConfig.h"

namespace gatehold::test {

inline void UseShippedAdsSettings(const std::filesystem::path& configRoot) {
    std::filesystem::create_directories(configRoot / "GameAssets");
    std::filesystem::copy_file(std::filesystem::path(GATEHOLD_CONFIG_DIR) / "GameAssets/ThirdPartyConfig.json",
                               configRoot / "GameAssets/ThirdPartyConfig.json", std::filesystem::copy_options::overwrite_existing);
    ThirdPartyConfig::Reload();
}

}  // namespace gatehold::test
