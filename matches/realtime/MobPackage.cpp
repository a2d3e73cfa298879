/*
 * Refuses mob payloads in both directions: writing and reading each set the reason and return
 * none, without looking at the package or the bytes.
 */
#include "matches/realtime/MobPackage.h"

namespace gatehold {

std::optional<std::vector<uint8_t>> MobPackage::Serialize(const MobPackage& /*package*/, std::string& error) {
    error = "no mob payload is defined: mobs are not sent";
    return std::nullopt;
}

std::optional<MobPackage> MobPackage::Deserialize(const uint8_t* /*bytes*/, size_t length, std::string& error) {
    error = "no mob payload is defined, " + std::to_string(length) + " bytes refused";
    return std::nullopt;
}

}  // namespace gatehold
