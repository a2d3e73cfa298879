#pragma once
// Observers by text scope. The scope "" hears every notification.
#include <map>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"

namespace gatehold {

class ObserverProvider {
public:
    static inline const std::string kCatchAll;

    void Subcribe(IObserver* observer, const Scopes& scopes) { Subcribe(observer, false, scopes); }
    void Subcribe(IObserver* observer, bool first, const Scopes& scopes);
    void Unsubcribe(IObserver* observer);
    // Calls the observers of each scope in order, then those of the catch-all; an error raised
    // by an observer ends the notification and reaches the caller.
    void Notify(IObservable* data, const Scopes& scopes);

    std::vector<IObserver*>& ObserversByScope(const std::string& scope) { return observerMaps[scope]; }
    size_t ScopeCount() const { return observerMaps.size(); }

private:
    std::map<std::string, std::vector<IObserver*>> observerMaps;
};

}  // namespace gatehold
