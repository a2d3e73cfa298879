/*
 * This fixture builds a small, fully known economy for the reward tests: it writes definitions,
 * items, random tables and chests as JSON files, reloads each asset from them, then registers the
 * layouts and builds the screen. The order follows the references, since items name definitions,
 * tables name items, and chests name currencies, items and tables. The helpers below read the
 * resulting state back, through the inventory, the chest asset or a scripted text dump.
 */
#pragma once
// What the reward and chest dialog tests share: the shipped "RewardInfo", "ChestInfo",
// "OpenChestAnim" and "ChestReward" layouts with their cells and the hero card, the coin
// exchange, the shipped texts, and the reward receiver listening. The player has coins (100), cash (0) and card points
// (0), "Vip", "Remove Ads" and "Paid Battle Pass" stats at 0, the Knight (owned) and the Archer
// (not owned) with a fragment kind each, random tables, and three chests: Oak (id 1: 50 coins and
// 2 Archer fragments), Iron (id 2: 10 coins, 5 cash and three item rows) and Warden Cache (id 5:
// one Knight fragment, no currency, and no opening pictures in the layout).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/definitions/GameSettingAsset.h"
#include "framework/items/ItemAsset.h"
#include "framework/items/UserInventory.h"
#include "framework/rewards/RewardHandler.h"
#include "progression/ChestAsset.h"
#include "progression/RewardCallbackReceiver.h"
#include "tests/app/ShippedDialogFixture.h"
#include "tests/app/UiScreenFixture.h"
#include "tests/support/ShippedTexts.h"

