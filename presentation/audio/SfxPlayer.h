#pragma once
// One sound effect: an audio source on an object, or, without one, a named UI sound. With
// `singleChannel` set, a sound name is busy from its start for `durationPercent` of its clip's
// length, and every player of that name is refused meanwhile, so a wave of mobs dying in the
// same frame is heard as one death, not forty.
//
// The busy names are shared by every player of the run. A name is busy until its release is due
// or the player that marked it is disabled (a pooled object returned to its pool frees its names
// at once); a player that was refused frees nothing when it is disabled, so it cannot open the
// guard for the others.
//
// UI sounds are the clips filed under `kUiSoundFolder` + name ("UI/Sounds/Click"), in the clip
// list of the config folder or registered by code; a name without a clip is no UI sound.
#include <string>
#include <type_traits>

#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class SfxPlayer : public platform::Component {
    GATEHOLD_TYPE(SfxPlayer)
public:
    // A sound name that stands for silence in layouts.
    static constexpr const char* kNoSound = "~No Sound~";
    static constexpr const char* kUiSoundFolder = "UI/Sounds/";

    // Play whenever the component is enabled.
    bool autoPlay = false;
    // Guard the sound's name against overlapping itself.
    bool singleChannel = false;
    // The share of the clip's length during which the name stays busy.
    float durationPercent = 1;
    // The source to play; without one, the UI sound `soundName` plays on `output`.
    platform::ObjectRef<platform::AudioSource> audioSource;
    std::string soundName;
    platform::AudioMixerGroupRef output;
    // Plays nothing while set.
    bool mute = false;

    template <class V>
    void Visit(V& v);

    // Starts the sound; the length of the clip started in seconds, or 0 when nothing was played
    // (muted, refused by the guard, no clip or UI sound, or the player or its source not live).
    float Play();
    // Play, for UI and animation events.
    void OnSfx() { Play(); }

    // Plays the named UI sound unless the name is kNoSound, empty or only blanks. The UI sound
    // library here has one output of its own, so `output` only says where the sound belongs.
    static void PlaySound(const std::string& soundName, const platform::AudioMixerGroupPtr& output = nullptr);
    // The clip of the UI sound of that name; none when there is no such sound.
    static platform::AudioClipPtr FindUiSound(const std::string& soundName);
    // Whether a single-channel player holds the name now.
    static bool IsBusy(const std::string& name);
    // No sound, for PlaySound: kNoSound, empty or only blanks.
    static bool IsSilent(const std::string& soundName);

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Marks `key` busy for `seconds` of game time on behalf of this player.
    void Hold(const std::string& key, double seconds);
    void ReleaseOwnNames();

    platform::Executer executer_;
};

template <class V>
void SfxPlayer::Visit(V& v) {
    v("autoPlay", autoPlay);
    v("singleChannel", singleChannel);
    platform::VisitInRange(v, "durationPercent", durationPercent, 0, 100);
    v("audioSource", audioSource);
    v("soundName", soundName);
    v("output", output);
    v("mute", mute);
}

}  // namespace gatehold
