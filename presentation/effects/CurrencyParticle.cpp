/*
 * Plays pooled particle bursts at a given element's position. The three public calls differ only
 * in the template member they pass to PlayBurst, which loads the prefab, takes a clone from the
 * pool and places it.
 */
#include "presentation/effects/CurrencyParticle.h"

#include <string>

#include "framework/util/PoolSystem.h"
#include "platform/engine/Resources.h"

namespace gatehold {

using platform::GameObject;
using platform::ParticleSystem;
using platform::Transform;

// `which` is a pointer to member, read only once the instance is known to exist; `kind` serves
// just the warning text.
ParticleSystem* CurrencyParticle::PlayBurst(const TemplateRef CurrencyParticle::*which, const char* kind,
                                            const Transform& at) {
    CurrencyParticle* self = Ins();
    if (!self) return nullptr;
    const TemplateRef& ref = self->*which;
    GameObject* prefab = ref ? platform::Resources::LoadPrefab(ref.path) : nullptr;
    if (!prefab) {
        platform::Log::Warning(std::string("CurrencyParticle: no ") + kind + " particle template");
        return nullptr;
    }
    GameObject* clone = PoolSystem::RequireObject(prefab);
    if (!clone) return nullptr;
    // Set on every play, since a reused clone still stands where its last burst was.
    clone->transform.SetPosition(at.Position());
    return clone->GetComponent<ParticleSystem>();
}

ParticleSystem* CurrencyParticle::PlayCoin(const Transform& at) {
    return PlayBurst(&CurrencyParticle::coinTemplate, "coin", at);
}

ParticleSystem* CurrencyParticle::PlayCash(const Transform& at) {
    return PlayBurst(&CurrencyParticle::cashTemplate, "cash", at);
}

ParticleSystem* CurrencyParticle::PlayEnergy(const Transform& at) {
    return PlayBurst(&CurrencyParticle::energyTemplate, "energy", at);
}

}  // namespace gatehold
