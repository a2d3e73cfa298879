#pragma once
// A hero whose every criticalPerTime-th shot after it is enabled is critical for sure; the others
// roll as any hero's.
#include <cstdint>

#include "battle/heroes/HeroController.h"

namespace gatehold {

class CrossbowHero : public HeroController {
    GATEHOLD_TYPE(CrossbowHero)
public:
    int32_t criticalPerTime = 6;
    // Shots since the last sure critical.
    int32_t attackTime = 0;

    template <class V>
    void Visit(V& v) {
        HeroController::Visit(v);
        platform::VisitInRange(v, "criticalPerTime", criticalPerTime, 1, 1000000);
    }

    bool IsCritical() override;

protected:
    void OnEnable() override;
};

}  // namespace gatehold
