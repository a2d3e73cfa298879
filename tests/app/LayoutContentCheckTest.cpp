// The content check over the screen layouts: a layout whose component lost a part it needs, or
// that does not build at all, is named before anyone plays on it.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/FileSystem.h"
#include "tests/app/ContentCopy.h"

namespace gatehold {
namespace {

using nlohmann::json;

// The baseline for the tests below: an unedited copy passes with exit code 0 and its summary on
// the standard output. The text looked for ends after "ok, ", so whatever the summary says next
// may change with the content without breaking the test.
TEST(LayoutContentCheck, TheShippedLayoutsHaveEveryPartTheirComponentsNeed) {
    const test::ShippedContentCopy copy;
    const test::ProgramResult r = copy.Check();
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Prefabs/UI: ok, "), std::string::npos) << r.out;
}

// Each row erases one field of one component and expects exit code 1 and the row's text on the
// error output. Rows with an object path show that the message leads to the right object where a
// component type occurs more than once, as with Hero3 in the deck.
TEST(LayoutContentCheck, APartALayoutLostIsNamedWithItsFileObjectAndField) {
    struct Case {
        const char* file;
        // The object below which the component is the first of its type ("": the whole layout).
        const char* under;
        const char* type;
        const char* field;
        // Looked for as a part of the error output, so a row may give the whole message with its
        // file and object or only its end.
        const char* expected;
    };
    const Case cases[] = {
        {"Views/EndgameView.json", "", "EndgameView", "nextButton",
         "Prefabs/UI/Views/EndgameView.json: EndgameView: EndgameView.nextButton names no part of the layout"},
        {"Dialogs/AskNameDialog.json", "", "AskNameDialog", "inputField", "AskNameDialog.inputField names no part of the layout"},
        {"Views/MainView.json", "", "MainView", "pages", "MainView.pages names no part of the layout"},
        {"Views/IngameView.json", "", "IngameView", "coopUINode",
         "Prefabs/UI/Views/IngameView.json: IngameView: IngameView.coopUINode names no part of the layout"},
        {"Views/IngameView.json", "Coop/Deck/Hero3", "UIIngameHero", "levelUpButton",
         "Prefabs/UI/Views/IngameView.json: IngameView/Coop/Deck/Hero3: UIIngameHero.levelUpButton names no part of the layout"},
        {"Views/IngameView.json", "Coop/Top/Partner", "UIOpponent", "uiRankMedal",
         "Prefabs/UI/Views/IngameView.json: IngameView/Coop/Top/Partner: UIOpponent.uiRankMedal names no part of the layout"},
        {"Dialogs/ChestInfoDialog.json", "", "ChestInfoDialog", "price",
         "Prefabs/UI/Dialogs/ChestInfoDialog.json: ChestInfoDialog: ChestInfoDialog.price names no part of the layout"},
        {"Dialogs/RewardInfoDialog.json", "", "RewardInfoDialog", "rewardContainer",
         "RewardInfoDialog.rewardContainer names no part of the layout"},
        {"Dialogs/ChestRewardDialog.json", "", "ChestRewardDialog", "coinReward",
         "ChestRewardDialog.coinReward names no part of the layout"},
        {"Dialogs/OpenChestAnimDialog.json", "", "OpenChestAnimDialog", "chestOpen",
         "OpenChestAnimDialog.chestOpen names no part of the layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.type + "." + c.field);
        // A fresh copy for each row: with a shared one, the parts erased by earlier rows would
        // still be missing and their messages would mix with this row's.
        const test::ShippedContentCopy copy;
        copy.EditLayout(c.file, [&](json& layout) {
            json& component = test::LayoutComponent(test::LayoutObject(layout, c.under), c.type);
            // Erasing a key that is not there does nothing, so a renamed field would otherwise
            // show up only as a check that passes. A failure here leaves just the lambda; the
            // check below still runs.
            ASSERT_TRUE(component.contains(c.field));
            component.erase(c.field);
        });
        const test::ProgramResult r = copy.Check();
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

// Here the field is present but its value leads nowhere. Index 1 is the second row, and the
// expected message counts the same way, from zero.
TEST(LayoutContentCheck, AnOpeningPictureRowNamingNoChestIsNamed) {
    const test::ShippedContentCopy copy;
    copy.EditLayout("Dialogs/OpenChestAnimDialog.json", [](json& layout) {
        test::LayoutComponent(layout, "OpenChestAnimDialog")["chestAnims"][1]["chestId"]["id"] = 77;
    });
    const test::ProgramResult r = copy.Check();
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.err.find("Prefabs/UI/Dialogs/OpenChestAnimDialog.json: OpenChestAnimDialog: "
                         "OpenChestAnimDialog.chestAnims[1].chestId: no chest has the id 77"),
              std::string::npos)
        << r.err;
}

TEST(LayoutContentCheck, ALayoutThatDoesNotBuildIsNamed) {
    const test::ShippedContentCopy copy;
    // The text stops after the colon, so it is no complete JSON. Only the path is expected in the
    // error, which leaves the parser's own wording free to change.
    test::Put(copy / "Prefabs/UI/Dialogs/FindOpponentDialog.json", "{\"name\": ");
    const test::ProgramResult r = copy.Check();
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.err.find("Prefabs/UI/Dialogs/FindOpponentDialog.json"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace gatehold
