#pragma once
// The fly-in handler of one currency counter: it plays the queued requests of the counter's
// currency, counting the counter up from the balance before the last change to the balance as
// the icons arrive.
#include <cstdint>

#include "platform/engine/ObjectRef.h"
#include "presentation/effects/AnimRequestHandler.h"
#include "presentation/widgets/UICurrency.h"

namespace gatehold {

class CurrencyAnim : public AnimRequestHandler {
    GATEHOLD_TYPE(CurrencyAnim)
public:
    CurrencyAnim() { type = RewardType::Currency; }

    // The counter it animates (a setting); without one nothing plays.
    platform::ObjectRef<UICurrency> uiCurrency;

    template <class V>
    void Visit(V& v) {
        AnimRequestHandler::Visit(v);
        v("uiCurrency", uiCurrency);
    }

    // Only when requests of the counter's currency are queued: the counter shows the last value,
    // the requests play and leave the queue.
    void PlayAnim() override;
    // The arrival sound; the counter shows the last value + the difference x percent (never
    // below 0); the currency block is marked dirty; at 1 onEnd.
    void OnAnimDone(int32_t count, float percent) override;

protected:
    void OnCreated() override;
    // The counter shows the balance at once.
    void OnNothingToFly() override;

private:
    void ShowProgress(float percent);
};

}  // namespace gatehold
