/*
 * Sets or fades one mixer parameter, looking the mixer up by name at each use. A timed change
 * starts from the current level and runs as a tween held in fade_, which is killed before the next
 * timed change and on destruction.
 */
#include "presentation/audio/AudioMixerController.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

std::shared_ptr<platform::AudioMixer> AudioMixerController::Mixer() { return platform::AudioMixer::Load(kMixerName); }

void AudioMixerController::SetVolume(float decibels) {
    auto mixer = Mixer();
    if (!mixer || !mixer->SetFloat(volumeParam, decibels))
        platform::Log::Warning("AudioMixerController on '" + gameObject().Name() + "': cannot set \"" + volumeParam +
                               "\" on the mixer " + kMixerName);
}

bool AudioMixerController::GetVolume(float& decibels) const {
    auto mixer = Mixer();
    return mixer && mixer->GetFloat(volumeParam, decibels);
}

void AudioMixerController::SetVolume(float decibels, float duration) {
    StopFade();
    float from = 0;
    // Without a readable start, a finite target and a finite positive duration there is nothing to
    // interpolate, so the value is set directly. Writing !(duration > 0) sends NaN this way too.
    if (!std::isfinite(decibels) || !GetVolume(from) || !(duration > 0) || !std::isfinite(duration)) {
        SetVolume(decibels);
        return;
    }
    // The mixer is looked up at every step: one made anew (a config reload) takes the fade on.
    const std::string param = volumeParam;
    fade_ = platform::Tweens::Value(from, decibels, duration,
                                    [param](float value) {
                                        if (auto mixer = Mixer()) mixer->SetFloat(param, value);
                                    })
                ->SetTarget(this);
}

void AudioMixerController::StopFade() {
    if (fade_) fade_->Kill();
    fade_.reset();
}

void AudioMixerController::OnDestroy() { StopFade(); }

}  // namespace gatehold