namespace gatehold::test {

// These constants repeat ids from the JSON in SetUp and nothing ties the two together, so a change
// to one has to be made in the other.
inline constexpr int32_t kCardBox = 13;
inline constexpr int32_t kVipStat = 21;
inline constexpr int32_t kRemoveAdsStat = 22;
inline constexpr int32_t kPaidPassStat = 23;
inline constexpr int32_t kKnightFragment = 7;
inline constexpr int32_t kArcherFragment = 8;
// Ids of the random tables. The first has a single entry, so its draw is certain; the second can
// give either fragment; the third has no entries at all.
inline constexpr int32_t kOneArcherTable = 401;
inline constexpr int32_t kTwoFragmentTable = 402;
inline constexpr int32_t kEmptyTable = 403;
inline constexpr int32_t kOakChest = 1;
inline constexpr int32_t kIronChest = 2;
inline constexpr int32_t kWardenCache = 5;

class RewardDialogFixture : public ShippedDialogFixture<UiScreenFixture> {
protected:
    void SetUp() override {
        ShippedDialogFixture::SetUp();
        // Comes before the item file, whose definitionId values 1 and 2 refer to the two item
        // definitions here. Each fragment later points at its hero through the "Hero" reference
        // declared on the second one.
        WriteDefinitions(R"({
            "currencies": [
                {"id": 11, "name": "Coin", "initialValue": 100, "icon": "Icons/Coin"},
                {"id": 12, "name": "Cash", "icon": "Icons/Cash"},
                {"id": 13, "name": "CardBox", "icon": "Icons/CardBox"}],
            "userData": {"id": 1, "name": "Player", "stats": [
                {"id": 21, "name": "Vip", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 22, "name": "Remove Ads", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 23, "name": "Paid Battle Pass", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}}]},
            "items": [
                {"id": 1, "name": "Hero", "stats": [{"id": 101, "name": "Class", "type": "Int", "savable": true,
                                                     "initValue": {"m_Type": "Int", "m_IntValue": 1}}]},
                {"id": 2, "name": "Card Fragment", "refs": [{"id": 201, "name": "Hero", "itemDefinitionId": 1}]}]})");
        // The fragments refer to the heroes by item id: 7 to the Knight (5) and 8 to the Archer
        // (6). With initAmount 1 against 0, one fragment belongs to an owned hero and the other to
        // a hero still to be won.
        Put(config_ / "GameAssets/ItemAsset.json", R"({"items": [
            {"id": 5, "name": "Knight", "definitionId": 1, "initAmount": 1, "icon": "Icons/Knight",
             "uiTemplate": "UI/Cards/HeroCard", "stats": [{"name": "Class", "value": {"m_Type": "Int", "m_IntValue": 1}}]},
            {"id": 6, "name": "Archer", "definitionId": 1, "initAmount": 0, "icon": "Icons/Archer",
             "uiTemplate": "UI/Cards/HeroCard", "stats": [{"name": "Class", "value": {"m_Type": "Int", "m_IntValue": 1}}]},
            {"id": 7, "name": "Knight Fragment", "definitionId": 2, "icon": "Icons/KnightFragment",
             "uiTemplate": "UI/Cards/HeroCard", "refs": [{"name": "Hero", "itemDefinitionId": 1, "referenceId": 5}]},
            {"id": 8, "name": "Archer Fragment", "definitionId": 2, "icon": "Icons/ArcherFragment",
             "uiTemplate": "UI/Cards/HeroCard", "refs": [{"name": "Hero", "itemDefinitionId": 1, "referenceId": 6}]}]})");
        ItemAsset::Reload();
        // In table 402 both entries weigh 1, so each has a chance of 1 in 2 and a test cannot
        // count on which one comes.
        Put(config_ / "GameAssets/GameSettingAsset.json", R"({"itemRandoms": [
            {"id": 401, "name": "One Archer", "displayName": "Archer Pick", "randoms": [{"itemId": 8, "weight": 1}]},
            {"id": 402, "name": "Two", "displayName": "Any Fragment",
             "randoms": [{"itemId": 7, "weight": 1}, {"itemId": 8, "weight": 1}]},
            {"id": 403, "name": "Nothing", "displayName": "Nothing", "randoms": []}]})");
        GameSettingAsset::Reload();
        // Every amount has min equal to max, so quantities are fixed. Iron, for instance, holds 1
        // + 3 + 4 = 8 fragments, and only the kind of the three drawn from table 402 is left to
        // chance.
        Put(config_ / "GameAssets/ChestAsset.json", R"({"chests": [
            {"id": 1, "name": "Oak Chest", "displayName": "Oak Chest", "icon": "Icons/Oak", "keyIcon": "Icons/OakKey",
             "currencies": [{"contentId": 11, "amount": {"min": 50, "max": 50}}],
             "items": [{"contentId": 8, "amount": {"min": 2, "max": 2}}], "trackingId": "chest_oak"},
            {"id": 2, "name": "Iron Chest", "displayName": "Iron Chest", "icon": "Icons/Iron", "keyIcon": "Icons/IronKey",
             "currencies": [{"contentId": 11, "amount": {"min": 10, "max": 10}},
                            {"contentId": 12, "amount": {"min": 5, "max": 5}}],
             "items": [{"type": "Random", "contentId": 401, "amount": {"min": 1, "max": 1}},
                       {"type": "Random", "contentId": 402, "amount": {"min": 3, "max": 3}},
                       {"contentId": 7, "amount": {"min": 4, "max": 4}}], "trackingId": "chest_iron"},
            {"id": 5, "name": "Warden Cache", "displayName": "Warden Cache", "icon": "Icons/Warden",
             "keyIcon": "Icons/WardenKey", "items": [{"contentId": 7, "amount": {"min": 1, "max": 1}}],
             "trackingId": "chest_warden"}]})");
        ChestAsset::Reload();
        UseShippedTexts();
        // The layouts are registered before BuildUiRoot.
        RegisterShippedDialogs({"RewardInfoDialog", "ChestInfoDialog", "OpenChestAnimDialog", "ChestRewardDialog", "CoinExchangeDialog"});
        // The hero card is registered under "UI/Cards/HeroCard", the same path the items give as
        // their uiTemplate; the two have to agree for a cell to show a card.
        for (const char* layout : {"Cells/RewardResultCell", "Cells/ChestItemCell", "Cards/HeroCard"})
            RegisterPrefabFile(std::string("UI/") + layout, ShippedConfig() / "Prefabs/UI" / (std::string(layout) + ".json"));
        BuildUiRoot();
        // Added last, when the layouts are registered and the UI root stands, so a grant that
        // reaches the receiver finds the dialogs it may need.
        platform::GameObject::Create("GameCoreHandlers")->AddComponent<RewardCallbackReceiver>();
    }

    // Dumps what shows after `seconds` more seconds.
    std::string DumpAfter(double seconds) {
        // The number is written with six decimals, so 0.5 becomes "seconds 0.500000". A script
        // error is recorded with EXPECT because GoogleTest's ASSERT macros cannot be used in a
        // function that returns a value.
        script.Run("seconds " + std::to_string(seconds) + "\ndump\n");
        EXPECT_TRUE(script.error.empty()) << script.error;
        // Gives an empty string when nothing has been dumped yet, so that a failed script does not
        // lead to back() on an empty list.
        return script.context.dumps.empty() ? std::string() : script.context.dumps.back();
    }
    template <class T>
    static T* Find(const char* name) {
        // Finding a dialog does not show it, and the result may be null, so callers check it
        // first.
        return DialogManager::Ins()->FindDialog<T>(name);
    }
    // The id must be one of the three chests, 1, 2 or 5, since the result of the lookup is
    // dereferenced at once.
    static const ChestDetail& Chest(int32_t id) { return *ChestAsset::Ins()->Find(id); }
    // The id must have an entry in the player's inventory. The returned reference is to that entry
    // and not to a copy, so a later grant shows through it.
    static Item& Owned(int32_t itemId) { return *UserInventory::Ins()->Find(itemId); }
    static int64_t AmountOf(int32_t itemId) { return Owned(itemId).Amount(); }
    // Returns -1 when the inventory has no key entry for the chest, which keeps that apart from an
    // entry whose amount is 0.
    static int32_t KeysOf(int32_t chestId) {
        const ChestKey* key = UserInventory::Ins()->FindChestKey(chestId);
        return key ? key->Amount() : -1;
    }
};

}  // namespace gatehold::test
