#pragma once
// How a bullet travels and hits; a bullet template names its kind.
#include <array>
#include <cstdint>
#include <utility>

#include "platform/JsonTypes.h"

namespace gatehold {

enum class BulletType : int32_t { Missle = 0, Beam = 1, Lazer = 2 };

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::BulletType> {
    static constexpr bool kNamed = true;
    static constexpr const char* kTypeName = "BulletType";
    static constexpr std::array<std::pair<gatehold::BulletType, const char*>, 3> kValues{
        {{gatehold::BulletType::Missle, "Missle"}, {gatehold::BulletType::Beam, "Beam"}, {gatehold::BulletType::Lazer, "Lazer"}}};
};
}  // namespace gatehold::platform
