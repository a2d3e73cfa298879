#pragma once
#include <cstdint>

#include "framework/boot/LoadingStep.h"

namespace gatehold {

// The boot step that makes the game-wide listeners, which live for the whole run.
class GameCoreHandlers : public LoadingStep {
    GATEHOLD_TYPE(GameCoreHandlers)
public:
    int32_t dailyOffer = 0;
    int32_t dailyQuest = 0;
    int32_t dailyLogin = 0;

    template <class V>
    void Visit(V& v) {
        v("dailyOffer", dailyOffer);
        v("dailyQuest", dailyQuest);
        v("dailyLogin", dailyLogin);
    }

    void DoLoad(std::function<void()> onDone) override;
};

}  // namespace gatehold
