#pragma once
// The game's music and its sound switches. The switches live in BasicUserData, so they are the
// player's choice across runs; this controller is the one place that reads and writes them. The
// mixer levels are not stored: the sound switch is applied one second after the controller is
// made, the music switch whenever the menu music starts.
//
// The menu and in-match tracks come from GlobalConfig. The in-match track is drawn once per run,
// at the first match, and every later match of the run plays the same one.
#include <optional>

#include "framework/boot/SingletonMono.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/audio/AudioMixerController.h"
#include "presentation/audio/MusicConfig.h"

namespace gatehold {

class MusicController : public SingletonMono<MusicController> {
    GATEHOLD_TYPE(MusicController)
public:
    // The music fades this long when its switch changes.
    static constexpr float kMusicFadeSeconds = 0.2f;
    // The sound switch is applied this long after the controller is made.
    static constexpr float kSfxApplyDelaySeconds = 1;

    // The music group, every sound effect, and the in-match sound effects; each may be none.
    platform::ObjectRef<AudioMixerController> musicGroupMixer;
    platform::ObjectRef<AudioMixerController> sfxGroupMixer;
    platform::ObjectRef<AudioMixerController> ingameSfxMixer;
    // Without a player, music of that kind does not play.
    platform::ObjectRef<platform::AudioSource> menuMusicPlayer;
    platform::ObjectRef<platform::AudioSource> ingameMusicPlayer;

    template <class V>
    void Visit(V& v) {
        v("musicGroupMixer", musicGroupMixer);
        v("sfxGroupMixer", sfxGroupMixer);
        v("ingameSfxMixer", ingameSfxMixer);
        v("menuMusicPlayer", menuMusicPlayer);
        v("ingameMusicPlayer", ingameMusicPlayer);
    }

    // Stops the in-match music; applies the music switch and, unless the menu player already
    // plays, starts a random menu track. With no menu tracks it only stops the in-match music.
    void PlayMenuMusic();
    void StopMenuMusic();
    // Stops the menu music; plays the run's in-match track again from its start, or draws it.
    void PlayIngameMusic();
    void StopIngameMusic();
    // Stops the menu music; unless the in-match player already plays, draws a track other than
    // the current one (the only track again when there is no other) and plays it.
    void PlayRandomIngameMusic();

    // BasicUserData's switches; on when the block cannot be had (after quit).
    virtual bool IsMusicOn() const;
    virtual bool IsSfxOn() const;

    // Store the switch and apply it: the music group fades open or shut, the sound-effects
    // group opens or mutes at once. A change marks BasicUserData dirty, so it is written with
    // the next timed save or the pause save, not only at quit: a phone kills a backgrounded game
    // without a quit, and the player's choice must not be lost with it. Storing the value
    // already held marks nothing (the menu applies the stored switch every time it shows).
    virtual void SetMusicOn(bool on);
    virtual void SetSfxOn(bool on);
    // Opens or mutes the in-match sound effects; nothing is stored.
    void SetGameSfxOn(bool on);
    // Holds the music group shut (faded, as the switch does) without touching the player's music
    // switch, for a screen that must be silent while it shows; letting go applies the switch
    // again. The switch may still be changed meanwhile: it is stored, and heard once let go.
    void SetMusicMuted(bool muted);
    bool IsMusicMuted() const { return musicMuted_; }

    // The in-match track of the run; none until the first match draws it.
    const std::optional<MusicConfig>& InGameMusicConfig() const { return inGameMusicConfig_; }
    // The menu track given to the menu player last.
    const std::optional<MusicConfig>& MenuMusicConfig() const { return menuMusicConfig_; }
    // The track that plays now, the menu's first; none when neither player plays.
    std::optional<MusicConfig> PlayingTrack() const;

protected:
    void OnCreated() override;

private:
    // Gives the track's clip to the player and starts it; false, logged, when the clip is missing.
    static bool Start(platform::AudioSource& player, const MusicConfig& track);
    // Fades the music group open when the switch is on and nothing holds it shut, else shut.
    void ApplyMusicLevel(bool on);

    platform::Executer executer_;
    std::optional<MusicConfig> inGameMusicConfig_;
    std::optional<MusicConfig> menuMusicConfig_;
    bool musicMuted_ = false;
};

}  // namespace gatehold
