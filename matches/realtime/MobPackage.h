#pragma once
// A mob as it would travel to the other player. Its type code is claimed with the service so the
// code means the same on every client, but no mob is ever sent and no payload is defined for it:
// writing one is refused, and so is every payload received under its code.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gatehold {

struct MobPackage {
    static constexpr uint8_t kTypeCode = 77;

    int32_t level = 0;
    int16_t mine = 0;

    bool IsMine() const { return mine == 1; }

    // Always none, with the reason.
    static std::optional<std::vector<uint8_t>> Serialize(const MobPackage& package, std::string& error);
    static std::optional<MobPackage> Deserialize(const uint8_t* bytes, size_t length, std::string& error);
};

}  // namespace gatehold
