#pragma once
// What the hero-card tests share: the shipped definitions (coins 500 at start, "Crit Dmg", the
// hero and fragment kinds), a small hero content of the test's own (an owned common Knight, a
// locked common Archer, each with its fragments, and a fragment naming no hero), the common
// class-upgrade rows the test writes, each hero's model as a prefab (a controller and a drawn
// body) and the UI root with the shipped card and coin-exchange dialogs and texts.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "battle/heroes/HeroController.h"
#include "framework/boot/LocalizationTable.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/ItemAsset.h"
#include "framework/items/UserInventory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/rendering/Renderer.h"
#include "progression/CurrencyFacade.h"
#include "tests/app/ShippedDialogFixture.h"
#include "tests/app/UiScreenFixture.h"
#include "tests/battle/HeroContent.h"

namespace gatehold::test {

constexpr int32_t kOwnedHero = 101;      // "Knight", common, owned at start, class 1
constexpr int32_t kLockedHero = 102;     // "Archer", common, not owned
constexpr int32_t kOwnedFragment = 201;  // the Knight's fragments
constexpr int32_t kLockedFragment = 202; // the Archer's fragments
constexpr int32_t kStrayFragment = 203;  // names a hero the asset lacks

class CardsFixture : public ShippedDialogFixture<UiScreenFixture> {
protected:
    void SetUp() override {
        ShippedDialogFixture::SetUp();
        Put(config_ / "GameAssets/GameDefinitionAsset.json", ReadFile(ShippedConfig() / "GameAssets/GameDefinitionAsset.json"));
        GameDefinitionAsset::Reload();
        HeroNumbers knight;
        knight.baseAttk = 20;
        knight.classAttk = 5;
        nlohmann::json owned = HeroJson(kOwnedHero, "Knight", knight, nlohmann::json::array({RarityValue("Common"), TargetValue("Front")}));
        owned["initAmount"] = 1;
        nlohmann::json locked = HeroJson(kLockedHero, "Archer", {}, nlohmann::json::array({RarityValue("Common"), TargetValue("Random")}));
        locked["initAmount"] = 0;
        Put(config_ / "GameAssets/ItemAsset.json",
            nlohmann::json{{"items", {owned, locked, Fragment(kOwnedFragment, "Knight Fragment", kOwnedHero),
                                      Fragment(kLockedFragment, "Archer Fragment", kLockedHero),
                                      Fragment(kStrayFragment, "Lost Fragment", 199)}}}
                .dump());
        ItemAsset::Reload();
        WriteRows(R"([{"clazz": 2, "cardRequired": 2, "cost": 20, "addCrit": 1},
                      {"clazz": 3, "cardRequired": 4, "cost": 50, "addCrit": 2}])");
        for (const char* name : {"Knight", "Archer"}) RegisterModel(std::string("Battle/Heroes/") + name);
        Put(config_ / "Localization.json", ReadFile(ShippedConfig() / "Localization.json"));
        LocalizationTable::Load();
        RegisterShippedDialogs({"HeroDialog", "UpgradeHeroInfoDialog", "CoinExchangeDialog"});
        BuildUiRoot();
    }

    // The balance becomes `coins`.
    static void SetCoins(double coins) { Coin::AddValue(coins - Coin::Value(), true); }

    // The common rarity's upgrade rows (a JSON list) and the rank rows in the tuning asset.
    void WriteRows(const std::string& rows, const std::string& ranks = "[]") {
        Put(config_ / "GameAssets/GameConfig.json",
            R"({"stars": [{"star": 1, "multiplyValue": 1, "scale": 0}], "rankConfigs": )" + ranks + R"(,
                "rarityConfigs": [{"rarity": "Common", "powerFactor": 1, "upClassConfig": )" + rows + "}]}");
        GameConfig::Reload();
    }

    static nlohmann::json Fragment(int32_t id, const std::string& name, int32_t hero) {
        return {{"id", id},
                {"name", name},
                {"definitionId", 2},
                {"icon", "Icons/Fragments/" + name},
                {"initAmount", 0},
                {"refs", {{{"name", "Hero"}, {"itemDefinitionId", 1}, {"referenceId", hero}}}}};
    }

    // A hero model: the controller at its root, a drawn body below.
    static void RegisterModel(const std::string& path) {
        platform::Resources::RegisterPrefab(path, [](platform::GameObject& root) {
            root.AddComponent<HeroController>();
            platform::GameObject::Create("Body", &root)->AddComponent<platform::Renderer>();
        });
    }

    static UserInventory& Inventory() { return *UserInventory::Ins(); }
    static Hero& HeroItem(int32_t id) { return *Inventory().Find<Hero>(id); }
    static CardFragment& FragmentItem(int32_t id) { return *Inventory().Find<CardFragment>(id); }
};

}  // namespace gatehold::test
