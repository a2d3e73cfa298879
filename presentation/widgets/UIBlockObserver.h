#pragma once
// Base of the widgets that follow one user-data block while enabled: subscribed on enable (the
// block notifies the widget at once), taken off on disable and on destroy.
#include "framework/data/BaseUserData.h"
#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

class UIBlockObserver : public platform::Component, public IObserver {
protected:
    // The block to follow (none: nothing is followed) and the scopes it is heard under (none:
    // every change of the block).
    virtual BaseUserData* ObservedBlock() const = 0;
    virtual Scopes ObservedScopes() const { return {}; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    BlockSubscription subscription_;
};

}  // namespace gatehold
