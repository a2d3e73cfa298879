#pragma once
// A source that plays only while no source of its channel is playing (for UI and animation
// events): a hero's voice lines, say, never talk over one another. The source is on the channel
// while this component is enabled.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class SfxSingleChannelPlayer : public platform::Component {
    GATEHOLD_TYPE(SfxSingleChannelPlayer)
public:
    std::string channel;
    platform::ObjectRef<platform::AudioSource> audioSource;

    template <class V>
    void Visit(V& v) {
        v("channel", channel);
        v("audioSource", audioSource);
    }

    // Starts the source unless its channel is busy (or unknown).
    void Play();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gatehold
