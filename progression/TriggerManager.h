#pragma once
// The one-shot popup triggers: code that decides a popup is due arms its trigger by name, and
// the screen that owns the popup fires it later. Until the screens exist this only keeps which
// triggers are armed. Part of the engine's process reset.
#include <string>
#include <vector>

namespace gatehold {

class TriggerManager {
public:
    TriggerManager() = delete;

    // Arms the trigger; arming an armed trigger changes nothing.
    static void On(const std::string& name);
    // Disarms the trigger; nothing when it is not armed.
    static void Off(const std::string& name);
    static bool IsOn(const std::string& name);
    // The armed triggers, in the order first armed.
    static const std::vector<std::string>& Armed();
};

}  // namespace gatehold
