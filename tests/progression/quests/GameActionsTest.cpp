/*
 * Checks how a quest requirement judges a raised action, and what the action factories fill in.
 * The matching test builds requirements from parameter slots and hands each a raised action,
 * comparing the answer with a table. The factory test compares names and arguments, where -1
 * stands for any value on both the requiring and the raising side.
 */
#include "progression/quests/GameActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/quests/ActionRequireDetail.h"

namespace gatehold {
namespace {

// Sets the parameters and the count and leaves the action's name unset. Satify still accepts
// actions named "x" as well as "Open Chest", so matching the name is not part of its answer.
ActionRequireDetail Requirement(std::vector<ActionParam> params, int32_t count = 1) {
    ActionRequireDetail require;
    require.action.actionParams = std::move(params);
    require.count = count;
    return require;
}

ActionParam P(ActionParamType type, int32_t content) { return {type, content}; }
// A slot that constrains nothing, used to fill the places a case is not about.
const ActionParam kAny{ActionParamType::None, -1};

TEST(QuestActionMatching, ParameterConstraintsAndAny) {
    struct Case {
        const char* what;
        std::vector<ActionParam> params;
        ActionData raised;
        bool matches;
    };
    // Slot n is held against argument n, and one failing slot refuses the action: Chest 7 and Item
    // 3 against arguments 7 and 4 pass the first slot and fail the second.
    const std::vector<Case> cases = {
        {"the chest asked for", {P(ActionParamType::Chest, 7), kAny, kAny}, GameActions::OpenChest(7), true},
        {"another chest", {P(ActionParamType::Chest, 7), kAny, kAny}, GameActions::OpenChest(8), false},
        {"content -1 takes every chest", {P(ActionParamType::Chest, -1), kAny, kAny}, GameActions::OpenChest(8), true},
        {"a None slot never constrains", {P(ActionParamType::None, 7), kAny, kAny}, GameActions::OpenChest(8), true},
        {"a raised -1 satisfies a constrained slot", {P(ActionParamType::Chest, 7), kAny, kAny}, GameActions::OpenChest(-1), true},
        {"cash asked, coin spent", {P(ActionParamType::Currency, 2), kAny, kAny}, GameActions::UseCurrency(1), false},
        {"cash asked, cash spent", {P(ActionParamType::Currency, 2), kAny, kAny}, GameActions::UseCurrency(2), true},
        {"the second slot counts too", {kAny, P(ActionParamType::Item, 5), kAny}, ActionData{"x", 1, 6, -1}, false},
        {"the third slot counts too", {kAny, kAny, P(ActionParamType::Quest, 5)}, ActionData{"x", 1, -1, 5}, true},
        {"every slot must hold", {P(ActionParamType::Chest, 7), P(ActionParamType::Item, 3), kAny}, ActionData{"x", 7, 4, -1}, false},
        {"a requirement short of slots constrains none there", {P(ActionParamType::Chest, 7)}, ActionData{"x", 7, 9, 9}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Requirement(c.params).Satify(c.raised), c.matches) << c.what;
}

TEST(QuestActionMatching, EachFactoryNamesItsActionAndLeavesOtherArgumentsAny) {
    const std::vector<std::pair<ActionData, std::string>> factories = {
        {GameActions::FirstDayLogin(), "First Day Login"},
        {GameActions::PlayBattleMatch(), "Play Battle Match"},
        {GameActions::PlayDualMatch(), "Play Dual Match"},
        {GameActions::KillCount(), "Kill Count"},
        {GameActions::WatchVideoAds(), "Watch video ads"},
        {GameActions::ClaimTheRewardInBattlePass(), "Claim the reward in Battle Pass"},
        {GameActions::GetTrophies(), "Get trophies"},
        {GameActions::UpgradeMonsterCard(), "Upgrade Monster Card"},
        {GameActions::ClaimOrPurchaseDaillyOffer(), "Claim or Purchase Dailly Offer"},
    };
    // An argument the factory does not set has to be -1, because any other value, 0 included,
    // would be compared with a constrained slot and could refuse the action.
    for (const auto& [action, name] : factories) {
        EXPECT_EQ(action.name, name);
        EXPECT_EQ(action.arg1, -1) << name;
        EXPECT_EQ(action.arg2, -1) << name;
        EXPECT_EQ(action.arg3, -1) << name;
    }
    const ActionData chest = GameActions::OpenChest(4);
    EXPECT_EQ(chest.name, "Open Chest");
    EXPECT_EQ(chest.arg1, 4);
    EXPECT_EQ(chest.arg2, -1);
    EXPECT_EQ(GameActions::UseCurrency(2).arg1, 2);
    // The nine factories in the table plus OpenChest and UseCurrency make eleven, so an action
    // added to the list fails here until the tests take it in.
    EXPECT_EQ(std::size(GameActions::kAll), 11u);
}

}  // namespace
}  // namespace gatehold
