#pragma once
// The queue of reward fly-ins. Code that grants a reward applies it first (so that the currency's
// last value and difference describe the change), then queues a request here and wakes the
// handlers of that reward type with Notify. Handlers take the requests of their type off the
// queue when they play them; requests no handler serves stay queued for the run. Nothing here is
// saved.
//
// The flag stack lets a dialog allow fly-ins over itself: push true before it shows, pop when it
// hides. Every push is paired with one pop.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/IObservable.h"
#include "framework/data/ObserverProvider.h"
#include "framework/rewards/RewardType.h"
#include "framework/boot/SingletonMono.h"
#include "presentation/effects/AnimRequest.h"
#include "presentation/effects/CurrencyAnimRequest.h"

namespace gatehold {

class RewardResult;

class AnimRequestManager : public SingletonMono<AnimRequestManager>, public IObservable {
    GATEHOLD_TYPE(AnimRequestManager)
public:
    // In the order added.
    std::vector<CurrencyAnimRequest> currencyRequests;
    // Every other request, in the order added.
    std::vector<AnimRequest> requests;
    // Used as a stack: the last pushed flag is on top.
    std::vector<bool> animsFlags;

    // Every operation below works on the one instance; once it is gone (after quit) they queue
    // nothing and find nothing.
    static void AddRequest(const AnimRequest& request);
    static void AddRequest(const CurrencyAnimRequest& request);
    // Currency results queue a currency request for the result's currency and amount; item and
    // chest results a request of their type with the result's template, or else its icon; other
    // results nothing.
    static void AddRequest(const RewardResult& result);

    // Wakes the handlers of `type`: the manager as data, one scope, the type's name.
    static void Notify(RewardType type);
    // Registers the observer under the type's name, then notifies that scope, so that every
    // handler of the type runs, not only the new one.
    static void Subcribe(IObserver* observer, RewardType type);
    static void Unsubcribe(IObserver* observer);

    static std::vector<AnimRequest> FindByType(RewardType type);
    static void RemoveByType(RewardType type);
    static std::vector<CurrencyAnimRequest> FindByCurrency(int32_t currencyId);
    static void RemoveByCurrency(int32_t currencyId);

    static void PushAnimFlag(bool allow);
    // An unpaired pop (on an empty stack) is logged and changes nothing.
    static void PopAnimFlag();
    // False while no flag is pushed, else the last pushed flag.
    static bool AllowAnimInDialog();

    // The scope a type is notified under: its member name ("Currency", "Item", "Chest", ...).
    static std::string ScopeOf(RewardType type);
    // Shared by every instance, made on first use; a clean start empties it.
    static ObserverProvider& Provider();
};

}  // namespace gatehold
