#pragma once
// The nicknames an opponent is shown under when its recorded name is the player's own, so that
// nobody meets themselves by name.
#include <cstddef>
#include <string>
#include <string_view>

namespace gatehold {

namespace platform {
class Random;
}

class FakeName {
public:
    FakeName() = delete;

    static constexpr size_t kCount = 1138;

    // Entry `index` of the table, below kCount.
    static std::string_view At(size_t index);
    // One entry, every one equally likely, from the game's random source.
    static std::string RandomName();
    static std::string RandomName(platform::Random& random);
};

}  // namespace gatehold
