#pragma once
// One exposed volume of the game's mixer, the mixer the UI sounds and the game's sources play
// into (kMixerName, read from config/Audio/GameMixer.json or made by code). Each controller
// works on its own parameter: muted is -80 dB, open is 0 dB, set at once or faded.
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace gatehold {

class AudioMixerController : public platform::Component {
    GATEHOLD_TYPE(AudioMixerController)
public:
    static constexpr const char* kMixerName = "Audio/GameMixer";
    static constexpr float kMutedDecibels = -80;
    static constexpr float kOpenDecibels = 0;

    // The exposed parameter, a volume in decibels.
    std::string volumeParam;

    template <class V>
    void Visit(V& v) {
        v("volumeParam", volumeParam);
    }

    // The game's mixer; none when it is neither made nor found in the config folder.
    static std::shared_ptr<platform::AudioMixer> Mixer();

    // At once. A mixer without the parameter is logged and left as it is.
    void SetVolume(float decibels);
    // False, leaving `decibels` alone, when there is no mixer or no such parameter.
    bool GetVolume(float& decibels) const;
    // Fades from the current value to `decibels` over `duration` seconds of game time, stopping
    // the fade this controller started before; a duration of 0 or less sets it at once.
    void SetVolume(float decibels, float duration);
    // At once; a running fade is not stopped and goes on writing.
    void Mute() { SetVolume(kMutedDecibels); }
    void Unmute() { SetVolume(kOpenDecibels); }
    void ToMute(float duration) { SetVolume(kMutedDecibels, duration); }
    void ToUnmute(float duration) { SetVolume(kOpenDecibels, duration); }

    bool IsFading() const { return fade_ && fade_->IsActive(); }

protected:
    void OnDestroy() override;

private:
    void StopFade();

    platform::Tween::Ptr fade_;
};

}  // namespace gatehold
