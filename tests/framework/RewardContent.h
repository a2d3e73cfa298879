/*
 * Holds four JSON settings texts, the ids that point into them, and a fixture that puts them on
 * disk before a test runs. The base fixture prepares the clock and folders, then this one writes
 * the items, random tables and chests, and finally the global config and the definitions, which
 * are reloaded at once. The texts refer to each other by plain numbers, so an id changed in one
 * place must be changed in the constants and in the other texts too.
 */
#pragma once
// A small game for the reward tests: two currencies, a hero kind and a fragment kind with three
// items, three user stats (one of them Float), three random tables (a good one, an empty one and
// one whose only entry names no item) and two chests, written as the settings assets the game
// reads, over a data folder of its own.
#include <string>

#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/definitions/GameSettingAsset.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/items/ItemAsset.h"
#include "progression/ChestAsset.h"
#include "tests/framework/UserBlockFixture.h"

namespace gatehold::test {

// These repeat the ids in the JSON below, and nothing checks the two against each other. Ids are
// unique only within a kind: 1 is Coin among the currencies and Oak Chest among the chests.
inline constexpr int32_t kCoin = 1;
inline constexpr int32_t kCash = 2;
inline constexpr int32_t kKnight = 41;
inline constexpr int32_t kArcher = 42;
inline constexpr int32_t kKnightFragment = 51;
inline constexpr int32_t kRemoveAds = 16;
inline constexpr int32_t kTrophy = 5;
inline constexpr int32_t kSpeed = 17;
inline constexpr int32_t kHeroTable = 401;
inline constexpr int32_t kEmptyTable = 402;
inline constexpr int32_t kBrokenTable = 403;
inline constexpr int32_t kOakChest = 1;
inline constexpr int32_t kIronChest = 2;

// Trophy is the one stat marked safe, which is why the base fixture's copy of the security
// settings matters here.
inline const char* kRewardDefinitions = R"({
  "currencies": [
    {"id": 1, "name": "Coin", "type": "Soft", "icon": "Icons/Coin", "initialValue": 100},
    {"id": 2, "name": "Cash", "type": "Hard", "icon": "Icons/Cash"}
  ],
  "userData": {"id": 1, "name": "Player", "stats": [
    {"id": 16, "name": "Remove Ads", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
    {"id": 5, "name": "Trophy", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 5}, "safe": true},
    {"id": 17, "name": "Speed", "type": "Float", "initValue": {"m_Type": "Float", "m_IntValue": 1065353216}}
  ]},
  "items": [
    {"id": 1, "name": "Hero", "stats": [{"id": 101, "name": "Class", "type": "Int", "savable": true,
                                         "initValue": {"m_Type": "Int", "m_IntValue": 1}}]},
    {"id": 2, "name": "Card Fragment"}
  ]
})";

// Each definitionId points at an item kind in kRewardDefinitions: 41 and 42 are of kind 1, Hero,
// and 51 is of kind 2, Card Fragment.
inline const char* kRewardItems = R"({
  "items": [
    {"id": 41, "name": "Knight", "definitionId": 1, "icon": "Icons/Knight", "uiTemplate": "UI/Cards/Knight",
     "stats": [{"name": "Class", "value": {"m_Type": "Int", "m_IntValue": 1}}]},
    {"id": 42, "name": "Archer", "definitionId": 1, "icon": "Icons/Archer",
     "stats": [{"name": "Class", "value": {"m_Type": "Int", "m_IntValue": 1}}]},
    {"id": 51, "name": "Knight Fragment", "definitionId": 2, "icon": "Icons/KnightFragment"}
  ]
})";

// Table 401 gives both heroes the same weight. Item 999 in table 403 must stay absent from
// kRewardItems, or the table is no longer broken.
inline const char* kRewardSettings = R"({
  "itemRandoms": [
    {"id": 401, "name": "Heroes", "displayName": "Any Hero", "icon": "Icons/AnyHero",
     "randoms": [{"itemId": 41, "weight": 1}, {"itemId": 42, "weight": 1}]},
    {"id": 402, "name": "Nothing", "displayName": "Nothing", "randoms": []},
    {"id": 403, "name": "Lost", "displayName": "Lost", "randoms": [{"itemId": 999, "weight": 1}]}
  ]
})";

// Each amount has min equal to max, so tests can expect exact rewards: Oak holds 10 Coin and 2
// Knight Fragments, Iron holds 3 Cash and no items.
inline const char* kRewardChests = R"({
  "chests": [
    {"id": 1, "name": "Oak Chest", "displayName": "Oak", "icon": "Icons/Oak", "keyIcon": "Icons/OakKey",
     "currencies": [{"contentId": 1, "amount": {"min": 10, "max": 10}}],
     "items": [{"contentId": 51, "amount": {"min": 2, "max": 2}}],
     "trackingId": "chest_oak"},
    {"id": 2, "name": "Iron Chest", "displayName": "Iron", "icon": "Icons/Iron", "keyIcon": "Icons/IronKey",
     "currencies": [{"contentId": 2, "amount": {"min": 3, "max": 3}}]}
  ]
})";

class RewardContent : public UserBlockFixture {
protected:
    void SetUp() override {
        // The base comes first because it creates the GameAssets folder and points the config root
        // at it.
        UserBlockFixture::SetUp();
        Put(config_ / "GameAssets/ItemAsset.json", kRewardItems);
        Put(config_ / "GameAssets/GameSettingAsset.json", kRewardSettings);
        Put(config_ / "GameAssets/ChestAsset.json", kRewardChests);
        SetVerboseLog(false);
        WriteDefinitions(kRewardDefinitions);
    }
    // Replaces the whole global config file, so verboseLog is the only setting left in it, then
    // reloads it so that a test can switch in the middle of its run.
    void SetVerboseLog(bool on) {
        Put(config_ / "GameAssets/GlobalConfig.json", std::string(R"({"verboseLog": )") + (on ? "true" : "false") + "}");
        GlobalConfig::Reload();
    }
};

}  // namespace gatehold::test
