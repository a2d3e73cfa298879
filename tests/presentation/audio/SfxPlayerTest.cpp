/*
 * Plays sounds through SfxPlayer in its two forms, one driving an AudioSource and one naming a UI
 * sound, and checks the returned length, the guard that keeps a single-channel name busy, and what
 * disabling a player releases. Clip registers a sound under a path and Make loads it by the same
 * path, so Clip comes first wherever the sound is meant to exist. The play logs and the busy names
 * outlive a single player, so tests that loop over cases reset or clear them between passes. Time
 * moves only through Seconds and Engine::Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UISoundLibrary.h"
#include "presentation/audio/ButtonClickSfx.h"
#include "presentation/audio/SfxPlayer.h"
#include "tests/support/Capture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/presentation/AudioClock.h"

namespace gatehold {
namespace {

using platform::AudioClipPtr;
using platform::AudioClips;
using platform::AudioRequest;
using platform::AudioSource;
using platform::Engine;
using platform::GameObject;
using platform::UISoundLibrary;

using test::audio::kFrame;
using test::audio::Seconds;

// A player either of an audio source on its own object, or of a UI sound.
enum class Kind { Source, UiSound };
const char* Name(Kind kind) { return kind == Kind::Source ? "audio source" : "UI sound"; }
const Kind kKinds[] = {Kind::Source, Kind::UiSound};

class SfxPlayerTest : public ::testing::Test {
protected:
    // Two tests below build objects from JSON, where a component is named by its type string, so
    // the types have to be registered before they run.
    void SetUp() override { RegisterGameTypes(); }

    // A clip of `seconds` named `name` for that kind of player: a source clip under "Sfx/<folder>/",
    // a UI sound under the UI sound folder.
    static AudioClipPtr Clip(Kind kind, const std::string& name, float seconds, const std::string& folder = "Battle") {
        // The folder keeps apart clips that share a name: "Hit" in "Knight" becomes
        // "Sfx/Knight/Hit", and in "Archer" "Sfx/Archer/Hit". A UI sound ignores the folder
        // argument.
        const std::string path = kind == Kind::Source ? "Sfx/" + folder + "/" + name : SfxPlayer::kUiSoundFolder + name;
        return AudioClips::Register(path, seconds);
    }

    // Gives the source an object of its own. Play on awake is turned off so that a start found in
    // the history came from the player under test and not from the source going live.
    static AudioSource* Source(const std::string& objectName, AudioClipPtr clip, bool loop = false) {
        return GameObject::Create(objectName)->AddComponent<AudioSource>([&](AudioSource& s) {
            s.playOnAwake = false;
            s.SetClip(std::move(clip));
            s.SetLoop(loop);
        });
    }

    // A single-channel player of `name` on an object of its own.
    static SfxPlayer* Make(Kind kind, const std::string& name, const std::function<void(SfxPlayer&)>& more = {},
                           const std::string& folder = "Battle") {
        // This must build the same path as Clip does for the same kind, name and folder, or the
        // player gets a different clip from the one the test registered.
        AudioClipPtr clip = AudioClips::Load(kind == Kind::Source ? "Sfx/" + folder + "/" + name
                                                                  : std::string(SfxPlayer::kUiSoundFolder) + name);
        GameObject* object = GameObject::Create(name + " player");
        AudioSource* source = kind == Kind::Source ? Source(name + " speaker", clip) : nullptr;
        // As a child of the player's object, the source goes inactive and active together with it.
        // The auto-play test depends on this.
        if (source) source->gameObject().SetParent(object);
        return object->AddComponent<SfxPlayer>([&](SfxPlayer& p) {
            p.singleChannel = true;
            p.audioSource = source;
            p.soundName = kind == Kind::UiSound ? name : "";
            // Runs last, so a test can override the values set above, such as singleChannel, and
            // can already reach the source through p.audioSource.
            if (more) more(p);
        });
    }

    // How often a clip of that name was started, by sources or as a UI sound.
    static int Heard(const std::string& name) {
        // Adds the starts from both outputs, so one check serves either kind of player. Only the
        // clip's own name is compared, not its folder, so the Knight's and the Archer's "Hit"
        // count together.
        int n = 0;
        // The conditional takes the whole && expression as its test, so an entry adds 1 only when
        // it is a Play request and the name matches. Other requests in the history add nothing.
        for (const auto& r : AudioSource::History()) n += r.request == AudioRequest::Play && r.clip == name ? 1 : 0;
        const auto& ui = UISoundLibrary::Played();
        return n + static_cast<int>(std::count(ui.begin(), ui.end(), name));
    }
};

// The hold lasts the clip length times durationPercent, here 2 s * 0.5 = 1 s, while Play still
// returns the full 2 s. A refused Play returns 0.
TEST_F(SfxPlayerTest, ASingleChannelNameStaysBusyForItsShareOfTheClip) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        // Both passes use the name "Roar", and the first one ends with the name held again.
        // Without the reset the second pass would be refused at its first Play and would count the
        // earlier starts.
        test::ResetProcess();
        Clip(kind, "Roar", 2);
        SfxPlayer* player = Make(kind, "Roar", [](SfxPlayer& p) { p.durationPercent = 0.5f; });

        EXPECT_FLOAT_EQ(player->Play(), 2);
        EXPECT_TRUE(SfxPlayer::IsBusy("Roar"));
        Seconds(0.5);
        EXPECT_EQ(player->Play(), 0) << "half of the busy second has passed";
        Seconds(0.45);
        EXPECT_EQ(player->Play(), 0) << "just before the second is up";
        EXPECT_EQ(Heard("Roar"), 1);

        // 0.5 + 0.45 + 0.05 s completes the second. The refused calls at 0.5 s and 0.95 s did not
        // lengthen the hold, which runs from the play that was heard.
        Seconds(0.05);
        EXPECT_FALSE(SfxPlayer::IsBusy("Roar"));
        EXPECT_FLOAT_EQ(player->Play(), 2) << "a second after the start it plays again";
        EXPECT_EQ(Heard("Roar"), 2);
    }
}

// The guard goes by the clip's name alone. Three players with different clips, one of them a UI
// sound, compete for "Hit", while "Boom" has a hold of its own.
TEST_F(SfxPlayerTest, PlayersSharingANameShareOneGuardAndOtherNamesAreFree) {
    Clip(Kind::Source, "Hit", 1, "Knight");
    Clip(Kind::Source, "Hit", 1, "Archer");  // another clip of the same name
    Clip(Kind::UiSound, "Hit", 1);
    Clip(Kind::Source, "Boom", 1);
    SfxPlayer* knight = Make(Kind::Source, "Hit", {}, "Knight");
    SfxPlayer* archer = Make(Kind::Source, "Hit", {}, "Archer");
    SfxPlayer* button = Make(Kind::UiSound, "Hit");
    SfxPlayer* boom = Make(Kind::Source, "Boom");

    EXPECT_FLOAT_EQ(knight->Play(), 1);
    EXPECT_EQ(archer->Play(), 0);
    EXPECT_EQ(button->Play(), 0);
    EXPECT_FLOAT_EQ(boom->Play(), 1) << "another name is not held";
    EXPECT_EQ(Heard("Hit"), 1);

    // The clip lasts 1 s and the share is left at its default, so the knight's hold is over by now
    // and the next player to ask takes the name.
    Seconds(1);
    EXPECT_FLOAT_EQ(archer->Play(), 1);
    EXPECT_EQ(knight->Play(), 0) << "now the archer holds it";
}

TEST_F(SfxPlayerTest, WithoutTheGuardEveryPlayIsHeard) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        test::ResetProcess();
        Clip(kind, "Coin", 1);
        // Make turns the guard on, so it is switched off here. Two plays with no time between them
        // then both return the length, and neither leaves the name busy.
        SfxPlayer* player = Make(kind, "Coin", [](SfxPlayer& p) { p.singleChannel = false; });
        EXPECT_FLOAT_EQ(player->Play(), 1);
        EXPECT_FLOAT_EQ(player->Play(), 1);
        EXPECT_FALSE(SfxPlayer::IsBusy("Coin"));
        EXPECT_EQ(Heard("Coin"), 2);
    }
}

// Checks that the hold ends with its holder, whichever way the holder goes: component off, object
// off or object destroyed. Each way is tried with both kinds of player, six passes in all.
TEST_F(SfxPlayerTest, DisablingThePlayerThatHoldsANameFreesItAtOnce) {
    struct Case {
        const char* what;
        std::function<void(SfxPlayer&)> disable;
    };
    const Case cases[] = {
        {"component disabled", [](SfxPlayer& p) { p.SetEnabled(false); }},
        {"object deactivated", [](SfxPlayer& p) { p.gameObject().SetActive(false); }},
        {"object destroyed", [](SfxPlayer& p) { Engine::DestroyImmediate(&p.gameObject()); }},
    };
    for (const Case& c : cases) {
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(c.what) + ", " + Name(kind));
            test::ResetProcess();
            Clip(kind, "Die", 3);
            SfxPlayer* holder = Make(kind, "Die");
            SfxPlayer* other = Make(kind, "Die");
            ASSERT_GT(holder->Play(), 0);
            // The refusal proves that the name really was held, so the free name after the
            // disabling below is the effect of that step.
            ASSERT_EQ(other->Play(), 0);

            // In the destroyed case the holder pointer dangles from here on, so nothing after this
            // line may use it.
            c.disable(*holder);
            EXPECT_FALSE(SfxPlayer::IsBusy("Die"));
            EXPECT_FLOAT_EQ(other->Play(), 3);
            // The other player's hold runs 3 s from its own start, so after 1 s the name must
            // still be busy.
            Seconds(1);
            EXPECT_TRUE(SfxPlayer::IsBusy("Die")) << "the holder's old release does not free the new hold";
        }
    }
}

// A hold belongs to the player that took it. Disabling another player of the same name must leave
// it alone, otherwise a refused mob leaving the scene would let the sound overlap itself.
TEST_F(SfxPlayerTest, APlayerThatWasRefusedFreesNothingWhenDisabled) {
    Clip(Kind::Source, "Die", 3);
    SfxPlayer* holder = Make(Kind::Source, "Die");
    SfxPlayer* refused = Make(Kind::Source, "Die");
    SfxPlayer* third = Make(Kind::Source, "Die");
    ASSERT_GT(holder->Play(), 0);
    ASSERT_EQ(refused->Play(), 0);

    refused->gameObject().SetActive(false);  // a pooled mob goes back to its pool
    EXPECT_TRUE(SfxPlayer::IsBusy("Die"));
    EXPECT_EQ(third->Play(), 0);
    // The hold also still ends on time: 3 s after the holder's start the third player is heard.
    Seconds(3);
    EXPECT_FLOAT_EQ(third->Play(), 3);
}

TEST_F(SfxPlayerTest, ALoopingSourceIsNeverHeldAndStopsWithItsPlayer) {
    AudioClipPtr hum = Clip(Kind::Source, "Hum", 2);
    AudioClipPtr ring = Clip(Kind::Source, "Ring", 2);
    // The sources sit on objects of their own, outside the players' objects. Disabling a player
    // therefore does not disable its source, and a source that falls silent was stopped by the
    // player.
    AudioSource* looping = Source("Engine", hum, true);
    AudioSource* once = Source("Bell", ring);
    GameObject* object = GameObject::Create("Players");
    auto* loopPlayer = object->AddComponent<SfxPlayer>([&](SfxPlayer& p) {
        // The guard is asked for, yet it must not take effect on a looping source. That is why the
        // second Play below returns 2 again and not 0.
        p.singleChannel = true;
        p.audioSource = looping;
    });
    auto* oncePlayer = GameObject::Create("Bell player")->AddComponent<SfxPlayer>([&](SfxPlayer& p) { p.audioSource = once; });

    EXPECT_FLOAT_EQ(loopPlayer->Play(), 2);
    EXPECT_FALSE(SfxPlayer::IsBusy("Hum"));
    EXPECT_FLOAT_EQ(loopPlayer->Play(), 2);
    EXPECT_FLOAT_EQ(oncePlayer->Play(), 2);

    loopPlayer->SetEnabled(false);
    oncePlayer->SetEnabled(false);
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_TRUE(once->isPlaying()) << "a clip that ends by itself plays out";
}

TEST_F(SfxPlayerTest, NothingPlaysAndNothingIsHeldWhenThereIsNothingToPlay) {
    Clip(Kind::UiSound, "Click", 1);
    // The silent name gets a real clip here, so its case shows that the name itself is refused and
    // not that a clip was missing.
    Clip(Kind::UiSound, SfxPlayer::kNoSound, 1);
    AudioClipPtr die = Clip(Kind::Source, "Die", 1);
    struct Case {
        const char* what;
        std::function<SfxPlayer*()> make;
    };
    // Each case is a function and not a ready player, so that the player is built inside the loop
    // after the logs are cleared, and anything it started while being built would be caught too.
    const Case cases[] = {
        {"muted", [] { return Make(Kind::UiSound, "Click", [](SfxPlayer& p) { p.mute = true; }); }},
        {"no such UI sound", [] { return Make(Kind::UiSound, "Missing"); }},
        {"the silent name", [] { return Make(Kind::UiSound, SfxPlayer::kNoSound); }},
        {"a source without a clip",
         [] { return Make(Kind::Source, "Die", [](SfxPlayer& p) { p.audioSource->SetClip(nullptr); }); }},
        {"a disabled source", [] { return Make(Kind::Source, "Die", [](SfxPlayer& p) { p.audioSource->SetEnabled(false); }); }},
        {"a disabled player", [] {
             SfxPlayer* p = Make(Kind::UiSound, "Click");
             p->SetEnabled(false);
             return p;
         }},
        {"a player on an inactive object", [] {
             SfxPlayer* p = Make(Kind::Source, "Die");
             p->gameObject().SetActive(false);
             return p;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the logs are cleared, because the cases share the clips registered above the loop.
        AudioSource::ClearHistory();
        UISoundLibrary::Clear();
        SfxPlayer* player = c.make();
        EXPECT_EQ(player->Play(), 0);
        // The first check covers the UI side for any name, and the second covers the audio
        // sources, which in these cases only ever carry "Die".
        EXPECT_TRUE(UISoundLibrary::Played().empty());
        EXPECT_EQ(Heard("Die"), 0);
        EXPECT_FALSE(SfxPlayer::IsBusy("Click"));
        EXPECT_FALSE(SfxPlayer::IsBusy("Die"));
        EXPECT_FALSE(SfxPlayer::IsBusy(SfxPlayer::kNoSound));
    }
}

// A name made only of spaces or tabs counts as blank. A name with other characters is passed on
// untrimmed, so " Click" arrives with its leading space.
TEST_F(SfxPlayerTest, PlaySoundSkipsTheSilentNameAndBlankNames) {
    for (const char* name : {SfxPlayer::kNoSound, "", "  ", "\t "}) SfxPlayer::PlaySound(name);
    EXPECT_TRUE(UISoundLibrary::Played().empty());
    SfxPlayer::PlaySound("Click");
    SfxPlayer::PlaySound(" Click");
    EXPECT_EQ(UISoundLibrary::Played(), (std::vector<std::string>{"Click", " Click"}));
}

TEST_F(SfxPlayerTest, AutoPlayPlaysEachTimeThePlayerIsEnabled) {
    Clip(Kind::Source, "Spawn", 0.5f);
    // The player goes live inside Make with autoPlay already set, so the first start is heard
    // before Make returns.
    SfxPlayer* player = Make(Kind::Source, "Spawn", [](SfxPlayer& p) {
        p.autoPlay = true;
        p.singleChannel = false;
    });
    EXPECT_EQ(Heard("Spawn"), 1);
    player->gameObject().SetActive(false);
    player->gameObject().SetActive(true);
    // The source is on a child, which comes live after the player: the play waits a frame.
    Engine::Step(kFrame);
    EXPECT_EQ(Heard("Spawn"), 2);
    // Only the component is switched here. The child source stays live throughout, so no frame has
    // to pass before the third start.
    player->SetEnabled(false);
    player->SetEnabled(true);
    EXPECT_EQ(Heard("Spawn"), 3) << "a live source plays at once";
}

TEST_F(SfxPlayerTest, AnAutoPlayerAheadOfItsSourcePlaysOnTheNextFrame) {
    Clip(Kind::Source, "Spawn", 0.5f);
    GameObject* pool = GameObject::Create("Pool");
    // The mob is built under an inactive parent so that neither component goes live yet.
    // Activating the pool then enables them in their stored order, the player before its source.
    pool->SetActive(false);
    GameObject* mob = platform::BuildObjectFromData(
        nlohmann::json::parse(R"({"name": "Mob", "components": [
            {"type": "SfxPlayer", "autoPlay": true, "audioSource": "."},
            {"type": "AudioSource", "clip": "Sfx/Battle/Spawn", "playOnAwake": false}]})"),
        pool, "test");
    auto* source = mob->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    pool->SetActive(true);  // the pool hands the mob out
    EXPECT_FALSE(source->isPlaying()) << "the source was not live when the player was enabled";
    Engine::Step(kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Heard("Spawn"), 1);
}

// The stored share of 0.25 holds the 2 s clip's name for 0.5 s, so a second play after exactly
// that time is heard.
TEST_F(SfxPlayerTest, AStoredPlayerReadsItsValuesAndRejectsAShareOutOfRange) {
    Clip(Kind::Source, "Die", 2);
    GameObject* mob = platform::BuildObjectFromData(
        nlohmann::json::parse(R"({"name": "Mob", "components": [
            {"type": "AudioSource", "clip": "Sfx/Battle/Die", "playOnAwake": false},
            {"type": "SfxPlayer", "audioSource": ".", "singleChannel": true, "durationPercent": 0.25}]})"),
        nullptr, "test");
    SfxPlayer* player = mob->GetComponent<SfxPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->Play(), 2);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(player->Play(), 2) << "a quarter of two seconds";

    test::LogRecorder log;
    GameObject* broken = platform::BuildObjectFromData(
        nlohmann::json::parse(R"({"name": "Broken", "components": [{"type": "SfxPlayer", "durationPercent": -1}]})"),
        nullptr, "test");
    // The out-of-range value costs only the component. The object is still built, which is why it
    // can be asked for the component here.
    EXPECT_EQ(broken->GetComponent<SfxPlayer>(), nullptr);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "durationPercent")) << "the entry is skipped, naming the member";
}

TEST_F(SfxPlayerTest, AButtonClickPlaysItsSoundUntilTheComponentIsGone) {
    GameObject* object = GameObject::Create("Buy");
    auto* button = object->AddComponent<platform::Button>();
    auto* sfx = object->AddComponent<ButtonClickSfx>();
    GameObject::Create("Close")->AddComponent<platform::Button>();
    // The sound name is set while the component is being added. The "Buy" button leaves it alone
    // and so plays the default, "Click".
    auto* closeSfx = Engine::FindGameObject("Close")->AddComponent<ButtonClickSfx>([](ButtonClickSfx& s) { s.soundClick = "Back"; });
    (void)closeSfx;

    platform::PointerEventData click;
    button->OnPointerClick(click);
    Engine::FindGameObject("Close")->GetComponent<platform::Button>()->OnPointerClick(click);
    EXPECT_EQ(UISoundLibrary::Played(), (std::vector<std::string>{"Click", "Back"}));

    Engine::Destroy(sfx);
    // Destroy is followed by a frame so that the removal has taken place before the handlers are
    // counted. The component must take its handler off the button as it goes.
    Engine::Step(kFrame);
    EXPECT_EQ(button->onClick.Count(), 0u);
    button->OnPointerClick(click);  // ASan reports a call into the freed component
    EXPECT_EQ(UISoundLibrary::Played().size(), 2u);

    test::LogRecorder log;
    // With no Button on the object there is nothing to attach to, and the component reports that
    // as a warning while it is added.
    GameObject::Create("Label")->AddComponent<ButtonClickSfx>();
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "no button"));
}

}  // namespace
}  // namespace gatehold
