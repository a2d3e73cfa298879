#include "presentation/audio/SfxPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UISoundLibrary.h"

namespace gatehold {

using platform::AudioClipPtr;
using platform::AudioSource;

namespace {

// Who marked a name, and which of its marks: a release that comes due after the name was freed
// and marked again belongs to the older mark and must leave the newer one alone.
struct Mark {
    int32_t owner = 0;
    int64_t serial = 0;
};

struct Playings {
    std::map<std::string, Mark> busy;
    int64_t nextSerial = 1;
};

Playings& P() {
    static Playings playings;
    static const bool registered = [] {
        platform::Engine::RegisterReset([] { P() = Playings{}; });
        return true;
    }();
    (void)registered;
    return playings;
}

// Seconds a name stays busy; a share that is not a number, or below 0, holds it for no time.
double BusySeconds(float length, float share) {
    const double seconds = static_cast<double>(length) * static_cast<double>(share);
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

}  // namespace

bool SfxPlayer::IsSilent(const std::string& soundName) {
    if (soundName == kNoSound) return true;
    return std::all_of(soundName.begin(), soundName.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

void SfxPlayer::PlaySound(const std::string& soundName, const platform::AudioMixerGroupPtr& output) {
    (void)output;
    if (IsSilent(soundName)) return;
    platform::UISoundLibrary::Play(soundName);
}

AudioClipPtr SfxPlayer::FindUiSound(const std::string& soundName) {
    if (IsSilent(soundName)) return nullptr;
    return platform::AudioClips::Load(kUiSoundFolder + soundName);
}

bool SfxPlayer::IsBusy(const std::string& name) { return P().busy.count(name) > 0; }

void SfxPlayer::OnCreated() { executer_.Bind(&gameObject()); }

void SfxPlayer::OnEnable() {
    if (!autoPlay) return;
    AudioSource* source = audioSource.Get();
    if (source && !source->IsActiveAndEnabled() && source->Enabled() && source->gameObject().ActiveInHierarchy()) {
        // The source comes after this player in the same activation and is not live yet: it
        // could not start now, so the play waits for the next frame.
        platform::Ref<SfxPlayer> self(this);
        executer_.DelayFrames(1, [self] {
            if (self && self->IsActiveAndEnabled()) self->Play();
        });
        return;
    }
    Play();
}

void SfxPlayer::OnDisable() {
    if (AudioSource* source = audioSource.Get(); source && source->loop()) source->Stop();
    ReleaseOwnNames();
    executer_.CancelAll();
}

float SfxPlayer::Play() {
    if (mute) return 0;
    // A release scheduled by a player that is not live would never run, and the name would stay
    // busy for the rest of the run.
    if (!IsActiveAndEnabled()) return 0;

    if (AudioSource* source = audioSource.Get()) {
        const AudioClipPtr& clip = source->clip();
        if (!clip || !source->IsActiveAndEnabled()) return 0;
        const std::string& key = clip->name();
        if (singleChannel && IsBusy(key)) return 0;
        if (singleChannel && !source->loop()) Hold(key, BusySeconds(clip->length(), durationPercent));
        source->Play();
        return clip->length();
    }

    const AudioClipPtr clip = FindUiSound(soundName);
    if (!clip) return 0;
    if (singleChannel && IsBusy(soundName)) return 0;
    if (singleChannel) Hold(soundName, BusySeconds(clip->length(), durationPercent));
    PlaySound(soundName, output.group);
    return clip->length();
}

void SfxPlayer::Hold(const std::string& key, double seconds) {
    Playings& p = P();
    const int64_t serial = p.nextSerial++;
    p.busy[key] = Mark{GetInstanceID(), serial};
    executer_.Delay(seconds, [key, serial] {
        auto& busy = P().busy;
        auto it = busy.find(key);
        if (it != busy.end() && it->second.serial == serial) busy.erase(it);
    });
}

void SfxPlayer::ReleaseOwnNames() {
    const int32_t self = GetInstanceID();
    std::erase_if(P().busy, [self](const auto& entry) { return entry.second.owner == self; });
}

}  // namespace gatehold
