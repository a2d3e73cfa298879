#pragma once
// The base of the cheat buttons: a cheat control shows only while GlobalConfig::cheatEnabled is
// set, decided once, when it is created. Also the reading of the numbers a cheat field holds.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace gatehold {

class CheatBtn : public platform::Component {
    GATEHOLD_TYPE(CheatBtn)
public:
    // Whether the settings switch the cheats on (false without settings).
    static bool CheatsEnabled();
    // The text as a decimal integer from `min` to `max`: digits with an optional leading '-',
    // nothing else; none for anything else, a number outside the range included.
    static std::optional<int32_t> ReadNumber(const std::string& text, int32_t min, int32_t max);

protected:
    // Shows the object exactly when cheats are on.
    void OnCreated() override;
};

}  // namespace gatehold
