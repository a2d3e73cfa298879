/*
 * Keeps a list of references for each channel name and answers from it whether a channel sounds.
 * Registering and unregistering drop dead sources on the way, while the queries only step over
 * them and leave the map unchanged.
 */
#include "presentation/audio/AudioChannelManager.h"

#include <algorithm>

namespace gatehold {

using platform::AudioSource;
using platform::Ref;

void AudioChannelManager::RegisterChannel(const std::string& channel, AudioSource* source) {
    // The lookup creates a missing channel, so even a null source makes it known. Its empty list
    // then counts as not playing, while an unknown channel counts as playing.
    auto& sources = channelMap_[channel];
    // Sources destroyed without unregistering are dropped here, so the list does not grow.
    std::erase_if(sources, [](const Ref<AudioSource>& s) { return !s; });
    if (!source) return;
    if (std::none_of(sources.begin(), sources.end(), [&](const Ref<AudioSource>& s) { return s == source; }))
        sources.emplace_back(source);
}

void AudioChannelManager::UnregisterChannel(const std::string& channel, AudioSource* source) {
    auto& sources = channelMap_[channel];
    std::erase_if(sources, [&](const Ref<AudioSource>& s) { return !s || s == source; });
}

bool AudioChannelManager::IsChannelPlaying(const std::string& channel) const {
    auto it = channelMap_.find(channel);
    if (it == channelMap_.end()) return true;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const Ref<AudioSource>& s) { return s && s->isPlaying(); });
}

std::vector<AudioSource*> AudioChannelManager::Sources(const std::string& channel) const {
    std::vector<AudioSource*> out;
    auto it = channelMap_.find(channel);
    if (it == channelMap_.end()) return out;
    for (const auto& s : it->second)
        if (s) out.push_back(s.Get());
    return out;
}

}  // namespace gatehold
