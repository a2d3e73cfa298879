#pragma once
// A temporary config folder for tests that load the definition assets from their own JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/Resources.h"

namespace gatehold::test {

// Items, enumerations and currencies small enough to read at a glance: two item kinds ("Hero"
// with stats, a sprite attribute and the "Rarity" column; "Card Fragment" pointing at a hero),
// two enumerations and three currencies.
inline const char* kRootDefinitions = R"({
  "currencies": [
    {"id": 1, "name": "Cash", "type": "Hard"},
    {"id": 2, "name": "Coin", "type": "Soft", "initialValue": 100},
    {"id": 3, "name": "CardBox", "type": "Soft"}
  ],
  "enums": [
    {"id": 10, "name": "Rarity", "stringList": ["Common", "Rare", "Legend"]},
    {"id": 11, "name": "TargetType", "stringList": ["Near", "Far"]}
  ],
  "items": [
    {"id": 1, "name": "Hero", "init": 1, "capacity": 5, "categories": ["Cards"],
     "stats": [{"id": 100, "name": "Level", "initValue": {"m_Type": "Int", "m_IntValue": 1}},
               {"id": 101, "name": "Speed", "type": "Float", "initValue": {"m_Type": "Float", "m_IntValue": 1069547520}}],
     "attributes": [{"id": 200, "name": "Portrait", "type": "Sprite"}],
     "enumDefinitionIds": [10]},
    {"id": 2, "name": "Card Fragment",
     "refs": [{"id": 300, "name": "Hero", "itemDefinitionId": 1}]}
  ]
})";

// Details of kRootDefinitions' kinds with a value for every column: two heroes and a fragment
// of the first.
inline const char* kItemDetails = R"({
  "items": [
    {"id": 41, "name": "Knight", "definitionId": 1,
     "stats": [{"name": "Level", "value": {"m_Type": "Int", "m_IntValue": 1}},
               {"name": "Speed", "value": {"m_Type": "Float", "m_IntValue": 1069547520}}],
     "attributes": [{"name": "Portrait", "value": {"type": "Sprite", "sprite": "Icons/Knight"}}],
     "enums": [{"id": 500, "name": "Legend", "definitionId": 10}]},
    {"id": 42, "name": "Archer", "definitionId": 1,
     "stats": [{"name": "Level", "value": {"m_Type": "Int", "m_IntValue": 2}},
               {"name": "Speed", "value": {"m_Type": "Float", "m_IntValue": 1069547520}}],
     "attributes": [{"name": "Portrait", "value": {"type": "Sprite"}}],
     "enums": [{"id": 501, "name": "Common", "definitionId": 10}]},
    {"id": 51, "name": "Knight Fragment", "definitionId": 2,
     "refs": [{"name": "Hero", "itemDefinitionId": 1, "referenceId": 41}]}
  ]
})";

class DefinitionAssetFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "GameAssets");
        platform::Resources::SetConfigRoot(folder_.Path().string());
    }

    // config/GameAssets/<type>.json
    void Write(const std::string& type, const std::string& json) {
        std::ofstream(folder_ / ("GameAssets/" + type + ".json")) << json;
    }
    void WriteRoot() { Write("GameDefinitionAsset", kRootDefinitions); }
    void WriteItems() { Write("ItemAsset", kItemDetails); }

    TempFolder folder_;
    LogCapture log_;
};

}  // namespace gatehold::test
