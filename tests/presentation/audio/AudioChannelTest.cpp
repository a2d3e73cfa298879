/*
 * Checks that players sharing a named channel take turns: Play starts a player's source only while
 * the channel manager does not report that channel as playing. The tests build sources with clips
 * of a chosen length, attach players by channel name and read the outcome from the sources and
 * from the one AudioChannelManager. An enabled player's source is on its channel and disabling the
 * player takes it off. Clips run out as Seconds moves the clock, which frees the channel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "presentation/audio/AudioChannelManager.h"
#include "presentation/audio/SfxSingleChannelPlayer.h"
#include "tests/support/Capture.h"
#include "tests/presentation/AudioClock.h"

namespace gatehold {
namespace {

using platform::AudioClips;
using platform::AudioSource;
using platform::Engine;
using platform::GameObject;

using test::audio::Seconds;

// The clip's length decides how long the source counts as playing. With playOnAwake off, the
// source is silent until a test asks for it.
AudioSource* Source(const std::string& name, float seconds) {
    auto clip = AudioClips::Register("Voice/" + name, seconds);
    return GameObject::Create(name)->AddComponent<AudioSource>([&](AudioSource& s) {
        s.playOnAwake = false;
        s.SetClip(clip);
    });
}

// A player of a source on the same object, on `channel`.
SfxSingleChannelPlayer* Player(AudioSource* source, const std::string& channel, bool enabled = true) {
    return source->gameObject().AddComponent<SfxSingleChannelPlayer>([&](SfxSingleChannelPlayer& p) {
        p.channel = channel;
        p.audioSource = source;
        // The channel and source are filled in before the enabled state, because an enabled player
        // registers that source under that name.
        p.SetEnabled(enabled);
    });
}

TEST(AudioChannelTest, AChannelNobodySetUpCountsAsPlayingUntilItIsKnown) {
    AudioChannelManager* channels = AudioChannelManager::Ins();
    // An unknown channel answers true here although nothing sounds on it; HasChannel tells this
    // case apart from a busy one.
    EXPECT_TRUE(channels->IsChannelPlaying("Voice"));
    EXPECT_FALSE(channels->HasChannel("Voice"));

    // A player that is not enabled has put nothing on its channel: it stays silent.
    AudioSource* source = Source("Greeting", 1);
    SfxSingleChannelPlayer* player = Player(source, "Voice", false);
    player->Play();
    EXPECT_FALSE(source->isPlaying());

    // Registering and then unregistering leaves the channel known but without sources. The same
    // Play that was refused above now goes through, though the player is still disabled.
    channels->RegisterChannel("Voice", source);
    channels->UnregisterChannel("Voice", source);
    EXPECT_TRUE(channels->HasChannel("Voice"));
    EXPECT_FALSE(channels->IsChannelPlaying("Voice")) << "known and empty";
    player->Play();
    EXPECT_TRUE(source->isPlaying());

    channels->UnregisterChannel("Music", source);
    EXPECT_FALSE(channels->IsChannelPlaying("Music")) << "unregistering alone makes a channel known";
}

TEST(AudioChannelTest, OnePlayerOfAChannelSoundsAtATime) {
    AudioSource* hello = Source("Hello", 1);
    AudioSource* bye = Source("Bye", 0.5f);
    AudioSource* other = Source("Cheer", 0.5f);
    SfxSingleChannelPlayer* helloPlayer = Player(hello, "Voice");
    SfxSingleChannelPlayer* byePlayer = Player(bye, "Voice");
    SfxSingleChannelPlayer* cheerPlayer = Player(other, "Crowd");

    helloPlayer->Play();
    byePlayer->Play();
    cheerPlayer->Play();
    EXPECT_TRUE(hello->isPlaying());
    EXPECT_FALSE(bye->isPlaying()) << "the channel is busy";
    EXPECT_TRUE(other->isPlaying()) << "another channel is not";
    EXPECT_TRUE(AudioChannelManager::Ins()->IsChannelPlaying("Voice"));

    // Hello lasts 1 s, so it has just run out. The refused Bye was not queued: the channel is idle
    // and Bye needs a second Play.
    Seconds(1);
    EXPECT_FALSE(AudioChannelManager::Ins()->IsChannelPlaying("Voice"));
    byePlayer->Play();
    EXPECT_TRUE(bye->isPlaying());
}

TEST(AudioChannelTest, ASourceIsOnItsChannelOnceAndOnlyWhileItsPlayerIsEnabled) {
    AudioChannelManager* channels = AudioChannelManager::Ins();
    AudioSource* hello = Source("Hello", 1);
    SfxSingleChannelPlayer* player = Player(hello, "Voice");
    // The enabled player has already registered this source, so a second entry would make the
    // vector comparison fail.
    channels->RegisterChannel("Voice", hello);
    EXPECT_EQ(channels->Sources("Voice"), (std::vector<AudioSource*>{hello}));

    player->SetEnabled(false);
    EXPECT_TRUE(channels->Sources("Voice").empty());
    player->SetEnabled(true);
    EXPECT_EQ(channels->Sources("Voice"), (std::vector<AudioSource*>{hello}));

    // A source destroyed with its object no longer counts, playing or not.
    hello->Play();
    // The object goes within this call, so the manager is asked without a step in between. From
    // here on hello dangles and must not be used.
    Engine::DestroyImmediate(&hello->gameObject());
    EXPECT_TRUE(channels->Sources("Voice").empty());
    EXPECT_FALSE(channels->IsChannelPlaying("Voice"));
}

TEST(AudioChannelTest, PlayersDisabledAtQuitAfterTheManagerLeaveItAlone) {
    AudioChannelManager::Ins();  // made first, so it goes first at quit
    Player(Source("Hello", 1), "Voice");
    // Recording starts before Quit so that warnings logged during the teardown are caught.
    test::LogRecorder log;
    Engine::Quit();
    EXPECT_FALSE(log.Has(platform::LogLevel::Warning, "already destroyed")) << "nobody asked for the gone manager";
    EXPECT_FALSE(AudioChannelManager::Exists());
}

}  // namespace
}  // namespace gatehold
