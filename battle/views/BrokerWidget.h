#pragma once
// Base of the in-match widgets: each follows some scopes of the battle hub while it is enabled
// (the hub shows it the current state at once when a match manager exists) and is taken off when
// it is disabled or destroyed, so the hub never calls a widget that is gone.
#include "battle/hub/GameBroker.h"
#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"

namespace gatehold {

class GameManager;

class BrokerWidget : public platform::Component, public IObserver {
public:
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    bool Subscribed() const { return subscribed_; }

protected:
    // The scopes followed; none follows nothing.
    virtual const Scopes& ObservedScopes() const = 0;
    // Draws from the manager every notification carries.
    virtual void Redraw(GameManager& manager, const Scopes& scopes) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Follows the scopes again (a widget whose scopes depend on its binding).
    void Resubscribe();
    void Unsubscribe();

private:
    bool subscribed_ = false;
};

}  // namespace gatehold
