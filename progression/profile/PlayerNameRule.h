#pragma once
// What a player may call themself, the same rule for the first name and every rename: 3 to 12
// UTF-16 units (an emoji outside the basic plane is two), well-formed UTF-8, and none of the
// characters the record check strips from other players' names (controls, line breaks, the
// marks that turn a text's direction) nor the two Unicode line separators: a name that would
// show differently to others, or break the line it stands on, is refused as it is typed.
#include <cstddef>
#include <string>

namespace gatehold {

class PlayerNameRule {
public:
    PlayerNameRule() = delete;

    static constexpr size_t kMinLength = 3;
    static constexpr size_t kMaxLength = 12;

    static bool Accepts(const std::string& name);
};

}  // namespace gatehold
