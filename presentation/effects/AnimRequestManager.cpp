/*
 * Keeps waiting fly-in requests in two lists, currencies in one and everything else in the other,
 * and wakes the observers that play them. Adding a request only stores it; Notify then reaches the
 * observers subscribed under the type's name. Finding hands out copies and leaves the queue as it
 * was, so a handler has to remove what it played or the next wake-up finds it again. The flag
 * stack is separate from the queue and answers whether fly-ins may run over a dialog.
 */
#include "presentation/effects/AnimRequestManager.h"

#include <algorithm>

#include "framework/rewards/RewardResults.h"
#include "platform/Log.h"

namespace gatehold {

// The reset hook is registered once, on the first call, and assigns a fresh provider into the same
// static object, so references to it stay valid while its subscriptions are dropped.
ObserverProvider& AnimRequestManager::Provider() {
    static ObserverProvider provider;
    static const bool registered = [] {
        platform::Engine::RegisterReset([] { provider = ObserverProvider(); });
        return true;
    }();
    (void)registered;
    return provider;
}

// A value missing from the name table becomes its decimal number. Subscribing and notifying both
// build their scope here, so the two sides match either way.
std::string AnimRequestManager::ScopeOf(RewardType type) {
    for (const auto& [value, name] : platform::EnumNames<RewardType>::kValues)
        if (value == type) return name;
    return std::to_string(static_cast<int32_t>(type));
}

void AnimRequestManager::AddRequest(const AnimRequest& request) {
    if (auto* self = Ins()) self->requests.push_back(request);
}

void AnimRequestManager::AddRequest(const CurrencyAnimRequest& request) {
    if (auto* self = Ins()) self->currencyRequests.push_back(request);
}

void AnimRequestManager::AddRequest(const RewardResult& result) {
    switch (result.Type()) {
        case RewardType::Currency: {
            // The type tag does not prove the class, and the currency is dereferenced below, so
            // both are checked first.
            const auto* currencyResult = dynamic_cast<const CurrencyRewardResult*>(&result);
            if (!currencyResult || !currencyResult->Currency()) {
                platform::Log::Warning("AnimRequestManager: a currency result without a currency is not animated");
                return;
            }
            AddRequest(CurrencyAnimRequest(*currencyResult->Currency(), result.Amount()));
            return;
        }
        case RewardType::Item:
        case RewardType::Chest:
            if (result.Template())
                AddRequest(AnimRequest(result.Type(), result.Template(), result.Amount()));
            else
                AddRequest(AnimRequest(result.Type(), result.Icon(), result.Amount()));
            return;
        default:
            return;
    }
}

void AnimRequestManager::Notify(RewardType type) { Provider().Notify(Ins(), {ScopeOf(type)}); }

void AnimRequestManager::Subcribe(IObserver* observer, RewardType type) {
    if (!observer) return;
    Provider().Subcribe(observer, {ScopeOf(type)});
    // Runs after registration so that the new observer also hears of requests queued before it
    // subscribed.
    Notify(type);
}

void AnimRequestManager::Unsubcribe(IObserver* observer) { Provider().Unsubcribe(observer); }

std::vector<AnimRequest> AnimRequestManager::FindByType(RewardType type) {
    std::vector<AnimRequest> found;
    if (auto* self = Ins())
        std::copy_if(self->requests.begin(), self->requests.end(), std::back_inserter(found),
                     [type](const AnimRequest& r) { return r.type == type; });
    return found;
}

void AnimRequestManager::RemoveByType(RewardType type) {
    if (auto* self = Ins()) std::erase_if(self->requests, [type](const AnimRequest& r) { return r.type == type; });
}

// Matches by id and keeps queue order: with ids 1, 2, 1 queued, asking for 1 gives the first and
// third requests.
std::vector<CurrencyAnimRequest> AnimRequestManager::FindByCurrency(int32_t currencyId) {
    std::vector<CurrencyAnimRequest> found;
    if (auto* self = Ins())
        std::copy_if(self->currencyRequests.begin(), self->currencyRequests.end(), std::back_inserter(found),
                     [currencyId](const CurrencyAnimRequest& r) { return r.currencyId.id == currencyId; });
    return found;
}

void AnimRequestManager::RemoveByCurrency(int32_t currencyId) {
    if (auto* self = Ins())
        std::erase_if(self->currencyRequests,
                      [currencyId](const CurrencyAnimRequest& r) { return r.currencyId.id == currencyId; });
}

void AnimRequestManager::PushAnimFlag(bool allow) {
    if (auto* self = Ins()) self->animsFlags.push_back(allow);
}

void AnimRequestManager::PopAnimFlag() {
    auto* self = Ins();
    if (!self) return;
    // A pop without its push is a caller's mistake; throwing here would break the dialog's hide
    // that made it, and leave the dialog on screen.
    if (self->animsFlags.empty()) {
        platform::Log::Error("AnimRequestManager.PopAnimFlag: List is empty!");
        return;
    }
    self->animsFlags.pop_back();
}

// Only the top flag counts: after pushing true then false the answer is false, one pop makes it
// true again, and a second pop empties the stack, which reads as false.
bool AnimRequestManager::AllowAnimInDialog() {
    auto* self = Ins();
    return self && !self->animsFlags.empty() && self->animsFlags.back();
}

}  // namespace gatehold
