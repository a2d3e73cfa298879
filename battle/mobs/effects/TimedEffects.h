#pragma once
// The four timed effects: poison hurts at every tick; frost is the visible side of a slow and
// holds that slow, so its end takes away its own slow and no other; an infection holds the damage
// of the pool its mob leaves when it dies; an armour crack marks a mob whose armour was lowered.
#include "battle/mobs/effects/BaseEffect.h"

namespace gatehold {

// An effect that tints its mob while it is on it, and gives it back its white when it ends.
class TintEffect : public BaseEffect {
public:
    platform::Color colorEffect{0, 0.4f, 1, 1};

    template <class V>
    void Visit(V& v) {
        BaseEffect::Visit(v);
        v("colorEffect", colorEffect);
    }

    void SetTarget(MobController* mob) override;
    void RemoveFromTarget() override;
};

class Poison : public TintEffect {
    GATEHOLD_TYPE(Poison)
public:
    template <class V>
    void Visit(V& v) {
        TintEffect::Visit(v);
    }

    void OnTick() override;
};

class Frost : public TintEffect {
    GATEHOLD_TYPE(Frost)
public:
    Frost() { colorEffect = {0.4f, 0.7f, 1, 1}; }

    template <class V>
    void Visit(V& v) {
        TintEffect::Visit(v);
    }

    // The slow this frost holds on its mob: the strongest it has been given in this life.
    float Slow() const { return slow_; }
    void ApplySlow(float fraction);

    void OnTick() override {}
    void RemoveFromTarget() override;

protected:
    void OnEnable() override;

private:
    float slow_ = 0;
};

class Infect : public BaseEffect {
    GATEHOLD_TYPE(Infect)
public:
    // How long the pool the mob leaves stays open, from the latest infecting hero.
    float TrapLifetime = 0;
    void OnTick() override {}
};

class ArmorCrack : public BaseEffect {
    GATEHOLD_TYPE(ArmorCrack)
public:
    void OnTick() override {}
};

}  // namespace gatehold
