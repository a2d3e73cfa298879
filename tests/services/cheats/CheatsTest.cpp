// The debug cheats on the shipped cheat panel: hidden while the switch is off, the currency,
// level and trophy cheats and what they refuse, the record-id dialog, the capture's file name,
// the frame-time text, and the build switch that keeps every cheat type out of a release build.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "battle/hub/GameBroker.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/data/BasicUserData.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/items/UserCurrency.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/Application.h"
#include "platform/Texture.h"
#include "services/cheats/CheatCurrencyBtn.h"
#include "services/cheats/CheatLevelStageBtn.h"
#include "services/cheats/CheatTrophyBtn.h"
#include "services/cheats/CheatTypes.h"
#include "services/cheats/FPSDisplay.h"
#include "services/cheats/FindOpponentIdDialog.h"
#include "services/cheats/SaveRenderTexture.h"
#include "tests/progression/CurrencyDialogFixture.h"

namespace gatehold {
namespace {

// The tests run on the shipped panel layout and look controls up by the object names in it, such
// as "SetTrophy" or "Level". Renaming an object in the layout therefore breaks the tests that use
// it.
class CheatsTest : public test::CurrencyDialogFixture {
protected:
    void SetUp() override {
        CurrencyDialogFixture::SetUp();
        // CardBox is left out of the currencies on purpose of the refusal check in the currency
        // test; adding it here would make that cheat succeed. Rank, Trophy and Max Trophy are the
        // player's stats, and the trophy test sets the last two itself.
        WriteDefinitions(R"({
            "currencies": [
                {"id": 11, "name": "Coin", "initialValue": 100},
                {"id": 12, "name": "Cash"}],
            "userData": {"id": 1, "name": "Player", "stats": [
                {"id": 7, "name": "Rank", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 1}},
                {"id": 8, "name": "Trophy", "type": "Int", "safe": true, "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 9, "name": "Max Trophy", "type": "Int", "safe": true, "initValue": {"m_Type": "Int", "m_IntValue": 0}}]}})");
        RegisterPrefabFile("Cheats/MainCheats", ShippedConfig() / "Prefabs/Cheats/MainCheats.json");
    }
    // Rewrites the config file with this single key and reloads it, since the new value takes
    // effect only once it has been read again.
    void SetCheats(bool on) {
        test::Put(config_ / "GameAssets/GlobalConfig.json", std::string(R"({"cheatEnabled": )") + (on ? "true" : "false") + "}");
        GlobalConfig::Reload();
    }
    // The shipped panel, made while the switch is as given.
    platform::GameObject* Panel(bool cheats) {
        // The switch is set before the panel is created, and a frame runs before it is returned,
        // so the tests see the controls after they have had a turn to react.
        SetCheats(cheats);
        platform::GameObject* panel = platform::Resources::Instantiate("Cheats/MainCheats");
        Frame();
        return panel;
    }
    // Looks at direct children only and takes the first with the name, or gives nullptr when there
    // is none. The callers use the result unchecked, so the name has to exist in the layout.
    template <class T>
    static T* Find(platform::GameObject* panel, const std::string& child) {
        for (platform::GameObject* object : panel->Children())
            if (object->Name() == child) return object->GetComponent<T>();
        return nullptr;
    }
    static void Press(platform::GameObject* panel, const std::string& button) {
        Find<platform::Button>(panel, button)->Press();
        Frame();
    }
    static platform::InputField* Field(platform::GameObject* panel, const std::string& name) {
        return Find<platform::InputField>(panel, name);
    }
    // Sets the two values independently, so a test can start with a maximum above the current
    // count.
    static void SetTrophies(int trophy, int max) {
        UserProperty::SetTrophy(StatValue(trophy));
        UserProperty::SetMaxTrophy(StatValue(max));
    }
};

// Counting the children keeps the loop from passing on an empty panel. The ten are 3 currency
// buttons, 3 objects for level and stage, 2 for trophies, the record button and the frame time. A
// control added to the layout has to be added to this number.
TEST_F(CheatsTest, EveryCheatControlShowsOnlyWhileTheSwitchIsOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        platform::GameObject* panel = Panel(on);
        size_t controls = 0;
        for (platform::GameObject* child : panel->Children()) {
            ++controls;
            EXPECT_EQ(child->ActiveSelf(), on) << child->Name();
        }
        EXPECT_EQ(controls, 10u) << "three currencies, level and stage with their button, trophies with theirs, the "
                                    "record button and the frame time";
    }
}

// The balance is read first, so the check is on the 100000 added and not on a starting value. For
// CardBox the cheat is called directly, because pressing the button would not give back its
// result.
TEST_F(CheatsTest, TheCurrencyCheatAddsItsValueToANamedCurrencyOnly) {
    platform::GameObject* panel = Panel(true);
    const double cash = UserCurrency::Ins()->Get("Cash")->Value();
    Press(panel, "Cash");
    EXPECT_EQ(UserCurrency::Ins()->Get("Cash")->Value(), cash + 100000);
    // The fixture's player has no "CardBox".
    EXPECT_FALSE(Find<CheatCurrencyBtn>(panel, "CardBox")->CheatMoney());
}

// From 2000 trophies and a maximum of 3000, entering 5000 lifts both, while 1000 lowers the count
// and leaves the maximum at 3000. The text must be plain digits that fit an int: a sign, a space,
// a trailing letter or an empty field is refused, and so is 3000000000, which is above 2147483647.
// Zero is accepted.
TEST_F(CheatsTest, TheTrophyCheatSetsTrophiesAndRaisesTheMaxOnly) {
    struct Case {
        const char* text;
        int trophy, max;
        bool applied;
    };
    const Case cases[] = {
        {"5000", 5000, 5000, true}, {"1000", 1000, 3000, true}, {"0", 0, 3000, true},
        {"abc", 2000, 3000, false}, {"12x", 2000, 3000, false}, {"", 2000, 3000, false},
        {"-5", 2000, 3000, false},  {"+5", 2000, 3000, false},  {" 5", 2000, 3000, false},
        {"3000000000", 2000, 3000, false},
    };
    platform::GameObject* panel = Panel(true);
    auto* cheat = Find<CheatTrophyBtn>(panel, "SetTrophy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Restored for each case, since an accepted one changes both values.
        SetTrophies(2000, 3000);
        Field(panel, "Trophy")->SetText(c.text);
        // Called directly and not through the button, to see the returned result. After a refusal
        // the typed text must still be in the field.
        EXPECT_EQ(cheat->OnClicked(), c.applied);
        EXPECT_EQ(UserProperty::Trophy().AsInt(), c.trophy);
        EXPECT_EQ(UserProperty::MaxTrophy().AsInt(), c.max);
        EXPECT_EQ(Field(panel, "Trophy")->Text(), c.applied ? "" : c.text) << "cleared once applied";
    }
}

// Both texts are checked before either value is written, so level "7" with stage "x" leaves the
// player at 4 and 5 and not at 7 with the old stage. One empty field is allowed and two are
// refused. A value that is below the first level, negative or too large for an int also refuses
// the whole input.
TEST_F(CheatsTest, TheLevelCheatReadsBothFieldsBeforeApplyingEither) {
    struct Case {
        const char* level;
        const char* stage;
        int levelAfter, stageAfter;
        bool applied;
    };
    const Case cases[] = {
        {"7", "", 7, 1, true},          // a level alone restarts the stages
        {"", "3", 4, 3, true},          // a stage alone keeps the level
        {"9", "2", 9, 2, true},
        {"7", "x", 4, 5, false},        // a bad stage keeps the new level out too
        {"x", "3", 4, 5, false},
        {"0", "", 4, 5, false},         // below the first level
        {"", "-1", 4, 5, false},
        {"3000000000", "", 4, 5, false},
        {"", "", 4, 5, false},
    };
    platform::GameObject* panel = Panel(true);
    auto* cheat = Find<CheatLevelStageBtn>(panel, "SetLevel");
    int applied = 0;
    // The event must fire once for an applied input and not at all for a refused one. The counter
    // runs through the whole table, so each case compares it with its value from before the press.
    cheat->onApply.Add([&applied] { ++applied; });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " / " + c.stage);
        // No accepted case ends at level 4 with stage 5, so finding that pair afterwards means
        // nothing was applied.
        BasicUserData::Ins()->level = 4;
        BasicUserData::Ins()->stage = 5;
        const int before = applied;
        Field(panel, "Level")->SetText(c.level);
        Field(panel, "Stage")->SetText(c.stage);
        Press(panel, "SetLevel");
        EXPECT_EQ(BasicUserData::Ins()->level, c.levelAfter);
        EXPECT_EQ(BasicUserData::Ins()->stage, c.stageAfter);
        EXPECT_EQ(applied - before, c.applied ? 1 : 0);
    }
}

TEST_F(CheatsTest, TheRecordDialogHandsTheIdToTheSearchAndNothingWhenEmpty) {
    // Builds the dialog from the shipped layout, which is read when the builder runs. The name has
    // to be the one the dialog is loaded under, or the button would have nothing to open.
    platform::Resources::RegisterPrefab("UI/Dialogs/FindOpponentIdDialog", [](platform::GameObject& root) {
        const auto data = nlohmann::json::parse(ReadFile(ShippedConfig() / "Prefabs/Cheats/FindOpponentIdDialog.json"));
        platform::FillObjectFromData(root, data, "FindOpponentIdDialog.json");
    });
    platform::GameObject* panel = Panel(true);
    // The id is a static that may still hold a value from earlier, which would spoil the check
    // that an empty field hands over nothing.
    GameBroker::OpponentId.clear();
    Press(panel, "OpponentId");
    // The frames before the tap give the dialog time to open. Play is then pressed with the field
    // empty, and the dialog must stay up.
    Script("frames 2\ntap FindOpponentId/Panel/Play\nframes 1\n");
    EXPECT_TRUE(Showing(FindOpponentIdDialog::kName)) << "an empty id does nothing";
    EXPECT_EQ(GameBroker::OpponentId, "");
    // With an id typed, the same button stores it and closes the dialog; the second that follows
    // leaves time for the closing.
    Script("type FindOpponentId/Panel/Id rec-42\ntap FindOpponentId/Panel/Play\nseconds 1\n");
    EXPECT_EQ(GameBroker::OpponentId, "rec-42");
    EXPECT_FALSE(Showing(FindOpponentIdDialog::kName));
}

// The name must be one plain file name: the empty name, "." and "..", and names with either kind
// of slash are refused. "/tmp/x" covers the absolute path, which would otherwise replace the data
// folder when the two are joined.
TEST_F(CheatsTest, TheCaptureWritesAPlainFileNameInsideTheDataFolderOnly) {
    struct Case {
        const char* name;
        bool written;
    };
    const Case cases[] = {{"Saved Texture", true}, {"shot", true}, {"", false},        {".", false},
                          {"..", false},           {"a/b", false}, {"..\\up", false}, {"/tmp/x", false}};
    platform::GameObject* object = platform::GameObject::Create("Capture");
    // Camera and capture sit on the same object, and nothing else in the test links them. The
    // first DoSave runs before a target texture is set and must report failure.
    auto* camera = object->AddComponent<platform::Camera>();
    auto* capture = object->AddComponent<SaveRenderTexture>();
    EXPECT_FALSE(capture->DoSave()) << "no target texture";
    camera->targetTexture = std::make_shared<platform::RenderTexture>(4, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture->textureFile = c.name;
        // An empty problem text means the name is acceptable. The check and the save are compared
        // with the same expectation, so the two cannot drift apart.
        EXPECT_EQ(SaveRenderTexture::FileNameProblem(c.name).empty(), c.written);
        EXPECT_EQ(capture->DoSave(), c.written);
        if (c.written) {
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(platform::Application::PersistentDataPath()) /
                                                (std::string(c.name) + ".png")));
        }
    }
}

