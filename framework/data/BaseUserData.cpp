/*
 * Hands saving to LocalData and observer registration to the provider.
 */
#include "framework/data/BaseUserData.h"

#include "framework/data/LocalData.h"

namespace gatehold {

void BaseUserData::Save() {
    // Cleared first, so a flag raised mid-write survives.
    dirty = false;
    LocalData::Save(this);
}

void BaseUserData::SaveAndNotify(const Scopes& scopes) {
    Save();
    Notify(scopes);
}

void BaseUserData::Subcribe(IObserver* observer, bool first, const Scopes& scopes) {
    provider.Subcribe(observer, first, scopes);
    // Calls the new observer alone.
    observer->OnNotify(this, scopes);
}

}  // namespace gatehold
