/*
 * Checks how the music and sound switches become mixer volumes and how tracks are chosen for the
 * menu and for a match. The first fixture writes clip, mixer and track lists as config files,
 * builds a scene from JSON and reads results from the mixer parameters, the two AudioSources and
 * the stored user data. A volume of 0 is open and -80 is shut; a fade between them needs the clock
 * moved with Seconds before its result can be read. The second fixture drives a single mixer
 * controller directly, to test fades, immediate writes and missing parameters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/data/BasicUserData.h"
#include "app/GameTypes.h"
#include "framework/boot/GlobalConfig.h"
#include "platform/Random.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "presentation/audio/AudioMixerController.h"
#include "presentation/audio/MusicController.h"
#include "tests/support/Capture.h"
#include "tests/presentation/AudioClock.h"
#include "tests/presentation/WidgetFixture.h"

namespace gatehold {
namespace {

using platform::AudioSource;
using platform::Engine;
using platform::GameObject;

using test::audio::kFrame;
using test::audio::Seconds;

// The music scene as a layout would hold it: the controller with its three mixer controllers
// and its two players below it.
constexpr const char* kScene = R"({"name": "Music", "components": [
    {"type": "MusicController", "musicGroupMixer": "MusicMixer", "sfxGroupMixer": "SfxMixer",
     "ingameSfxMixer": "IngameSfxMixer", "menuMusicPlayer": "MenuPlayer", "ingameMusicPlayer": "IngamePlayer"}],
  "children": [
    {"name": "MusicMixer", "components": [{"type": "AudioMixerController", "volumeParam": "MusicVolume"}]},
    {"name": "SfxMixer", "components": [{"type": "AudioMixerController", "volumeParam": "SfxVolume"}]},
    {"name": "IngameSfxMixer", "components": [{"type": "AudioMixerController", "volumeParam": "IngameSfxVolume"}]},
    {"name": "MenuPlayer", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": false}]},
    {"name": "IngamePlayer", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": false}]}]})";

class MusicControllerTest : public test::WidgetFixture {
protected:
    // The base SetUp goes first because config_ belongs to it. All three mixer parameters start at
    // 0, so a later -80 must have been written by the controller.
    void SetUp() override {
        WidgetFixture::SetUp();
        std::filesystem::create_directories(config_ / "Audio");
        test::Put(config_ / "Audio/AudioClips.json", R"({"Music/Menu1": 90, "Music/Menu2": 80,
            "Music/Battle1": 120, "Music/Battle2": 110, "Music/Battle3": 100})");
        test::Put(config_ / "Audio/GameMixer.json", R"({"groups": ["Master", "Music", "SFX"],
            "parameters": {"MusicVolume": 0, "SfxVolume": 0, "IngameSfxVolume": 0}})");
        // Each list has more than one track, so a random pick has a choice. The audioClip paths
        // have to match the keys in AudioClips.json.
        Tracks(R"([{"id": 1, "name": "Menu One", "audioClip": "Music/Menu1"},
                   {"id": 2, "name": "Menu Two", "audioClip": "Music/Menu2"}])",
               R"([{"id": 11, "name": "Battle One", "audioClip": "Music/Battle1"},
                   {"id": 12, "name": "Battle Two", "audioClip": "Music/Battle2"},
                   {"id": 13, "name": "Battle Three", "audioClip": "Music/Battle3"}])");
        // The scene names its components by type string, so the types must be registered before
        // Build.
        RegisterGameTypes();
    }

    // Replaces both lists at once and reloads the config, so a test can also call it after Build
    // to change the tracks under a living controller.
    void Tracks(const std::string& menu, const std::string& ingame) {
        test::Put(config_ / "GameAssets/GlobalConfig.json",
                  R"({"menuMusics": )" + menu + R"(, "ingameMusics": )" + ingame + "}");
        GlobalConfig::Reload();
    }

    MusicController* Build() {
        GameObject* root = platform::BuildObjectFromData(nlohmann::json::parse(kScene), nullptr, "test");
        music_ = root->GetComponent<MusicController>();
        // The controller from the scene must be the one Ins returns, or callers of Ins would drive
        // a different object from the one tested.
        EXPECT_EQ(MusicController::Ins(), music_);
        return music_;
    }

    static float Volume(const std::string& param) {
        // 999 lies outside the volumes used here, so a failed read cannot pass for a real value.
        float db = 999;
        EXPECT_TRUE(AudioMixerController::Mixer()->GetFloat(param, db)) << param;
        return db;
    }
    // Menu and Ingame dereference music_, which is null until Build has run.
    AudioSource& Menu() const { return *music_->menuMusicPlayer; }
    AudioSource& Ingame() const { return *music_->ingameMusicPlayer; }
    static std::string ClipOf(const AudioSource& s) { return s.clip() ? s.clip()->name() : ""; }
    // Counts Play requests by object name in the history shared by all sources. Unlike isPlaying,
    // this shows whether a playing source was started again.
    static int Plays(const AudioSource& s) {
        int n = 0;
        for (const auto& r : AudioSource::History())
            n += r.request == platform::AudioRequest::Play && r.object == s.gameObject().Name() ? 1 : 0;
        return n;
    }

    MusicController* music_ = nullptr;
};

TEST_F(MusicControllerTest, MusicOnOffAndOnAgainEndsOpenAndTheChoiceIsSaved) {
    BasicUserData::Ins()->musicOn = false;  // the player had turned the music off
    BasicUserData::Ins()->Save();
    Build();
    music_->SetMusicOn(true);
    Seconds(0.1);
    music_->SetMusicOn(false);
    music_->SetMusicOn(true);  // at once: the fade to silence is stopped
    // Longer than a whole fade, so a fade to silence that had not been stopped would have reached
    // -80 by now.
    Seconds(0.5);
    EXPECT_EQ(Volume("MusicVolume"), 0);
    EXPECT_FALSE(music_->musicGroupMixer->IsFading());
    EXPECT_TRUE(music_->IsMusicOn());
    EXPECT_TRUE(BasicUserData::Ins()->dirty);

    // The test does not call Save after the switches, so the choice has to be stored by way of
    // this pause.
    Engine::SendApplicationPause(true);  // sent to the background, then killed there
    Restart();
    EXPECT_TRUE(BasicUserData::Ins()->musicOn);
}

TEST_F(MusicControllerTest, TheMusicFadesShutAndOpenOverAFifthOfASecond) {
    Build();
    music_->SetMusicOn(false);
    // Halfway through a 0.2 s fade, so the volume must lie strictly between both ends. The next
    // step brings the total to 0.25 s, just past the end.
    Seconds(0.1);
    const float midway = Volume("MusicVolume");
    EXPECT_LT(midway, 0);
    EXPECT_GT(midway, -80);
    Seconds(0.15);
    EXPECT_EQ(Volume("MusicVolume"), -80);
    EXPECT_FALSE(BasicUserData::Ins()->musicOn);

    music_->SetMusicOn(true);
    Seconds(0.25);
    EXPECT_EQ(Volume("MusicVolume"), 0);
}

TEST_F(MusicControllerTest, AMuteHoldsTheMusicShutWithoutTouchingThePlayersSwitch) {
    Build();
    // Save clears dirty, so the check below sees only what the mute itself changes.
    BasicUserData::Ins()->Save();
    music_->SetMusicMuted(true);
    music_->SetMusicMuted(true);  // asked twice, as a dialog shown again before it hid
    Seconds(0.25);
    EXPECT_EQ(Volume("MusicVolume"), -80);
    // IsMusicOn gives the player's switch, not what can be heard: it is true here at a volume of
    // -80.
    EXPECT_TRUE(music_->IsMusicOn());
    EXPECT_FALSE(BasicUserData::Ins()->dirty) << "nothing of the player's changed";
    music_->PlayMenuMusic();  // applies the stored switch, which the mute still holds shut
    Seconds(0.25);
    EXPECT_EQ(Volume("MusicVolume"), -80);
    // One release undoes both requests above: the mute is a state, not a count.
    music_->SetMusicMuted(false);
    Seconds(0.25);
    EXPECT_EQ(Volume("MusicVolume"), 0);

    // A switch turned off meanwhile is stored, and heard once the mute goes.
    music_->SetMusicMuted(true);
    music_->SetMusicOn(false);
    EXPECT_FALSE(BasicUserData::Ins()->musicOn);
    music_->SetMusicMuted(false);
    Seconds(0.25);
    EXPECT_EQ(Volume("MusicVolume"), -80);
}

TEST_F(MusicControllerTest, TheSoundSwitchesActAtOnceAndOnlyTheSfxSwitchIsStored) {
    Build();
    BasicUserData::Ins()->Save();
    music_->SetGameSfxOn(false);
    // Read without moving the clock: unlike the music switch, the sound switches do not fade.
    EXPECT_EQ(Volume("IngameSfxVolume"), -80);
    EXPECT_FALSE(BasicUserData::Ins()->dirty) << "the in-match switch is not the player's choice";
    music_->SetGameSfxOn(true);
    EXPECT_EQ(Volume("IngameSfxVolume"), 0);

    music_->SetSfxOn(false);
    EXPECT_EQ(Volume("SfxVolume"), -80);
    EXPECT_FALSE(music_->IsSfxOn());
    EXPECT_TRUE(BasicUserData::Ins()->dirty);
    music_->SetSfxOn(true);
    EXPECT_EQ(Volume("SfxVolume"), 0);
}

TEST_F(MusicControllerTest, TheStoredSoundSwitchIsAppliedOneSecondAfterTheControllerIsMade) {
    BasicUserData::Ins()->soundOn = false;
    Build();
    // The two waits bracket the delay: at 0.95 s the mixer still has its initial 0, and at 1 s the
    // stored switch has brought it to -80.
    Seconds(0.95);
    EXPECT_EQ(Volume("SfxVolume"), 0);
    Seconds(0.05);
    EXPECT_EQ(Volume("SfxVolume"), -80);
}

TEST_F(MusicControllerTest, WithoutMixersOrPlayersTheSwitchesAreStillStored) {
    MusicController* bare = MusicController::Ins();  // made on demand, nothing attached
    bare->SetMusicOn(false);
    bare->SetSfxOn(false);
    bare->SetGameSfxOn(false);
    bare->PlayMenuMusic();
    bare->PlayIngameMusic();
    EXPECT_FALSE(BasicUserData::Ins()->musicOn);
    EXPECT_FALSE(BasicUserData::Ins()->soundOn);
    // The fixture's track lists are filled, so having no track here comes from the missing players
    // and not from an empty list.
    EXPECT_EQ(bare->PlayingTrack(), std::nullopt);
    EXPECT_EQ(bare->InGameMusicConfig(), std::nullopt);
}

TEST_F(MusicControllerTest, TheMenuMusicAppliesTheMusicSwitchAndStartsOnce) {
    BasicUserData::Ins()->musicOn = false;
    Build();
    // Started first so that PlayMenuMusic has in-match music to stop.
    music_->PlayIngameMusic();
    music_->PlayMenuMusic();
    EXPECT_FALSE(Ingame().isPlaying());
    EXPECT_TRUE(Menu().isPlaying());
    ASSERT_TRUE(music_->MenuMusicConfig());
    // The clip's name lacks the folder, and substr(6) drops the six characters of "Music/":
    // "Music/Menu1" becomes "Menu1".
    EXPECT_EQ(ClipOf(Menu()), music_->MenuMusicConfig()->audioClip.substr(6));
    EXPECT_EQ(music_->PlayingTrack(), music_->MenuMusicConfig());
    Seconds(0.25);
    EXPECT_EQ(Volume("MusicVolume"), -80) << "the stored switch was off";

    music_->PlayMenuMusic();
    EXPECT_EQ(Plays(Menu()), 1) << "it was already playing";
    music_->StopMenuMusic();
    EXPECT_EQ(music_->PlayingTrack(), std::nullopt);
}

TEST_F(MusicControllerTest, AnEmptyListPlaysNoMusicOfThatKind) {
    Tracks("[]", "[]");
    BasicUserData::Ins()->musicOn = false;
    Build();
    // With no tracks to draw from, the controller cannot start this source, so the test does it by
    // hand to give PlayMenuMusic something to stop.
    Ingame().SetClip(platform::AudioClips::Load("Music/Battle1"));
    Ingame().Play();
    music_->PlayMenuMusic();
    EXPECT_FALSE(Ingame().isPlaying()) << "the in-match music stops all the same";
    EXPECT_FALSE(Menu().isPlaying());
    Seconds(0.5);
    EXPECT_EQ(Volume("MusicVolume"), 0) << "the switch is not applied without menu tracks";

    Menu().SetClip(platform::AudioClips::Load("Music/Menu1"));
    Menu().Play();
    music_->PlayIngameMusic();
    EXPECT_FALSE(Menu().isPlaying());
    EXPECT_FALSE(Ingame().isPlaying());
    EXPECT_EQ(music_->InGameMusicConfig(), std::nullopt);
}

TEST_F(MusicControllerTest, TheFirstMatchsTrackPlaysInEveryLaterMatchOfTheRun) {
    std::set<std::string> firstPicks;
    for (uint64_t seed = 0; seed < 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each seed gets a run of its own. The choice lasts for a whole run, so without the
        // restart the first seed's track would be found again every time.
        Restart();
        RegisterGameTypes();
        // Seeded before any track is drawn, so each seed gives a repeatable pick.
        platform::Random::Default().Seed(seed);
        Build();
        music_->PlayMenuMusic();
        music_->PlayIngameMusic();
        EXPECT_FALSE(Menu().isPlaying());
        ASSERT_TRUE(music_->InGameMusicConfig());
        const MusicConfig first = *music_->InGameMusicConfig();
        firstPicks.insert(first.name);
        for (int match = 2; match <= 4; ++match) {
            // Moves the playback position on, so that the time of 0 checked below proves a fresh
            // start and not a resumed one.
            Seconds(3);
            music_->StopIngameMusic();
            music_->PlayMenuMusic();
            music_->PlayIngameMusic();
            EXPECT_EQ(music_->InGameMusicConfig(), first) << "match " << match;
            EXPECT_EQ(ClipOf(Ingame()), first.audioClip.substr(6));
            EXPECT_EQ(Ingame().time(), 0) << "from its start";
            EXPECT_EQ(music_->PlayingTrack(), first);
        }
    }
    // A fixed first choice would leave one name in the set after all eight seeds.
    EXPECT_GT(firstPicks.size(), 1u) << "the first match's track is drawn";
}

TEST_F(MusicControllerTest, ANewRandomTrackIsAnotherOneOrTheOnlyOne) {
    Build();
    music_->PlayIngameMusic();
    const MusicConfig first = *music_->InGameMusicConfig();
    music_->PlayRandomIngameMusic();
    EXPECT_EQ(music_->InGameMusicConfig(), first) << "the player was playing: nothing changes";
    for (int i = 0; i < 10; ++i) {
        // A copy, since the controller's own choice changes with the next draw.
        const MusicConfig before = *music_->InGameMusicConfig();
        // The stop is needed because a playing source makes PlayRandomIngameMusic do nothing, as
        // checked above. Ten rounds make luck unlikely: if the current track of three could be
        // drawn again, all ten would differ with a chance of (2/3)^10, about 2%.
        music_->StopIngameMusic();
        music_->PlayRandomIngameMusic();
        EXPECT_NE(music_->InGameMusicConfig(), before);
        EXPECT_TRUE(Ingame().isPlaying());
    }

    Tracks("[]", R"([{"id": 11, "name": "Battle One", "audioClip": "Music/Battle1"}])");
    // Two rounds, because the first may still be a change from a track of the old list. In the
    // second the current track is the only one, so leaving it out would leave nothing to play.
    music_->StopIngameMusic();
    music_->PlayRandomIngameMusic();
    music_->StopIngameMusic();
    music_->PlayRandomIngameMusic();
    EXPECT_EQ(music_->InGameMusicConfig()->name, "Battle One");
    EXPECT_TRUE(Ingame().isPlaying()) << "the only track plays again";
}

TEST_F(MusicControllerTest, ATrackWithoutAClipIsLoggedAndPlaysNothing) {
    Tracks(R"([{"id": 1, "name": "Lost", "audioClip": "Music/Nowhere"}])",
           R"([{"id": 11, "name": "Gone", "audioClip": ""}])");
    Build();
    test::LogRecorder log;
    music_->PlayMenuMusic();
    music_->PlayIngameMusic();
    EXPECT_FALSE(Menu().isPlaying());
    EXPECT_FALSE(Ingame().isPlaying());
    // A track whose clip cannot be found is not kept as the current choice either, so callers see
    // none instead of one that is silent.
    EXPECT_EQ(music_->MenuMusicConfig(), std::nullopt);
    EXPECT_EQ(music_->InGameMusicConfig(), std::nullopt);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "Music \"Lost\" (1): no audio clip at \"Music/Nowhere\""));
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "Music \"Gone\" (11)"));
}

TEST_F(MusicControllerTest, APlayerStartedByItsSceneIsKnownByItsClip) {
    Build();
    Menu().SetClip(platform::AudioClips::Load("Music/Menu2"));
    Menu().Play();
    ASSERT_TRUE(music_->PlayingTrack());
    // The controller did not pick this track, so the name is the clip's, "Menu2", and not the
    // "Menu Two" of the configured list.
    EXPECT_EQ(music_->PlayingTrack()->name, "Menu2");
}

// The mixer controller on its own.
class AudioMixerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mixer is created under the name the controller uses, and its parameter exposed,
        // before the controller exists. The test keeps its own pointer so that it can read the
        // mixer after the controller is destroyed.
        mixer_ = platform::AudioMixer::Create(AudioMixerController::kMixerName);
        mixer_->ExposeParameter("Volume", 0);
        controller_ = GameObject::Create("Mixer")->AddComponent<AudioMixerController>(
            [](AudioMixerController& c) { c.volumeParam = "Volume"; });
    }
    float Volume() const {
        // GetVolume leaves its argument alone when it fails, so a failed read shows up as 999.
        float db = 999;
        controller_->GetVolume(db);
        return db;
    }
    std::shared_ptr<platform::AudioMixer> mixer_;
    AudioMixerController* controller_ = nullptr;
};

TEST_F(AudioMixerControllerTest, AFadeStopsTheEarlierOneAndMuteDoesNot) {
    controller_->ToMute(1);
    Seconds(0.5);
    const float halfway = Volume();
    EXPECT_LT(halfway, 0);
    controller_->SetVolume(-10, 0.5f);  // from where the first fade got to
    Seconds(0.05);
    EXPECT_GT(Volume(), halfway - 0.001f) << "no longer heading for -80";
    // This goes past the end of both fades: the second needs 0.5 s, and the first would have ended
    // 1 s after its start. Had the first survived, it would have driven the volume to -80.
    Seconds(0.6);
    EXPECT_EQ(Volume(), -10);

    controller_->ToUnmute(1);
    Seconds(0.1);
    // Mute writes -80 directly and leaves the running fade alone, so the value holds only until
    // the fade's next frame.
    controller_->Mute();
    EXPECT_EQ(Volume(), -80);
    Engine::Step(kFrame);
    EXPECT_GT(Volume(), -80) << "the fade goes on writing";
    Seconds(1.1);
    EXPECT_EQ(Volume(), 0);
}

TEST_F(AudioMixerControllerTest, AFadeOfNoTimeSetsAtOnceAndDiesWithItsController) {
    controller_->SetVolume(-20, 0);
    EXPECT_EQ(Volume(), -20);
    // A negative duration is treated like zero: the target is written within the call, with no
    // frame needed.
    controller_->SetVolume(-30, -1);
    EXPECT_EQ(Volume(), -30);

    controller_->ToUnmute(1);
    Seconds(0.1);
    Engine::DestroyImmediate(&controller_->gameObject());
    float db = 0;
    ASSERT_TRUE(mixer_->GetFloat("Volume", db));
    // Long enough for the fade to have finished at 0 if it had outlived its controller; the value
    // must instead stay where the destruction left it.
    Seconds(1);
    float after = 0;
    mixer_->GetFloat("Volume", after);
    EXPECT_EQ(after, db);
}

TEST_F(AudioMixerControllerTest, AParameterTheMixerLacksIsLoggedAndLeftAlone) {
    // The parameter name is read at each call, so changing it after creation takes effect.
    controller_->volumeParam = "Missing";
    test::LogRecorder log;
    controller_->Mute();
    controller_->ToUnmute(0.5f);
    float db = 5;
    EXPECT_FALSE(controller_->GetVolume(db));
    EXPECT_EQ(db, 5);
    // Two writes, two warnings: the failed GetVolume adds none, and it leaves db at 5.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "cannot set \"Missing\""), 2);

    platform::AudioMixer::Reset();  // no mixer at all
    EXPECT_FALSE(controller_->GetVolume(db));
    controller_->Unmute();
    // Without a mixer a write gives the same warning as with a missing parameter, which takes the
    // count from 2 to 3.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "cannot set \"Missing\""), 3);
}

}  // namespace
}  // namespace gatehold
