/*
 * Subscribes to the user data block on enable, rewrites the text on each notification, and
 * unsubscribes on disable and again on destroy.
 */
#pragma once
// The player's level as a number, following BasicUserData while enabled.
#include "framework/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/BlockSubscription.h"

namespace gatehold {

class UIUserLevel : public platform::Component, public IObserver {
    GATEHOLD_TYPE(UIUserLevel)
public:
    platform::ObjectRef<platform::Text> levelText;

    template <class V>
    void Visit(V& v) {
        v("levelText", levelText);
    }

    // Ignores a notifier that is not a BasicUserData, and does nothing while levelText is unset.
    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    BlockSubscription subscription_;
};

}  // namespace gatehold
