/*
 * Compares whole UI dumps to pin down the lines they give to audio: the music with its level, the
 * sources that play, and the UI sounds since the last dump. No view is shown here, so the dumps
 * start with "nothing shown". The fixture prepares the music rows, clips and mixer, and each test
 * builds its own controller through Music and drives it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/UiDump.h"
#include "framework/boot/GlobalConfig.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UISoundLibrary.h"
#include "presentation/audio/AudioMixerController.h"
#include "presentation/audio/MusicController.h"
#include "tests/framework/UserBlockFixture.h"

namespace gatehold::app {
namespace {

using platform::AudioClips;
using platform::AudioSource;
using platform::GameObject;

class UiDumpAudioTest : public test::UserBlockFixture {
protected:
    void SetUp() override {
        UserBlockFixture::SetUp();
        test::Put(config_ / "GameAssets/GlobalConfig.json", R"({
            "menuMusics": [{"id": 1, "name": "Menu One", "audioClip": "Music/Menu1"}],
            "ingameMusics": [{"id": 11, "name": "Battle One", "audioClip": "Music/Battle1"}]})");
        // Must follow the write above, or the music rows of this test would not be the ones
        // loaded.
        GlobalConfig::Reload();
        AudioClips::Register("Music/Menu1", 90);
        AudioClips::Register("Music/Battle1", 90);
        auto mixer = platform::AudioMixer::Create(AudioMixerController::kMixerName);
        // The starting value is the "0 dB" the dumps show until the music is switched off.
        mixer->ExposeParameter("MusicVolume", 0);
    }

    static AudioSource* Source(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<AudioSource>([](AudioSource& s) {
            // With this off a source stays silent until a test plays it, so the test decides what
            // the dump lists.
            s.playOnAwake = false;
            s.SetLoop(true);
        });
    }

    // Without a mixer musicGroupMixer stays null, which is the case where the dump has no level to
    // print.
    MusicController* Music(bool withMixer) {
        GameObject* root = GameObject::Create("Music");
        AudioMixerController* mixer = nullptr;
        if (withMixer)
            mixer = GameObject::Create("MusicMixer", root)->AddComponent<AudioMixerController>(
                [](AudioMixerController& c) { c.volumeParam = "MusicVolume"; });
        AudioSource* menu = Source("MenuPlayer", root);
        AudioSource* ingame = Source("IngamePlayer", root);
        return root->AddComponent<MusicController>([&](MusicController& m) {
            m.musicGroupMixer = mixer;
            m.menuMusicPlayer = menu;
            m.ingameMusicPlayer = ingame;
        });
    }

    static void Seconds(double s) {
        // Half a second gives 30 frames of 1/60 s. Rounding keeps a product just under a whole
        // number from losing a frame.
        platform::Engine::StepFrames(static_cast<int>(std::lround(s * 60)), 1.0 / 60.0);
    }
};

TEST_F(UiDumpAudioTest, TheMusicThatPlaysShowsWithItsLevel) {
    MusicController* music = Music(true);
    EXPECT_EQ(UiDump::Dump(), "nothing shown\n") << "nothing plays yet";

    music->PlayMenuMusic();
    EXPECT_EQ(UiDump::Dump(), "nothing shown\nmusic: \"Menu One\" playing 0 dB\n");
    music->SetMusicOn(false);
    Seconds(0.5);
    // Switching the music off mutes the group and does not stop the track, so the line stays and
    // only its level drops.
    EXPECT_EQ(UiDump::Dump(), "nothing shown\nmusic: \"Menu One\" playing -80 dB\n");

    music->PlayIngameMusic();
    // The battle track starts at -80 dB at once, because the level belongs to the group that both
    // players share.
    EXPECT_EQ(UiDump::Dump(), "nothing shown\nmusic: \"Battle One\" playing -80 dB\n");
    music->StopIngameMusic();
    EXPECT_EQ(UiDump::Dump(), "nothing shown\n");
}

TEST_F(UiDumpAudioTest, WithoutAMusicGroupTheLevelIsLeftOut) {
    Music(false)->PlayIngameMusic();
    EXPECT_EQ(UiDump::Dump(), "nothing shown\nmusic: \"Battle One\" playing\n");
}

TEST_F(UiDumpAudioTest, PlayingSourcesShowBeforeTheUiSoundsOfTheLastLine) {
    MusicController* music = Music(true);
    music->PlayMenuMusic();
    AudioSource* roar = Source("Boss");
    roar->SetClip(AudioClips::Register("Sfx/Roar", 2));
    AudioSource* hit = Source("Hero");
    hit->SetClip(AudioClips::Register("Sfx/Hit", 2));
    // Has a clip but is never played, so its absence from the dump shows that a clip alone is not
    // enough.
    AudioSource* quiet = Source("Trap");
    quiet->SetClip(AudioClips::Register("Sfx/Snap", 2));
    // Played before the roar yet listed after it: the dump does not follow the order of the Play
    // calls.
    hit->Play();
    roar->Play();
    platform::UISoundLibrary::Play("click");

    // The dump moves this cursor past the UI sounds it reports, which is why "click" is missing
    // from the second dump.
    size_t cursor = 0;
    EXPECT_EQ(UiDump::Dump(&cursor),
              "nothing shown\n"
              "music: \"Menu One\" playing 0 dB\n"
              "sounds playing: \"Roar\" \"Hit\"\n"
              "sounds: \"click\"\n");
    roar->Stop();
    EXPECT_EQ(UiDump::Dump(&cursor),
              "nothing shown\n"
              "music: \"Menu One\" playing 0 dB\n"
              "sounds playing: \"Hit\"\n")
        << "the UI sound was reported; the source still plays";
}

}  // namespace
}  // namespace gatehold::app