// One sixtieth of a second is 16.67 ms, shown as 16.7, and 0.05 s is 50 ms or 1 / 0.05 = 20
// frames. A frame time of zero has no rate, so it must read 0 fps and not the result of a division
// by zero.
TEST(FPSDisplayTest, TheFrameTimeReadsInMillisecondsAndFramesASecond) {
    EXPECT_EQ(FPSDisplay::Format(1.0f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSDisplay::Format(0.05f), "50.0 ms (20 fps)");
    EXPECT_EQ(FPSDisplay::Format(0), "0.0 ms (0 fps)") << "no rate before a frame counted";
}

// Both settings are passed in by hand, so a single build can test the registration with and
// without cheats.
TEST(CheatTypesTest, AReleaseBuildRegistersNoCheatTypeAndBuildsTheCheatLayoutsToNothing) {
    for (bool built : {true, false}) {
        SCOPED_TRACE(built);
        // Starts each pass from an empty engine, so types registered in the pass before cannot
        // make the second one look as if it had registered them.
        platform::Engine::Reset();
        RegisterCheatTypes(built);
        for (const std::string& type : CheatTypeNames()) EXPECT_EQ(platform::ComponentRegistry::Has(type), built) << type;
        if (!built) {
            // Without the cheat types the layout name still has to load, as an inactive object
            // with no children, so code that asks for the panel gets an object and not a null.
            // Only the first layout in the list is checked.
            platform::GameObject* panel = platform::Resources::LoadPrefab(kCheatLayouts[0]);
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(panel->ActiveSelf());
            EXPECT_TRUE(panel->Children().empty());
        }
    }
    // The last part goes through the game's own registration and expects the cheat types exactly
    // when this build's constant says they are built in.
    platform::Engine::Reset();
    RegisterGameTypes();
    for (const std::string& type : CheatTypeNames()) EXPECT_EQ(platform::ComponentRegistry::Has(type), kCheatsBuilt) << type;
}

}  // namespace
}  // namespace gatehold
