/*
 * Keeps an armed flag and an action per trigger, in separate maps under the hashed name, and runs
 * an action only when both are present. Arming and registering are independent, so a trigger may
 * be armed before its action exists. FirePass drives the one-shot behaviour by sending two fixed
 * name lists through Invoke, the second from a delayed call. The name lists beside the maps must
 * change together with them.
 */
#include "progression/TriggerManager.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/EngineScopedState.h"
#include "progression/TriggerHandler.h"

namespace gatehold {
namespace {

struct State {
    // key → armed; absent reads as not armed.
    std::unordered_map<uint32_t, bool> allowTriggers;
    // key → action.
    std::unordered_map<uint32_t, TriggerManager::Action> triggers;
    // What Armed() and Registered() answer, kept beside the maps since a key cannot be turned
    // back into its name.
    std::vector<std::string> armedNames;
    std::vector<std::string> registeredNames;
};

State& S() { return platform::EngineScopedState<State>(); }

void SetArmed(const std::string& name, bool armed) {
    State& s = S();
    const uint32_t key = TriggerManager::Key(name);
    auto it = s.allowTriggers.find(key);
    const bool was = it != s.allowTriggers.end() && it->second;
    // Leaving when nothing changes keeps a name from being listed twice, and disarming a trigger
    // that was never armed adds no map entry.
    if (was == armed) return;
    s.allowTriggers[key] = armed;
    if (armed) {
        s.armedNames.push_back(name);
    } else {
        // Compared by key rather than by text, since the name that armed the trigger may be
        // another one with the same key.
        std::erase_if(s.armedNames, [key](const std::string& n) { return TriggerManager::Key(n) == key; });
    }
}

}  // namespace

uint32_t TriggerManager::Key(std::string_view name) {
    uint32_t hash = 2166136261u;
    // Read as unsigned so that a byte above 127 is not sign-extended into the upper bits of the
    // hash.
    for (unsigned char c : name) {
        hash ^= c;
        // The product wraps modulo 2^32. For "a" the xor gives 2166136228 and the result is
        // 3826002220.
        hash *= 16777619u;
    }
    return hash;
}

void TriggerManager::Register(const std::string& name, Action action) {
    State& s = S();
    const uint32_t key = Key(name);
    // Has to come before the assignment below, which creates the entry and would make every name
    // look registered.
    if (!s.triggers.contains(key)) s.registeredNames.push_back(name);
    s.triggers[key] = std::move(action);
}

void TriggerManager::On(const std::string& name) { SetArmed(name, true); }

void TriggerManager::Off(const std::string& name) { SetArmed(name, false); }

bool TriggerManager::IsOn(const std::string& name) {
    const auto& armed = S().allowTriggers;
    auto it = armed.find(Key(name));
    return it != armed.end() && it->second;
}

bool TriggerManager::IsRegistered(const std::string& name) { return S().triggers.contains(Key(name)); }

bool TriggerManager::Invoke(const std::string& name, bool offTrigger) {
    bool ran = false;
    if (IsOn(name)) {
        auto it = S().triggers.find(Key(name));
        // An empty function counts as no action: it is not called, and the result stays false.
        if (it != S().triggers.end() && it->second) {
            // A copy: the action may register its own trigger again, which would replace the
            // function while it runs.
            const Action action = it->second;
            // Set before the call, so an action that throws still counts as run.
            ran = true;
            try {
                action();
            } catch (const std::exception& e) {
                platform::Log::Error("[Trigger] '" + name + "' failed: " + e.what());
            }
        }
    }
    if (offTrigger) Off(name);
    return ran;
}

const std::vector<std::string>& TriggerManager::PassNow() {
    static const std::vector<std::string> names = {TriggerHandler::kNewValuePack, TriggerHandler::kRankUpdate};
    return names;
}

const std::vector<std::string>& TriggerManager::PassLater() {
    static const std::vector<std::string> names = {
        TriggerHandler::kActiveRemoveAdsPack, TriggerHandler::kOfferRemoveAdsPack,   TriggerHandler::kCurrencyGift,
        TriggerHandler::kFirstDayLogin,       TriggerHandler::kDailyBattlePassGift, TriggerHandler::kShowRating};
    return names;
}

void TriggerManager::FirePass() {
    for (const std::string& name : PassNow()) Invoke(name, true);
    // Bound to no object: the screen that asked may hide meanwhile, and the popups still come.
    platform::DelayedCalls::After(
        nullptr, kPassDelaySeconds,
        [] {
            // The armed flags are read when the delay ends, so a trigger armed during the wait
            // still fires in this pass.
            for (const std::string& name : PassLater()) Invoke(name, true);
        },
        platform::TimeKind::Real);
}

const std::vector<std::string>& TriggerManager::Armed() { return S().armedNames; }

const std::vector<std::string>& TriggerManager::Registered() { return S().registeredNames; }

}  // namespace gatehold
