#pragma once
// The coin, cash and energy bursts the menus play where a currency was spent or gained. Each
// burst is a pooled clone of a particle-system prefab that plays when it is switched on (and
// switches itself off when done, which returns it to the pool); it is placed at the world
// position of the element it is played at, not parented to it.
#include "framework/boot/SingletonMono.h"
#include "framework/util/TemplateRef.h"
#include "platform/ParticleSystem.h"

namespace gatehold {

class CurrencyParticle : public SingletonMono<CurrencyParticle> {
    GATEHOLD_TYPE(CurrencyParticle)
public:
    TemplateRef coinTemplate;
    TemplateRef cashTemplate;
    TemplateRef energyTemplate;

    template <class V>
    void Visit(V& v) {
        v("coinTemplate", coinTemplate.path);
        v("cashTemplate", cashTemplate.path);
        v("energyTemplate", energyTemplate.path);
    }

    // The burst played, or none when there is no such template (logged) or no instance.
    static platform::ParticleSystem* PlayCoin(const platform::Transform& at);
    static platform::ParticleSystem* PlayCash(const platform::Transform& at);
    static platform::ParticleSystem* PlayEnergy(const platform::Transform& at);

private:
    static platform::ParticleSystem* PlayBurst(const TemplateRef CurrencyParticle::*which, const char* kind,
                                               const platform::Transform& at);
};

}  // namespace gatehold
