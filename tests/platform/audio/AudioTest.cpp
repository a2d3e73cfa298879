/*
 * Tests audio playback that is worked out from game time, by stepping the engine in fixed frames
 * and asking sources whether they still play and where they are. Clips are registered with just a
 * path and a length, or read from a JSON list, and sources are built on fresh objects and driven
 * through play, pause, stop and loop calls. Clips, mixers, the listener's pause and volume and the
 * request history are static state shared by all sources, and Engine::Reset clears them, so
 * whatever a test needs has to be registered after a reset. Mixer tests cover decibel parameters,
 * groups and loading from config files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/MediaTypes.h"

namespace gatehold::platform {
namespace {

using test::LogCapture;
using test::TempFolder;

// Frames of 0.1 s keep the arithmetic of these tests readable.
constexpr double kStep = 0.1;

// Rounds to whole frames, since a quotient such as 1.9 / 0.1 can land just under 19 and a plain
// cast would lose a frame. Zero or negative seconds run no frames at all.
void Seconds(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) Engine::Step(kStep);
}

AudioSource* MakeSource(AudioClipPtr clip, bool loop = false) {
    GameObject* go = GameObject::Create("Speaker");
    // The settings go in through the initializer, which takes effect before the source awakes.
    // Clearing playOnAwake after AddComponent returns would be too late: the source would already
    // have started its clip and left a record in the history.
    return go->AddComponent<AudioSource>([&](AudioSource& s) {
        s.playOnAwake = false;
        s.SetClip(clip);
        s.SetLoop(loop);
    });
}

TEST(AudioClipTest, RegisteredClipsAreFoundByPathAndByName) {
    auto clip = AudioClips::Register("Sfx/Ui/Click", 0.25f);
    // The name is the last segment of the path, so Find needs "Click" where Load needs the whole
    // "Sfx/Ui/Click".
    EXPECT_EQ(clip->name(), "Click");
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    EXPECT_EQ(AudioClips::Load("Sfx/Ui/Click"), clip);
    EXPECT_EQ(AudioClips::Find("Click"), clip);
    EXPECT_EQ(AudioClips::Load("Sfx/Ui/Missing"), nullptr);
    EXPECT_EQ(AudioClips::Find("Missing"), nullptr);

    // Registering the path again replaces the clip.
    auto longer = AudioClips::Register("Sfx/Ui/Click", 1);
    EXPECT_EQ(AudioClips::Load("Sfx/Ui/Click"), longer);
    EXPECT_EQ(AudioClips::Find("Click"), longer);
}

TEST(AudioClipTest, RegisteringABadLengthOrNoPathThrows) {
    EXPECT_THROW(AudioClips::Register("", 1), std::invalid_argument);
    EXPECT_THROW(AudioClips::Register("A", -1), std::invalid_argument);
    // NaN needs its own case because every ordered comparison with it is false, so a check for
    // lengths below zero alone would let it through. Zero, tested last, is a valid length.
    EXPECT_THROW(AudioClips::Register("A", std::nanf("")), std::invalid_argument);
    EXPECT_THROW(AudioClips::Register("A", INFINITY), std::invalid_argument);
    EXPECT_NO_THROW(AudioClips::Register("A", 0));
}

TEST(AudioClipTest, TheClipListGivesLengthsAndLeavesBrokenEntriesOut) {
    TempFolder config;
    std::filesystem::create_directories(config / "Audio");
    test::Put(config / "Audio" / "AudioClips.json",
              R"({"Music/Menu": 92.5, "Sfx/Hit": 0.4, "Sfx/Bad": -1, "Sfx/Text": "long", "": 1})");
    Resources::SetConfigRoot(config.Path().string());
    // The capture has to exist before the first Load, because that call reads the list and reports
    // its broken entries.
    LogCapture log;
    auto menu = AudioClips::Load("Music/Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name(), "Menu");
    EXPECT_FLOAT_EQ(menu->length(), 92.5f);
    EXPECT_FLOAT_EQ(AudioClips::Load("Sfx/Hit")->length(), 0.4f);
    EXPECT_EQ(AudioClips::Load("Sfx/Bad"), nullptr);
    EXPECT_EQ(AudioClips::Load("Sfx/Text"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Audio/AudioClips.json.Sfx/Bad"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Audio/AudioClips.json.Sfx/Text"));
    // The three errors are the negative length, the text in place of a number and the empty path.
    // The two good entries still load, so one broken entry does not spoil the list.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);  // read once, however many loads
}

TEST(AudioClipTest, AClipListThatIsNotAnObjectGivesNoClips) {
    TempFolder config;
    std::filesystem::create_directories(config / "Audio");
    test::Put(config / "Audio" / "AudioClips.json", R"([1, 2])");
    Resources::SetConfigRoot(config.Path().string());
    LogCapture log;
    // With no entry to blame, the error names the file alone, and the lookup returns null instead
    // of throwing.
    EXPECT_EQ(AudioClips::Load("Music/Menu"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Audio/AudioClips.json"));
}

// How long a source counts as playing, on game time.
TEST(AudioSourceTest, PlaysForTheClipsLengthOnGameTime) {
    struct Case {
        const char* name;
        float length, pitch, timeScale;
        bool loop;
        // A negative value leaves that check out: -1 in stoppedAt means the source is not expected
        // to end, and -1 in stillPlayingAt means there is no moment at which it should still play.
        double stillPlayingAt, stoppedAt;  // seconds of unscaled frames after Play
    };
    // The expected end is length / (|pitch| * timeScale). A 2 s clip at pitch -2 ends after 2 / 2
    // = 1 s, and at time scale 0.5 after 2 / 0.5 = 4 s. A zero in either factor means the clip
    // gets no further, so it goes on counting as playing.
    const Case cases[] = {
        {"plain", 2, 1, 1, false, 1.9, 2.0},
        {"double pitch halves it", 2, 2, 1, false, 0.9, 1.0},
        {"negative pitch plays as fast", 2, -2, 1, false, 0.9, 1.0},
        {"half time scale doubles it", 2, 1, 0.5f, false, 3.9, 4.0},
        {"time scale 0 holds it", 2, 1, 0, false, 100, -1},
        {"pitch 0 holds it", 2, 0, 1, false, 100, -1},
        {"looping goes on", 2, 1, 1, true, 100, -1},
        {"an empty clip ends at once", 0, 1, 1, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the clip is registered, since a reset forgets clips. It also keeps one
        // row's objects and time from reaching the next.
        Engine::Reset();
        Time::SetTimeScale(c.timeScale);
        AudioSource* source = MakeSource(AudioClips::Register("Sfx/Tone", c.length), c.loop);
        source->SetPitch(c.pitch);
        source->Play();
        if (c.stillPlayingAt >= 0) {
            Seconds(c.stillPlayingAt);
            EXPECT_TRUE(source->isPlaying());
        }
        if (c.stoppedAt >= 0) {
            // Runs just the rest of the time: for the plain row 2.0 - 1.9 leaves one frame. For
            // the empty clip the difference is 0, so the source must already have ended right
            // after Play, without a frame in between.
            Seconds(c.stoppedAt - std::max(0.0, c.stillPlayingAt));
            EXPECT_FALSE(source->isPlaying());
            EXPECT_FLOAT_EQ(source->time(), 0);
        }
    }
}

TEST(AudioSourceTest, TimeRunsThroughTheClipAndWrapsWhenLooping) {
    AudioSource* once = MakeSource(AudioClips::Register("Sfx/Three", 3));
    AudioSource* looping = MakeSource(AudioClips::Load("Sfx/Three"), true);
    once->Play();
    looping->Play();
    Seconds(2.5);
    EXPECT_NEAR(once->time(), 2.5, 1e-4);
    EXPECT_NEAR(looping->time(), 2.5, 1e-4);
    // The total is now 3.5 s on a 3 s clip: the plain source has ended, while the looping one is
    // 3.5 - 3 = 0.5 s into its second pass.
    Seconds(1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_NEAR(looping->time(), 0.5, 1e-4);
}

TEST(AudioSourceTest, StopEndsAndPlayStartsOverFromTheBeginning) {
    AudioSource* source = MakeSource(AudioClips::Register("Sfx/Long", 10));
    source->Play();
    Seconds(4);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    source->Play();
    Seconds(1);
    EXPECT_NEAR(source->time(), 1, 1e-4);
    // Play while playing starts over.
    source->Play();
    EXPECT_NEAR(source->time(), 0, 1e-4);
}

TEST(AudioSourceTest, PauseHoldsThePlaceUntilUnpause) {
    AudioSource* source = MakeSource(AudioClips::Register("Sfx/Long", 3));
    source->Play();
    Seconds(1);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Longer than the whole 3 s clip, so the source would be over by now if paused time counted.
    // After UnPause 2 s remain, checked below as 1.9 s and then the last frame.
    Seconds(10);
    EXPECT_NEAR(source->time(), 1, 1e-4);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Seconds(1.9);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSourceTest, TheListenersPauseHoldsEverySourceButThoseThatIgnoreIt) {
    auto clip = AudioClips::Register("Music/Track", 2);
    AudioSource* held = MakeSource(clip);
    AudioSource* free = MakeSource(clip);
    free->ignoreListenerPause = true;
    held->Play();
    free->Play();
    Seconds(1);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    Seconds(5);
    // The two pauses report differently: a source under the listener's pause still counts as
    // playing, whereas its own Pause makes isPlaying false.
    EXPECT_TRUE(held->isPlaying()) << "held where it was, not ended";
    EXPECT_NEAR(held->time(), 1, 1e-4);
    // This one went on through the pause and had 1 + 5 = 6 s of time for a 2 s clip.
    EXPECT_FALSE(free->isPlaying());
    AudioListener::SetPause(false);
    Seconds(0.9);
    EXPECT_TRUE(held->isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(held->isPlaying());
}

TEST(AudioSourceTest, PitchChangesKeepThePlaceSoFar) {
    AudioSource* source = MakeSource(AudioClips::Register("Sfx/Four", 4));
    source->Play();
    Seconds(1);
    source->SetPitch(3);
    Seconds(0.5);
    // 1 s at pitch 1 plus 0.5 s at pitch 3 gives 1 + 1.5 = 2.5. Applying the new pitch to all the
    // elapsed time would give 4.5, already past the end of the clip.
    EXPECT_NEAR(source->time(), 2.5, 1e-4);
    source->SetPitch(9);  // clamped to 3
    EXPECT_FLOAT_EQ(source->pitch(), 3);
    // At the clamped pitch of 3 this covers 1.5 s of clip, exactly what is left between 2.5 and 4.
    Seconds(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSourceTest, LoopChangesWhilePlaying) {
    auto clip = AudioClips::Register("Sfx/Two", 2);
    // Turning the loop off lets the current pass end.
    AudioSource* looping = MakeSource(clip, true);
    looping->Play();
    Seconds(5);  // 1 s into the third pass
    looping->SetLoop(false);
    // The third pass began at 4 s and ends at 6 s, so the source has to last through 5.9 s and
    // stop one frame later.
    Seconds(0.9);
    EXPECT_TRUE(looping->isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(looping->isPlaying());
    // Turning it on after the clip ended does not start it again.
    looping->SetLoop(true);
    EXPECT_FALSE(looping->isPlaying());
}

TEST(AudioSourceTest, OneShotsSoundOverTheClipWithoutChangingIt) {
    auto music = AudioClips::Register("Music/Loop", 10);
    auto hit = AudioClips::Register("Sfx/Hit", 0.5f);
    AudioSource* source = MakeSource(music);
    source->PlayOneShot(hit, 0.5f);
    EXPECT_EQ(source->clip(), music);
    // Play was never called for the source's own clip, so isPlaying is true here through the
    // one-shot alone, and it turns false once the 0.5 s of the hit have passed.
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.4);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(hit);
    source->Stop();
    EXPECT_FALSE(source->isPlaying()) << "Stop silences one-shots too";

    LogCapture log;
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "PlayOneShot without a clip"));
}

TEST(AudioSourceTest, PlayDelayedCountsAsPlayingWhileItWaits) {
    AudioSource* source = MakeSource(AudioClips::Register("Sfx/One", 1));
    source->PlayDelayed(2);
    // The 2 s delay comes before the clip's own 1 s. At 1.5 s the source is still waiting at
    // position 0, at 2.5 s it is 0.5 s in, and at 3 s it ends.
    Seconds(1.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    Seconds(1);
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    Seconds(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSourceTest, ASourceThatIsNotLivePlaysNothingAndSaysSo) {
    AudioSource* source = MakeSource(AudioClips::Register("Sfx/One", 1));
    source->SetEnabled(false);
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "cannot play"));

    source->SetEnabled(true);
    // The component is enabled again but its object is inactive, and that alone is enough to
    // refuse Play.
    source->gameObject().SetActive(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // Refused requests leave no record, and neither did disabling the source, which had nothing
    // playing.
    EXPECT_EQ(AudioSource::History().size(), 0u);
}

TEST(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwake) {
    AudioSource* source = MakeSource(AudioClips::Register("Sfx/Long", 10));
    // Setting the flag on a live source starts nothing by itself. It is looked at each time the
    // source becomes live again, through its object or its own enabled state.
    source->playOnAwake = true;
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "played on awake";
    source->playOnAwake = false;
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());

    // A clip change stops the source.
    source->Play();
    source->SetClip(AudioClips::Register("Sfx/Other", 10));
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSourceTest, EveryRequestIsRecordedInOrder) {
    auto clip = AudioClips::Register("Sfx/Coin", 1);
    auto hit = AudioClips::Register("Sfx/Hit", 1);
    AudioSource* source = MakeSource(clip);
    source->SetVolume(0.5f);
    // One frame passes before the first request, so the record's frame is 1 and can be told from a
    // counter that never moved.
    Engine::Step(kStep);
    source->Play();
    source->PlayOneShot(hit, 0.5f);
    source->Pause();
    source->UnPause();
    source->Stop();
    const auto& history = AudioSource::History();
    ASSERT_EQ(history.size(), 5u);
    const AudioRequest expected[] = {AudioRequest::Play, AudioRequest::PlayOneShot, AudioRequest::Pause,
                                     AudioRequest::UnPause, AudioRequest::Stop};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(history[i].request, expected[i]) << i;
    EXPECT_EQ(history[0].object, "Speaker");
    EXPECT_EQ(history[0].clip, "Coin");
    EXPECT_FLOAT_EQ(history[0].volume, 0.5f);
    EXPECT_EQ(history[0].frame, 1);
    EXPECT_EQ(history[1].clip, "Hit");
    // A one-shot is recorded with its scale multiplied by the source's volume: 0.5 * 0.5 = 0.25.
    // The plain Play above carries the source's volume unchanged.
    EXPECT_FLOAT_EQ(history[1].volume, 0.25f);
    AudioSource::ClearHistory();
    EXPECT_TRUE(AudioSource::History().empty());
}

TEST(AudioSourceTest, VolumeAndPitchStayInRange) {
    AudioSource* source = MakeSource(nullptr);
    source->SetVolume(2);
    EXPECT_FLOAT_EQ(source->volume(), 1);
    source->SetVolume(-1);
    EXPECT_FLOAT_EQ(source->volume(), 0);
    // A NaN must not end up stored, as it would spread through every volume computed from it.
    source->SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(source->volume(), 0);
    source->SetPitch(-7);
    EXPECT_FLOAT_EQ(source->pitch(), -3);
    // Without a clip nothing plays.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioMixerTest, ExposedVolumesRoundTripInDecibels) {
    auto mixer = AudioMixer::Create("Main");
    mixer->ExposeParameter("MusicVolume");
    struct Case {
        float set, expected;
    };
    // Finite values are accepted and clamped to -80 to 20 dB, so -100 reads back as -80. The last
    // row leaves the parameter at 20, which the check after the loop relies on.
    const Case cases[] = {{-12.5f, -12.5f}, {0, 0}, {-80, -80}, {20, 20}, {-100, -80}, {35, 20}};
    for (const Case& c : cases) {
        EXPECT_TRUE(mixer->SetFloat("MusicVolume", c.set)) << c.set;
        // Starts outside the range, so a GetFloat that returned true without writing would show
        // up.
        float value = 1234;
        EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
        EXPECT_FLOAT_EQ(value, c.expected) << c.set;
    }
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", std::nanf("")));
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", INFINITY));
    float value = 0;
    mixer->GetFloat("MusicVolume", value);
    EXPECT_FLOAT_EQ(value, 20) << "a refused value changes nothing";
}

TEST(AudioMixerTest, ParametersThatAreNotExposedAreRefused) {
    auto mixer = AudioMixer::Create("Main");
    float value = 7;
    EXPECT_FALSE(mixer->SetFloat("Nope", -3));
    EXPECT_FALSE(mixer->GetFloat("Nope", value));
    // A failed read leaves the caller's variable as it was.
    EXPECT_FLOAT_EQ(value, 7);
    EXPECT_FALSE(mixer->ClearFloat("Nope"));

    mixer->ExposeParameter("SfxVolume", -10);
    mixer->SetFloat("SfxVolume", -80);
    // Clearing returns the parameter to the value it was exposed with, here -10, and not to 0. It
    // stays exposed.
    EXPECT_TRUE(mixer->ClearFloat("SfxVolume"));
    mixer->GetFloat("SfxVolume", value);
    EXPECT_FLOAT_EQ(value, -10);
    EXPECT_EQ(mixer->ExposedParameters(), std::vector<std::string>{"SfxVolume"});
}

TEST(AudioMixerTest, MixersAndTheirGroupsLoadFromConfig) {
    TempFolder config;
    std::filesystem::create_directories(config / "Audio");
    test::Put(config / "Audio" / "Main.json",
              R"({"groups": ["Master", "Music", "SFX"], "parameters": {"MusicVolume": -5, "SfxVolume": 0}})");
    // A stored 40 dB is above the limit of 20. SetFloat would clamp it, but in a file it refuses
    // the whole mixer, as does the unknown member in the next file.
    test::Put(config / "Audio" / "Loud.json", R"({"parameters": {"Volume": 40}})");
    test::Put(config / "Audio" / "Typo.json", R"({"group": ["Master"]})");
    Resources::SetConfigRoot(config.Path().string());

    auto mixer = AudioMixer::Load("Audio/Main");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->Groups().size(), 3u);
    float value = 0;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -5);
    EXPECT_EQ(AudioMixer::Load("Audio/Main"), mixer) << "loaded once";

    // A group path is the mixer's config path followed by the group's name. An unknown group, an
    // empty name or a path without a mixer part gives null.
    auto group = AudioMixer::FindGroupByPath("Audio/Main/Music");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, "Music");
    // The group holds only a weak link to its mixer, so keeping a group does not keep the mixer
    // alive; lock() gives null once it is gone.
    EXPECT_EQ(group->mixer.lock(), mixer);
    EXPECT_EQ(AudioMixer::FindGroupByPath("Audio/Main/Voice"), nullptr);
    EXPECT_EQ(AudioMixer::FindGroupByPath("Audio/Main/"), nullptr);
    EXPECT_EQ(AudioMixer::FindGroupByPath("Music"), nullptr);

    LogCapture log;
    EXPECT_EQ(AudioMixer::Load("Audio/Loud"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Audio/Loud.json.parameters.Volume"));
    EXPECT_EQ(AudioMixer::Load("Audio/Typo"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Audio/Typo.json.group: unknown member"));
    EXPECT_EQ(AudioMixer::Load("Audio/Missing"), nullptr);
}

TEST(AudioSourceTest, StoredValuesNameTheClipAndTheOutputGroup) {
    RegisterMediaTypes();
    AudioClips::Register("Sfx/Coin", 0.5f);
    // Clip and group must exist before the object is built, because the stored names are looked up
    // then. The mixer is found again although no variable here holds it.
    AudioMixer::Create("Mixer")->AddGroup("SFX");
    LogCapture log;
    GameObject* go = BuildObjectFromData(nlohmann::json::parse(R"({"name": "Coin", "components": [
        {"type": "AudioSource", "clip": "Sfx/Coin", "output": "Mixer/SFX", "volume": 0.8, "pitch": 1.5,
         "loop": true, "playOnAwake": true}]})"),
                                         nullptr, "test");
    auto* source = go->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "Coin");
    ASSERT_NE(source->outputAudioMixerGroup, nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup->name, "SFX");
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying()) << "played on awake";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Out of range values refuse the component; a missing clip is a warning.
    GameObject* bad = BuildObjectFromData(nlohmann::json::parse(R"({"name": "Bad", "components": [
        {"type": "AudioSource", "volume": 1.5}, {"type": "AudioSource", "clip": "Sfx/Missing"}]})"),
                                          nullptr, "test");
    EXPECT_TRUE(log.Has(LogLevel::Error, "volume: expected a value from 0 to 1"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no audio clip at \"Sfx/Missing\""));
    auto sources = bad->GetComponents<AudioSource>();
    // Only the first component is dropped. The second is kept without a clip, and the object
    // itself is still built.
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0]->clip(), nullptr);
}

}  // namespace
}  // namespace gatehold::platform

namespace gatehold::platform {
namespace {

TEST(AudioListenerTest, AResetLiftsThePauseAndForgetsClipsMixersAndRecords) {
    AudioListener::SetPause(true);
    AudioListener::SetVolume(0.3f);
    AudioClips::Register("Sfx/Coin", 1);
    AudioMixer::Create("Main");
    // playOnAwake is left at its default here, so adding the source is enough to play the clip and
    // put a record in the history, which the reset then has to clear.
    auto* source = GameObject::Create("S")->AddComponent<AudioSource>([](AudioSource& s) { s.SetClip(AudioClips::Load("Sfx/Coin")); });
    ASSERT_FALSE(AudioSource::History().empty());
    (void)source;
    Engine::Reset();
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(AudioClips::Load("Sfx/Coin"), nullptr);
    EXPECT_EQ(AudioMixer::Find("Main"), nullptr);
    EXPECT_TRUE(AudioSource::History().empty());
}

}  // namespace
}  // namespace gatehold::platform
