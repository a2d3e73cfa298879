/*
 * Makes the sound, effect, animation, camera, physics and rendering components known to the
 * component registry, one call per type. AudioSource also gets two operations, which tie the names
 * Play and Stop to its member functions. The other types are registered without operations here.
 */
#include "platform/MediaTypes.h"

#include "platform/ParticleSystem.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/Terrain.h"

namespace gatehold::platform {

void RegisterMediaTypes() {
    ComponentRegistry::Register<AudioSource>();
    // The string is the name the operation is registered under, so renaming the method leaves it
    // unchanged, while editing the string changes it.
    ComponentOperations::Register<AudioSource>("Play", &AudioSource::Play);
    ComponentOperations::Register<AudioSource>("Stop", &AudioSource::Stop);
    ComponentRegistry::Register<AudioListener>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<Rigidbody>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<Renderer>();
    ComponentRegistry::Register<Terrain>();
}

}  // namespace gatehold::platform
