#include "presentation/audio/SfxSingleChannelPlayer.h"

#include "presentation/audio/AudioChannelManager.h"

namespace gatehold {

void SfxSingleChannelPlayer::Play() {
    platform::AudioSource* source = audioSource.Get();
    if (!source) return;
    const AudioChannelManager* channels = AudioChannelManager::Ins();
    if (!channels || channels->IsChannelPlaying(channel)) return;
    source->Play();
}

void SfxSingleChannelPlayer::OnEnable() {
    if (!audioSource) return;
    if (AudioChannelManager* channels = AudioChannelManager::Ins()) channels->RegisterChannel(channel, audioSource.Get());
}

void SfxSingleChannelPlayer::OnDisable() {
    // At quit the manager may already be gone; asking for it then would only log. A source
    // destroyed first reads as none here; the manager passes over its dead entry.
    if (!audioSource || !AudioChannelManager::Exists()) return;
    if (AudioChannelManager* channels = AudioChannelManager::Ins())
        channels->UnregisterChannel(channel, audioSource.Get());
}

}  // namespace gatehold
