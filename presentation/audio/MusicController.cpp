/*
 * Picks and starts the menu and in-match music and carries the music and sound switches to the
 * mixer controllers. Each play method first stops the other kind of music. A drawn track is
 * remembered only once its clip has loaded, and a remembered in-match track makes PlayIngameMusic
 * replay it instead of drawing. Switches go to BasicUserData first and then to the mixer, where
 * the music level also depends on musicMuted_.
 */
#include "presentation/audio/MusicController.h"

#include "framework/data/BasicUserData.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/util/ListExt.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

namespace gatehold {
namespace {

// Writes one switch of the block; marks the block dirty only when the value changes.
void Store(bool BasicUserData::*field, bool on) {
    BasicUserData* data = BasicUserData::Ins();
    // Without a block nothing is stored, but the calling setters still go on to change the mixer
    // level.
    if (!data || data->*field == on) return;
    data->*field = on;
    data->dirty = true;
}

const std::vector<MusicConfig>* MenuTracks() {
    // The pointer leads into the config's own list and is null without a config; callers treat
    // null and empty alike.
    const GlobalConfig* config = GlobalConfig::Ins();
    return config ? &config->menuMusics : nullptr;
}

const std::vector<MusicConfig>* IngameTracks() {
    const GlobalConfig* config = GlobalConfig::Ins();
    return config ? &config->ingameMusics : nullptr;
}

}  // namespace

void MusicController::OnCreated() {
    SingletonMono<MusicController>::OnCreated();
    executer_.Bind(&gameObject());
    platform::Ref<MusicController> self(this);
    // Passing the stored switch back in changes no data, so the call only brings the mixer into
    // line. The Ref covers a controller destroyed during the delay.
    executer_.Delay(kSfxApplyDelaySeconds, [self] {
        if (self) self->SetSfxOn(self->IsSfxOn());
    });
}

bool MusicController::IsMusicOn() const {
    const BasicUserData* data = BasicUserData::Ins();
    return data ? data->musicOn : true;
}

bool MusicController::IsSfxOn() const {
    const BasicUserData* data = BasicUserData::Ins();
    return data ? data->soundOn : true;
}

void MusicController::SetMusicOn(bool on) {
    Store(&BasicUserData::musicOn, on);
    ApplyMusicLevel(on);
}

void MusicController::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    // The level is worked out from the stored switch, so letting go while the music is switched
    // off keeps the group shut.
    ApplyMusicLevel(IsMusicOn());
}

void MusicController::ApplyMusicLevel(bool on) {
    if (AudioMixerController* mixer = musicGroupMixer.Get()) {
        if (on && !musicMuted_)
            mixer->ToUnmute(kMusicFadeSeconds);
        else
            mixer->ToMute(kMusicFadeSeconds);
    }
}

void MusicController::SetSfxOn(bool on) {
    Store(&BasicUserData::soundOn, on);
    if (AudioMixerController* mixer = sfxGroupMixer.Get()) {
        if (on)
            mixer->Unmute();
        else
            mixer->Mute();
    }
}

void MusicController::SetGameSfxOn(bool on) {
    if (AudioMixerController* mixer = ingameSfxMixer.Get()) {
        if (on)
            mixer->Unmute();
        else
            mixer->Mute();
    }
}

bool MusicController::Start(platform::AudioSource& player, const MusicConfig& track) {
    platform::AudioClipPtr clip = platform::AudioClips::Load(track.audioClip);
    // A missing clip returns before the player is touched, so it keeps the clip it had.
    if (!clip) {
        platform::Log::Warning("Music \"" + track.name + "\" (" + std::to_string(track.id) + "): no audio clip at \"" +
                               track.audioClip + "\"");
        return false;
    }
    player.SetClip(clip);
    player.Play();
    return true;
}

void MusicController::PlayMenuMusic() {
    StopIngameMusic();
    const std::vector<MusicConfig>* tracks = MenuTracks();
    if (!tracks || tracks->empty()) return;
    SetMusicOn(IsMusicOn());
    platform::AudioSource* player = menuMusicPlayer.Get();
    if (!player || player->isPlaying()) return;
    const std::optional<MusicConfig> track = ListExt::Random(*tracks);
    if (track && Start(*player, *track)) menuMusicConfig_ = track;
}

void MusicController::StopMenuMusic() {
    if (platform::AudioSource* player = menuMusicPlayer.Get()) player->Stop();
}

void MusicController::PlayIngameMusic() {
    StopMenuMusic();
    const std::vector<MusicConfig>* tracks = IngameTracks();
    if (!tracks || tracks->empty()) return;
    if (inGameMusicConfig_) {
        // Start gave the player its clip when the track was drawn, so none is loaded again here.
        if (platform::AudioSource* player = ingameMusicPlayer.Get()) player->Play();
        return;
    }
    PlayRandomIngameMusic();
}

void MusicController::StopIngameMusic() {
    if (platform::AudioSource* player = ingameMusicPlayer.Get()) player->Stop();
}

void MusicController::PlayRandomIngameMusic() {
    StopMenuMusic();
    const std::vector<MusicConfig>* tracks = IngameTracks();
    if (!tracks || tracks->empty()) return;
    platform::AudioSource* player = ingameMusicPlayer.Get();
    if (!player || player->isPlaying()) return;
    // The current track is left out of the draw: with A and B listed and A current, only B can
    // come up. Before the first draw the whole list is open.
    std::optional<MusicConfig> track =
        inGameMusicConfig_ ? ListExt::Random(*tracks, {*inGameMusicConfig_}) : ListExt::Random(*tracks);
    // A list whose only track is the current one has no other to give: that one plays again.
    if (!track) track = inGameMusicConfig_;
    if (track && Start(*player, *track)) inGameMusicConfig_ = track;
}

std::optional<MusicConfig> MusicController::PlayingTrack() const {
    // A player started by its scene (its clip set there) plays no track of ours: it is known by
    // its clip's name.
    auto describe = [](const platform::AudioSource& player, const std::optional<MusicConfig>& known) {
        // The remembered track counts only while the player still holds that track's clip; a clip
        // set from elsewhere fails the comparison and is described by name alone, with id 0 and an
        // empty path.
        if (known && player.clip() && platform::AudioClips::Load(known->audioClip) == player.clip()) return *known;
        MusicConfig unknown;
        if (player.clip()) unknown.name = player.clip()->name();
        return unknown;
    };
    if (const platform::AudioSource* player = menuMusicPlayer.Get(); player && player->isPlaying())
        return describe(*player, menuMusicConfig_);
    if (const platform::AudioSource* player = ingameMusicPlayer.Get(); player && player->isPlaying())
        return describe(*player, inGameMusicConfig_);
    return std::nullopt;
}

}  // namespace gatehold
