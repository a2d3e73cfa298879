#pragma once
// Shows the "InternetCheck" dialog while the device is offline and hides it when it is back.
#include "platform/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace gatehold {

class InternetCheckDialog;
class InternetConnectionWatcher;

class InternetHandler : public platform::Component {
    GATEHOLD_TYPE(InternetHandler)
public:
    // The dialog last found or shown.
    platform::Ref<InternetCheckDialog> internetCheckDialog;

    void OnLoseConnection();
    void OnHaveConnection();

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Ref<InternetConnectionWatcher> watcher_;
    int noConnectionId_ = 0;
    int haveConnectionId_ = 0;
};

}  // namespace gatehold
