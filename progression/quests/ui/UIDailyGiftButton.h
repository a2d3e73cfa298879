#pragma once
// The main screen's way to the daily gifts: shown only while its group has a gift to claim. Once
// it hides itself it stops listening, so it stays hidden until whatever holds it enables it again.
#include <cstdint>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

class UIDailyGiftButton : public platform::Component, public IObserver {
    GATEHOLD_TYPE(UIDailyGiftButton)
public:
    // The quest group whose claimable quests show the button.
    int32_t groupId = 1;

    template <class V>
    void Visit(V& v) {
        v("groupId", groupId);
    }

    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    BlockSubscription subscription_;
};

}  // namespace gatehold
