#pragma once
// The board effects FXManager plays: a merge and a level-up.
#include "platform/JsonTypes.h"

namespace gatehold {

enum class GameVFX { MergeDone = 0, LevelUp = 1, COUNT = 2 };

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::GameVFX> {
    static constexpr bool kNamed = true;
    static constexpr std::pair<gatehold::GameVFX, const char*> kValues[] = {
        {gatehold::GameVFX::MergeDone, "MergeDone"}, {gatehold::GameVFX::LevelUp, "LevelUp"}};
};
}  // namespace gatehold::platform
