#pragma once
// A sound player on an object. Nothing is heard: a source knows what it plays and where in the
// clip it is, on game time (so the time scale speeds it up or stops it), held while the
// listener is paused, and every request is recorded in order so tests and the UI dump can see
// what the game asked for.
//
// A clip plays for its length divided by the pitch's size (pitch 0 holds it where it is); a
// looping clip plays until stopped. `isPlaying` is true from Play until then, including the wait
// of PlayDelayed and while one-shots still sound; false while paused. Disabling the source or
// deactivating its object stops it; enabling it plays its clip again when `playOnAwake` is set.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

enum class AudioRequest { Play, PlayDelayed, PlayOneShot, Stop, Pause, UnPause };

struct AudioRecord {
    AudioRequest request;
    std::string object;  // the source's object name
    std::string clip;    // empty when the source had none
    float volume = 1;    // the source's volume, times the one-shot's scale
    float pitch = 1;
    bool muted = false;
    int64_t frame = 0;
    double time = 0;     // game time of the request
};

class AudioSource : public Component {
    GATEHOLD_TYPE(AudioSource)
public:
    static constexpr float kMaxPitch = 3;
    // The record keeps the most recent requests only.
    static constexpr size_t kHistoryLimit = 4096;

    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;
    AudioMixerGroupPtr outputAudioMixerGroup;

    template <class V>
    void Visit(V& v);

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the source.
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    // Clamped to 0..1; a value that is not a number is ignored.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    // Clamped to -3..3; the place in the clip so far is kept.
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    // From the start of the clip. Without a clip nothing plays; on a source that is not live
    // (disabled, or its object inactive) nothing plays and a warning is logged.
    void Play();
    // The clip starts after `seconds` of game time.
    void PlayDelayed(float seconds);
    // Plays `clip` over whatever the source plays, without changing its clip.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip (0 when stopped or still waiting to start).
    float time() const;
    // Seeks within the clip, clamped to its length.
    void SetTime(float seconds);

    // Every request since the last reset or ClearHistory, oldest first.
    static const std::deque<AudioRecord>& History();
    static void ClearHistory();
    static void ResetHistory();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A clip's progress: `base` seconds into it at local time `start` (later for a delayed
    // start), moving on at the pitch's rate.
    struct Playback {
        AudioClipPtr clip;
        double base = 0;
        double start = 0;
    };
    double Clock() const;
    // The source's own clock: the audio clock, less the time it was paused.
    double LocalTime() const;
    double Rate() const;
    double Position(const Playback& p) const;  // unwrapped seconds into the clip
    bool Sounding(const Playback& p, bool loop) const;
    void Rebase(Playback& p) const;
    void StopSilently();
    void Record(AudioRequest request, const AudioClipPtr& clip, float volumeScale = 1) const;
    bool CanPlay(const char* what) const;
    // For messages and records: "?" until the source has joined a running object.
    std::string ObjectName() const;

    AudioClipPtr clip_;
    AudioClipRef storedClip_;
    AudioMixerGroupRef storedOutput_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;

    bool playing_ = false;  // the clip, not the one-shots
    bool paused_ = false;
    double localBase_ = 0;  // local time at localRef_
    double localRef_ = 0;   // clock reading when the local clock last resumed
    Playback main_;
    std::vector<Playback> oneShots_;
};

template <class V>
void AudioSource::Visit(V& v) {
    // What is written is the clip held now, set by code or read.
    if constexpr (!std::is_same_v<V, JsonReader>)
        if (storedClip_.clip != clip_) storedClip_ = {clip_, clip_ ? clip_->name() : std::string()};
    v("clip", storedClip_);
    v("output", storedOutput_);
    VisitInRange(v, "volume", volume_, 0, 1);
    VisitInRange(v, "pitch", pitch_, -kMaxPitch, kMaxPitch);
    v("loop", loop_);
    v("playOnAwake", playOnAwake);
    v("mute", mute);
    v("ignoreListenerPause", ignoreListenerPause);
    if constexpr (std::is_same_v<V, JsonReader>) {
        clip_ = storedClip_.clip;
        outputAudioMixerGroup = storedOutput_.group;
    }
}

}  // namespace gatehold::platform
