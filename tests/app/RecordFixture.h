#pragma once
// A recorded match as a board of the shipped game writes it: two shipped heroes, slots 0 to 14.
#include <nlohmann/json.hpp>

namespace gatehold::test {

inline nlohmann::json SoundRecord() {
    using nlohmann::json;
    return {{"id", ""},
            {"PlayerName", "MossyNewt"},
            {"Trophy", 120},
            {"DeckPower", 10.0},
            {"MapSkin", 0},
            {"Version", 1},
            {"Deck", json::array({{{"Id", 101}, {"Class", 1}}, {{"Id", 102}, {"Class", 1}}})},
            {"LineUp", json::array({{{"Id", 101}, {"Class", 1}}, {{"Id", 102}, {"Class", 1}}})},
            {"Actions", json::array({{{"Time", 1.0}, {"Type", 0}, {"Hero", 101}, {"Slot", 3}},
                                     {{"Time", 2.0}, {"Type", 0}, {"Hero", 101}, {"Slot", 14}},
                                     {{"Time", 3.0}, {"Type", 4}, {"Hero", 101}, {"Slot", 3 + 256 * 14}}})}};
}

}  // namespace gatehold::test
