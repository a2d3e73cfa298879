/*
 * Drives the three settings switches, and the label that spells out a toggle's state, through
 * clicks and engine frames, and checks that stored flag, toggle, picture and label agree. A test
 * sets the flag first, then activates the node that Make left inactive, because opening is when
 * the widget reads the flag. The music controller of the run logs its setter calls in
 * music_->calls, which tells a real switch from a mere change of display. The later tests restart
 * the run to see which choices were written to disk: music and sound survive, haptics do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/BasicUserData.h"
#include "framework/data/LocalData.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Toggle.h"
#include "presentation/effects/HapticManager.h"
#include "presentation/audio/MusicController.h"
#include "presentation/widgets/UIHapticToggle.h"
#include "presentation/widgets/UIMusicToggle.h"
#include "presentation/widgets/UISoundToggle.h"
#include "presentation/widgets/UIToggleText.h"
#include "tests/presentation/WidgetFixture.h"

namespace gatehold {
namespace {

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Image;
using platform::Text;
using platform::Toggle;

const Color kGrey(0.5f, 0.5f, 0.5f, 1);

// The music controller of the run, recording every switch it is asked for.
class RecordingMusic : public MusicController {
    GATEHOLD_TYPE(RecordingMusic)
public:
    // In call order, as "music off" or "sfx on". An entry is made before the base setter runs, so
    // a call is logged even when it stores the value already held.
    std::vector<std::string> calls;
    void SetMusicOn(bool on) override {
        calls.push_back(std::string("music ") + (on ? "on" : "off"));
        // Passing the call on keeps the real effect, so the tests can read the stored flag and the
        // dirty mark after a switch.
        MusicController::SetMusicOn(on);
    }
    void SetSfxOn(bool on) override {
        calls.push_back(std::string("sfx ") + (on ? "on" : "off"));
        MusicController::SetSfxOn(on);
    }
};

enum class Kind { Music, Sound, Haptic };
// Used for trace messages and node names, so a failure inside the loops says which switch it
// belongs to.
const char* Name(Kind kind) { return kind == Kind::Music ? "music" : kind == Kind::Sound ? "sound" : "haptics"; }

class SettingsTogglesTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        StartMusic();
        // If another controller answered as the singleton, the widgets would talk to that one and
        // the checks for an empty call list would pass for the wrong reason.
        ASSERT_EQ(MusicController::Ins(), music_);
    }
    // The run's music controller; a wipe restarts the run, so it is made again after one.
    void StartMusic() { music_ = GameObject::Create("Music")->AddComponent<RecordingMusic>(); }

    // A switch node: the toggle (on, as laid out), its picture as the toggle's target graphic on
    // a child, a second image on the node itself for the haptics colour, and a label. Inactive
    // until the test opens it.
    struct Switch {
        GameObject* node;
        Toggle* toggle;
        Image* picture;
        Image* ownImage;
        Text* label;
        UISettingToggle* widget;
    };
    // The node stays inactive while its parts are added, so the widget is first enabled by the
    // test's SetActive(true) and meets whatever flag was set by then. Toggle and graphics are in
    // place before the widget is added.
    Switch Make(Kind kind, bool useText = false) {
        Switch s{};
        s.node = GameObject::Create(std::string(Name(kind)) + " switch");
        s.node->SetActive(false);
        s.picture = Picture("Picture", s.node);
        s.label = Label("Label", s.node);
        s.ownImage = s.node->AddComponent<Image>();
        s.toggle = s.node->AddComponent<Toggle>([&](Toggle& t) {
            // Set without notifying, since nothing has been switched. With the flag off this is
            // the opposite state, so opening has something to correct.
            t.SetIsOnWithoutNotify(true);
            t.targetGraphic = s.picture;
        });
        auto configure = [&](UISettingToggle& w) {
            w.useText = useText;
            w.text = s.label;
            w.onImage = "UI/On";
            w.offImage = "UI/Off";
        };
        // The haptics widget takes the plain configure and gets no image, yet the tests expect
        // s.picture to change for it too; it can be reached there as the toggle's targetGraphic.
        auto configureWithImage = [&](UIMusicFlagToggle& w) {
            configure(w);
            w.image = s.picture;
        };
        switch (kind) {
            case Kind::Music: s.widget = s.node->AddComponent<UIMusicToggle>(configureWithImage); break;
            case Kind::Sound: s.widget = s.node->AddComponent<UISoundToggle>(configureWithImage); break;
            case Kind::Haptic: s.widget = s.node->AddComponent<UIHapticToggle>(configure); break;
        }
        return s;
    }
    // Goes round the controller's setters, so preparing a state leaves music_->calls empty.
    static void SetFlag(Kind kind, bool on) {
        BasicUserData* data = BasicUserData::Ins();
        if (kind == Kind::Music) data->musicOn = on;
        if (kind == Kind::Sound) data->soundOn = on;
        if (kind == Kind::Haptic) HapticManager::Ins()->IsHapticAvailable = on;
    }
    // Reads the place SetFlag writes to, so a check looks at the stored state and not at what the
    // widget shows.
    static bool Flag(Kind kind) {
        if (kind == Kind::Music) return BasicUserData::Ins()->musicOn;
        if (kind == Kind::Sound) return BasicUserData::Ins()->soundOn;
        return HapticManager::Ins()->IsHapticAvailable;
    }
    // Uses the pointer handler and not SetIsOn, so the toggle flips and notifies as it would for a
    // tap.
    static void Click(Toggle& toggle) {
        platform::PointerEventData click;
        toggle.OnPointerClick(click);
    }
    // The image the colour goes on: the picture, or the node's own image for haptics.
    static Image* Tinted(Kind kind, const Switch& s) { return kind == Kind::Haptic ? s.ownImage : s.picture; }

    RecordingMusic* music_ = nullptr;
};

const Kind kKinds[] = {Kind::Music, Kind::Sound, Kind::Haptic};

TEST_F(SettingsTogglesTest, OpeningWithTheFlagOffShowsOffWithoutSwitchingAnything) {
    for (Kind kind : kKinds) {
        for (bool useText : {false, true}) {
            SCOPED_TRACE(std::string(Name(kind)) + (useText ? ", as text" : ", as picture"));
            // Each pass needs a fresh run; otherwise the flags, the dirty mark and the switch of
            // the pass before would still be there.
            Wipe();
            StartMusic();
            SetFlag(kind, false);
            // Saving clears the dirty mark, so a mark found after the opening comes from the
            // opening itself.
            BasicUserData::Ins()->Save();
            Switch s = Make(kind, useText);
            s.node->SetActive(true);

            EXPECT_FALSE(s.toggle->IsOn());
            EXPECT_FALSE(Flag(kind));
            EXPECT_FALSE(BasicUserData::Ins()->dirty) << "nothing was switched";
            // Repeated "off" calls are allowed: moving the toggle from on to off may notify the
            // setter with the value already stored. An "on" call would mean that the laid-out
            // state had overwritten the flag.
            for (const std::string& call : music_->calls) EXPECT_NE(call.find("off"), std::string::npos) << call;
            if (useText) {
                EXPECT_EQ(s.label->GetText(), "Off");
                EXPECT_EQ(s.picture->sprite, "") << "a text switch leaves its picture alone";
            } else {
                EXPECT_EQ(s.picture->sprite, "UI/Off");
                EXPECT_EQ(Tinted(kind, s)->color, kGrey);
                EXPECT_EQ(s.label->GetText(), "");
            }
        }
    }
}

TEST_F(SettingsTogglesTest, SwitchingCallsTheSetterOnceAndShowsTheNewState) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Wipe();
        StartMusic();
        // The flag matches the laid-out toggle, so opening changes nothing, and entries found
        // later in music_->calls come from the clicks.
        SetFlag(kind, true);
        Switch s = Make(kind);
        s.node->SetActive(true);
        EXPECT_EQ(s.picture->sprite, "UI/On");
        EXPECT_EQ(Tinted(kind, s)->color, Color::White());
        EXPECT_TRUE(music_->calls.empty()) << "the toggle already showed the flag";

        Click(*s.toggle);
        EXPECT_FALSE(Flag(kind));
        EXPECT_FALSE(s.toggle->IsOn());
        EXPECT_EQ(s.picture->sprite, "UI/Off");
        EXPECT_EQ(Tinted(kind, s)->color, kGrey);
        // Exactly one entry: a second would mean that showing the new state had fed back into the
        // setter. Haptics are kept by HapticManager, so their switch leaves the music controller
        // alone.
        const std::vector<std::string> expected =
            kind == Kind::Music   ? std::vector<std::string>{"music off"}
            : kind == Kind::Sound ? std::vector<std::string>{"sfx off"}
                                  : std::vector<std::string>{};
        EXPECT_EQ(music_->calls, expected);

        Click(*s.toggle);
        EXPECT_TRUE(Flag(kind));
        EXPECT_EQ(s.picture->sprite, "UI/On");
    }
}

TEST_F(SettingsTogglesTest, AToggleWhoseWidgetIsDisabledOrGoneSwitchesNothing) {
    Switch s = Make(Kind::Sound);
    s.node->SetActive(true);
    // The toggle itself still works and the click turns it off, but with the widget disabled
    // neither the setter nor soundOn may follow.
    s.widget->SetEnabled(false);
    Click(*s.toggle);
    EXPECT_TRUE(music_->calls.empty());
    EXPECT_TRUE(BasicUserData::Ins()->soundOn);

    // The toggle is now off while the flag is on. Enabling must bring the toggle to the flag and
    // not the other way round.
    s.widget->SetEnabled(true);
    EXPECT_TRUE(s.toggle->IsOn()) << "enabled again, it shows the flag";
    // Setting the toggle back may have gone through the setter, so the list is emptied and the
    // last check counts the final click alone.
    music_->calls.clear();
    Engine::Destroy(s.widget);
    Frame();
    EXPECT_TRUE(s.toggle->onValueChanged.Empty());
    Click(*s.toggle);  // ASan reports a call into the freed widget
    EXPECT_TRUE(music_->calls.empty());
}

TEST_F(SettingsTogglesTest, TheMusicChoiceMarksItsBlockAndSurvivesAKillAfterThePause) {
    BasicUserData* data = BasicUserData::Ins();
    // Starts from a saved block, so the dirty mark below tells of the setters alone. The music
    // flag is on by default, which makes the first SetMusicOn(true) a change to nothing.
    data->Save();
    MusicController::Ins()->SetMusicOn(true);
    EXPECT_FALSE(data->dirty) << "storing the value it holds marks nothing";
    MusicController::Ins()->SetMusicOn(false);
    MusicController::Ins()->SetSfxOn(false);
    EXPECT_TRUE(data->dirty);
    EXPECT_FALSE(MusicController::Ins()->IsMusicOn());
    EXPECT_FALSE(MusicController::Ins()->IsSfxOn());

    Engine::SendApplicationPause(true);  // the phone sends the game to the background ...
    Restart();                           // ... and kills it there, without a quit
    // No frame and no quit lie between the switch and the restart, and the block was still dirty
    // before the pause, so flags that read back as off were written by the pause.
    EXPECT_FALSE(BasicUserData::Ins()->musicOn);
    EXPECT_FALSE(BasicUserData::Ins()->soundOn);
    EXPECT_FALSE(MusicController::Ins()->IsMusicOn());
}

TEST_F(SettingsTogglesTest, TheMusicChoiceIsWrittenWithTheTimedSave) {
    BasicUserData::Ins()->Save();
    // Makes the save interval count from now. Moving the clock on by 6 * 60 = 360 seconds brings
    // the save due, and the next Frame has to write it, as neither a pause nor a quit follows.
    LocalData::Ins()->LastSaveDataTime = clock_->UtcNow();
    MusicController::Ins()->SetMusicOn(false);
    clock_->AdvanceSeconds(6 * 60);
    Frame();
    Restart();
    EXPECT_FALSE(BasicUserData::Ins()->musicOn);
}

TEST_F(SettingsTogglesTest, HapticsAreOnAtEveryStart) {
    EXPECT_TRUE(HapticManager::Ins()->IsHapticAvailable);
    Switch s = Make(Kind::Haptic);
    s.node->SetActive(true);
    Click(*s.toggle);
    EXPECT_FALSE(HapticManager::Ins()->IsHapticAvailable);
    Frame();
    EXPECT_FALSE(HapticManager::Ins()->IsHapticAvailable) << "for the rest of the run";
    // An orderly quit does not carry the choice over either: the flag belongs to the run and
    // starts as on again.
    Engine::Quit();
    Restart();
    EXPECT_TRUE(HapticManager::Ins()->IsHapticAvailable);
}

TEST_F(SettingsTogglesTest, AToggleTextWritesTheStateAndFollowsItWhileEnabled) {
    GameObject* node = GameObject::Create("Switch");
    Text* label = Label("Label", node);
    Toggle* toggle = node->AddComponent<Toggle>();
    // Only the text for the on state is replaced; "Off" is the widget's own default.
    UIToggleText* text = node->AddComponent<UIToggleText>([&](UIToggleText& t) {
        t.target = label;
        t.textOn = "Yes";
    });
    // The widget was given no toggle and finds the one on its own node.
    EXPECT_EQ(text->GetToggle(), toggle);
    EXPECT_EQ(label->GetText(), "Off");
    toggle->SetIsOn(true);
    EXPECT_EQ(label->GetText(), "Yes");

    // From here label and toggle may disagree. The label keeps its last text until enabling writes
    // the current state again.
    text->SetEnabled(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(label->GetText(), "Yes");
    text->SetEnabled(true);
    EXPECT_EQ(label->GetText(), "Off") << "a change made while it was not listening shows";

    Engine::Destroy(text);
    Frame();
    EXPECT_TRUE(toggle->onValueChanged.Empty());
    toggle->SetIsOn(true);  // ASan reports a call into the freed component
}

}  // namespace
}  // namespace gatehold
