/*
 * Keeps a list of observer pointers for each text scope and calls them in list order, the
 * catch-all last unless the caller lists it earlier.
 */
#include "framework/data/ObserverProvider.h"

#include <algorithm>

namespace gatehold {

void ObserverProvider::Subcribe(IObserver* observer, bool first, const Scopes& scopes) {
    const Scopes all = scopes.empty() ? Scopes{kCatchAll} : scopes;
    for (const auto& scope : all) {
        auto& list = ObserversByScope(scope);
        // An observer already in the list keeps its place, even when first is set.
        if (std::find(list.begin(), list.end(), observer) != list.end()) continue;
        if (first)
            list.insert(list.begin(), observer);
        else
            list.push_back(observer);
    }
}

void ObserverProvider::Unsubcribe(IObserver* observer) {
    for (auto& [scope, list] : observerMaps) std::erase(list, observer);
}

void ObserverProvider::Notify(IObservable* data, const Scopes& scopes) {
    Scopes walk = scopes;
    if (std::find(walk.begin(), walk.end(), kCatchAll) == walk.end()) walk.push_back(kCatchAll);
    for (const auto& scope : walk) {
        // A copy per scope: observers may come and go while this scope is walked.
        const std::vector<IObserver*> copy = ObserversByScope(scope);
        // Observers get the caller's scopes, without the added catch-all; one listed under two
        // walked scopes is called twice.
        for (IObserver* observer : copy) observer->OnNotify(data, scopes);
    }
}

}  // namespace gatehold
