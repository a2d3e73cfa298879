#pragma once
// Audio sources grouped into named channels, so that a channel's players can wait until none of
// its sources sounds. A channel nobody has registered on or unregistered from is unknown and
// counts as playing: a player of a channel that was never set up stays silent rather than
// talking over a channel it cannot see.
#include <map>
#include <string>
#include <vector>

#include "framework/boot/SingletonMono.h"
#include "platform/audio/AudioSource.h"

namespace gatehold {

class AudioChannelManager : public SingletonMono<AudioChannelManager> {
    GATEHOLD_TYPE(AudioChannelManager)
public:
    // Adds the source to the channel once; the channel becomes known.
    void RegisterChannel(const std::string& channel, platform::AudioSource* source);
    // Removes the source; the channel becomes known even when it held nothing.
    void UnregisterChannel(const std::string& channel, platform::AudioSource* source);
    // True for an unknown channel, else whether any of its sources is playing.
    bool IsChannelPlaying(const std::string& channel) const;

    bool HasChannel(const std::string& channel) const { return channelMap_.count(channel) > 0; }
    // The channel's sources that are still alive, in the order they were registered.
    std::vector<platform::AudioSource*> Sources(const std::string& channel) const;

private:
    // Channels are never dropped once known; a destroyed source reads as none and is passed over.
    std::map<std::string, std::vector<platform::Ref<platform::AudioSource>>> channelMap_;
};

}  // namespace gatehold
