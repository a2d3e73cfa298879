/*
 * Works out where a source is in its clips by clock arithmetic, on demand, with no update per
 * frame. The audio clock feeds a local clock that stands still while the source is paused, and
 * each playback stores a base position and a local start time from which its place follows.
 * Whatever changes the rate or the place rebases first, so time already gone is counted at the old
 * rate. Requests that pass their checks are appended to one history shared by the sources.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {
namespace {
std::deque<AudioRecord>& HistoryStore() {
    static std::deque<AudioRecord> history;
    static const bool registered = [] {
        Engine::RegisterReset([] { AudioSource::ResetHistory(); });
        return true;
    }();
    (void)registered;
    return history;
}
}  // namespace

const std::deque<AudioRecord>& AudioSource::History() { return HistoryStore(); }
void AudioSource::ClearHistory() { HistoryStore().clear(); }
void AudioSource::ResetHistory() { HistoryStore().clear(); }

std::string AudioSource::ObjectName() const { return IsCreated() ? gameObject().Name() : std::string("?"); }

void AudioSource::Record(AudioRequest request, const AudioClipPtr& clip, float volumeScale) const {
    auto& history = HistoryStore();
    history.push_back(AudioRecord{request, ObjectName(), clip ? clip->name() : std::string(), volume_ * volumeScale,
                                  pitch_, mute, Time::frameCount(), Time::TimeD()});
    while (history.size() > kHistoryLimit) history.pop_front();
}

double AudioSource::Clock() const { return AudioListener::Clock(ignoreListenerPause); }

// Paused at clock 5, the base becomes 5; resumed at clock 8, the reference becomes 8; at clock 10
// local time is 5 + (10 - 8) = 7.
double AudioSource::LocalTime() const { return paused_ ? localBase_ : localBase_ + (Clock() - localRef_); }

double AudioSource::Rate() const { return std::fabs(pitch_); }

// The floor of 0 holds a delayed clip at its base until its start arrives. With base 0, start 3,
// local time 5 and pitch 1.5 the place is 3 seconds; pitch -1.5 gives the same, as only its size
// counts.
double AudioSource::Position(const Playback& p) const { return p.base + std::max(0.0, LocalTime() - p.start) * Rate(); }

bool AudioSource::Sounding(const Playback& p, bool loop) const {
    if (!p.clip) return false;
    // Ended this close to the end, as the engine's waits are due: frame times do not add up exactly.
    return loop || Position(p) + Time::kEpsilon < p.clip->length();
}

void AudioSource::Rebase(Playback& p) const {
    const double now = LocalTime();
    // The base must be taken before the start moves, because Position reads both. With start 0 and
    // rate 1, rebasing at 4 gives base 4; at rate 2 the place at 5 is then 6, not 10.
    p.base = Position(p);
    // A start still in the future is kept, so a delayed clip does not lose its wait.
    p.start = std::max(now, p.start);
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning("AudioSource on '" + ObjectName() + "' cannot " + what +
                 ": it is disabled or its object is inactive");
    return false;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    // Only the main playback is dropped: one-shots sound on, a pause stays in force and no Stop is
    // recorded.
    clip_ = std::move(clip);
    playing_ = false;
    main_ = Playback{};
}

void AudioSource::SetVolume(float volume) {
    if (!std::isnan(volume)) volume_ = math::Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) return;
    // Rebasing has to come before the new pitch is stored, since Position uses the current one.
    // One-shots share the pitch and are rebased with the clip.
    Rebase(main_);
    for (auto& shot : oneShots_) Rebase(shot);
    pitch_ = math::Clamp(pitch, -kMaxPitch, kMaxPitch);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    if (playing_ && main_.clip) {
        if (loop_) {
            // Turning the loop off lets the current pass play out rather than ending at once.
            if (main_.clip->length() > 0) {
                Rebase(main_);
                // At 23 seconds into a looping 10-second clip the base becomes 3, leaving 7
                // seconds to play.
                main_.base = std::fmod(main_.base, static_cast<double>(main_.clip->length()));
            }
        } else if (!Sounding(main_, false)) {
            playing_ = false;  // it had ended: looping now does not bring it back
        }
    }
    loop_ = loop;
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay("play")) return;
    // Resuming also lets held one-shots go on, and it is recorded as a request of its own ahead of
    // the Play.
    if (paused_) UnPause();
    playing_ = true;
    main_ = Playback{clip_, 0, LocalTime()};
    Record(AudioRequest::Play, clip_);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!clip_ || !CanPlay("play")) return;
    if (paused_) UnPause();
    playing_ = true;
    // The wait is in local time, so pausing the source holds it. A negative or non-finite wait
    // starts the clip at once.
    main_ = Playback{clip_, 0, LocalTime() + (std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f)};
    Record(AudioRequest::PlayDelayed, clip_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on '" + ObjectName() + "': PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    // Finished one-shots are dropped here, when the next one is added, or all together on a stop.
    std::erase_if(oneShots_, [this](const Playback& p) { return !Sounding(p, false); });
    // Unlike Play this does not resume a paused source: the one-shot waits at its beginning until
    // UnPause.
    oneShots_.push_back(Playback{clip, 0, LocalTime()});
    Record(AudioRequest::PlayOneShot, clip, std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f);
}

void AudioSource::StopSilently() {
    if (paused_) {
        // Moving the reference to now keeps the paused span out of local time once the clock runs
        // again.
        localRef_ = Clock();
        paused_ = false;
    }
    playing_ = false;
    main_ = Playback{};
    oneShots_.clear();
}

void AudioSource::Stop() {
    Record(AudioRequest::Stop, clip_);
    StopSilently();
}

void AudioSource::Pause() {
    if (paused_) return;
    // Read before the flag is set: once paused, LocalTime returns the old base, and the time since
    // the last resume would be lost.
    localBase_ = LocalTime();
    paused_ = true;
    Record(AudioRequest::Pause, clip_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    localRef_ = Clock();
    paused_ = false;
    Record(AudioRequest::UnPause, clip_);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (playing_ && Sounding(main_, loop_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [this](const Playback& p) { return Sounding(p, false); });
}

float AudioSource::time() const {
    if (!playing_ || !Sounding(main_, loop_)) return 0;
    const double length = main_.clip->length();
    const double pos = Position(main_);
    // An empty looping clip still counts as sounding, and fmod by 0 would give NaN.
    if (length <= 0) return 0;
    return static_cast<float>(loop_ ? std::fmod(pos, length) : std::min(pos, length));
}

void AudioSource::SetTime(float seconds) {
    if (!playing_ || !main_.clip || std::isnan(seconds)) return;
    // This moves the start up to now, so the time already played is not added to the new place. A
    // delayed clip keeps its wait and then begins at the place set.
    Rebase(main_);
    main_.base = math::Clamp(seconds, 0.0f, main_.clip->length());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { StopSilently(); }

}  // namespace gatehold::platform
