#pragma once
// The VIP badge: its object shows exactly while the "Vip" stat is 1. It follows the stat from
// its creation for its whole life (hidden, it must still hear the stat come on), so the badge
// appears the moment a membership is granted, even on an open screen.
#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

class UIVip : public platform::Component, public IObserver {
    GATEHOLD_TYPE(UIVip)
public:
    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    BlockSubscription subscription_;
};

}  // namespace gatehold
