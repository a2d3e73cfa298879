#pragma once
// The one-shot popup triggers. Code that decides a popup is due arms its trigger by name; the
// main screen fires the armed ones when it shows (FirePass), so no popup interrupts a match or
// its end screen. Each trigger fires at most once per arming.
//
// A trigger is keyed by the 32-bit FNV-1a hash of its name's bytes (Key): two names are the same
// trigger exactly when their keys are equal. Nothing here is saved: a process reset (and so a
// quit) disarms every trigger and forgets every action. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gatehold {

class TriggerManager {
public:
    TriggerManager() = delete;

    using Action = std::function<void()>;

    // 32-bit FNV-1a (offset basis 2166136261, prime 16777619) over the name's bytes.
    static uint32_t Key(std::string_view name);

    // Sets the trigger's action, replacing an earlier one; whether it is armed is left alone.
    static void Register(const std::string& name, Action action);
    // Arms the trigger; arming an armed trigger changes nothing.
    static void On(const std::string& name);
    // Disarms the trigger; nothing when it is not armed.
    static void Off(const std::string& name);
    static bool IsOn(const std::string& name);
    static bool IsRegistered(const std::string& name);
    // Runs the action when the trigger is armed and has one; then, with `offTrigger`, disarms it
    // whether or not it ran. The action runs first, so one that arms its own trigger again is
    // still disarmed by the same call. An action that throws is logged and counts as run. True
    // when the action ran.
    static bool Invoke(const std::string& name, bool offTrigger);

    // The main screen's pass: "New Value Pack" then "Rank Update" at once; half a second of real
    // time later (whatever the time scale, and whatever screen shows by then) "Active Remove
    // Ads Package", "Offer Remove Ads", "Currency Gift", "First Day Login", "Daily Battle Pass
    // Gift" and "Show Rating". Each is disarmed by it, whether or not its action ran.
    static void FirePass();
    static constexpr double kPassDelaySeconds = 0.5;
    // The names FirePass invokes, in its order: at once, then after the delay.
    static const std::vector<std::string>& PassNow();
    static const std::vector<std::string>& PassLater();

    // The armed triggers, in the order first armed (by the name that armed them).
    static const std::vector<std::string>& Armed();
    // The triggers with an action, in the order first registered.
    static const std::vector<std::string>& Registered();
};

}  // namespace gatehold
