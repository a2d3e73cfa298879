/*
 * Runs `content check` on the card content, once as shipped and once for each of a table of
 * faults. Each fault is put into its own copy of the shipped content, and the check must then exit
 * with 1 and print an error that points at the changed place. Both tests read the program's output
 * only, so the wording of its messages is part of what they hold fixed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"

namespace gatehold::app {
namespace {

using nlohmann::json;
using test::Gatehold;

// The counts are expected along with the "ok", so a check that skipped some of the steps or ranks
// would not pass unnoticed.
TEST(CardContentCheckTest, TheShippedCardsPassAndAreCounted) {
    const auto r = Gatehold({"content", "check"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Hero cards: ok, 4 rarities, 36 upgrade steps, 8 of 8 ranks with a card chest"), std::string::npos)
        << r.out;
}

TEST(CardContentCheckTest, UnsoundStepsRanksAndDialogsFailTheCheck) {
    // `expected` is a part of the error text, not the whole of it, so a case may quote a full
    // message or just the field's path.
    struct Case {
        const char* what;
        std::function<void(const test::ShippedContentCopy&)> breakIt;
        const char* expected;
    };
    // Turns an edit of GameConfig into the function of a content copy that the table holds. The
    // edit is captured by value because the parameter is gone once this returns, while the table
    // calls it later.
    const auto config = [](std::function<void(json&)> edit) {
        return [edit](const test::ShippedContentCopy& copy) { copy.Edit("GameConfig", edit); };
    };
    // Indexes count from 0, in the edits as in the messages. The first case sets step 3 to class
    // 4, the class step 2 already reaches, so an equal class is refused as well as a lower one;
    // the first step has no step before it and is held against class 1.
    const Case cases[] = {
        {"a step that does not rise", config([](json& c) { c["rarityConfigs"][1]["upClassConfig"][3]["clazz"] = 4; }),
         "GameAssets/GameConfig.json: rarityConfigs[1] (Rare).upClassConfig[3].clazz: 4 does not rise above 4, the class of "
         "the step before: the step out of a class would be found in the wrong row"},
        {"a first step at class 1", config([](json& c) { c["rarityConfigs"][0]["upClassConfig"][0]["clazz"] = 1; }),
         "rarityConfigs[0] (Common).upClassConfig[0].clazz: 1 does not rise above 1 (a card starts at class 1)"},
        {"a step taking no fragments", config([](json& c) { c["rarityConfigs"][2]["upClassConfig"][0]["cardRequired"] = 0; }),
         "rarityConfigs[2] (Unique).upClassConfig[0].cardRequired: is 0: the step would take no fragments"},
        {"a step lowering the critical damage", config([](json& c) { c["rarityConfigs"][3]["upClassConfig"][8]["addCrit"] = -1; }),
         "rarityConfigs[3] (Legend).upClassConfig[8].addCrit: is -1, below 0: an upgrade would lower the critical damage"},
        {"a negative price", config([](json& c) { c["rarityConfigs"][0]["upClassConfig"][0]["cost"] = -5; }),
         "upClassConfig[0].cost"},
        {"a rank naming no chest", config([](json& c) { c["rankConfigs"][2]["chestId"] = 42; }),
         ".chestId: no chest has the id 42"},
        {"a free card chest", config([](json& c) { c["rankConfigs"][0]["cardRequire"] = 0; }),
         ".cardRequire: is 0, below 1: the rank's card chest would be free"},
        {"a hero dialog registered under another name",
         [](const test::ShippedContentCopy& copy) {
             copy.EditLayout("Dialogs/HeroDialog.json", [](json& layout) { test::LayoutComponent(layout, "HeroDialog")["name"] = "Heroes"; });
         },
         "Prefabs/UI/Dialogs/HeroDialog: its dialog is registered as \"Heroes\", not \"Hero\""},
        {"a result dialog that lost its close button",
         [](const test::ShippedContentCopy& copy) {
             copy.EditLayout("Dialogs/UpgradeHeroInfoDialog.json",
                             [](json& layout) { test::LayoutComponent(layout, "UpgradeHeroInfoDialog").erase("closeButton"); });
         },
         "closeButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so one case's fault cannot cause the error another case
        // expects.
        test::ShippedContentCopy copy;
        c.breakIt(copy);
        const auto r = copy.Check();
        EXPECT_EQ(r.code, 1) << r.out;
        // The exit code alone would accept any fault; the text ties the failure to the one this
        // case made.
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace gatehold::app
