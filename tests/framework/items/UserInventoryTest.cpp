/*
 * Runs the player's item inventory against item kinds and details written as JSON into a temporary
 * config folder, with saves kept in a second temporary folder. The two JSON arrays are fixture
 * members: a test edits them, writes them out, and then obtains the inventory, which loads the
 * assets and any save on that first access. A restart clears the process state but keeps the save
 * folder, so a second inventory is built from what the first one wrote. Changes meant to survive
 * must therefore reach the disk before the restart, through a quit or an explicit save. Results
 * are checked on the live objects and on the stored JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/items/CardFragment.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/Hero.h"
#include "framework/items/ItemAsset.h"
#include "framework/items/MapSkin.h"
#include "framework/util/NullReferenceError.h"
#include "framework/data/SaveStore.h"
#include "framework/items/UserInventory.h"
#include "platform/Application.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/Resources.h"
#include "tests/support/Capture.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::LogLevel;

// The value has the same m_Type and m_IntValue shape that a saved item's stats have, so one form
// serves both the assets and the expectations on the save.
json Stat(const std::string& name, int32_t value) {
    return {{"name", name}, {"value", {{"m_Type", "Int"}, {"m_IntValue", value}}}};
}
// The kind argument lands in definitionId and has to equal an id in kinds_, or the detail has no
// kind. The initAmount is what a new item starts with: 3 for the knight fragments.
json Detail(int32_t id, const std::string& name, int32_t kind, int32_t initAmount, json stats = json::array()) {
    return {{"id", id}, {"name", name}, {"definitionId", kind}, {"initAmount", initAmount}, {"stats", std::move(stats)}};
}

// Appends the scopes of each notification in order and keeps repeats, so the size of heard also
// shows how often something was notified. Nothing empties it, so tests clear it themselves right
// after subscribing.
class ScopeRecorder : public IObserver {
public:
    void OnNotify(IObservable*, const Scopes& scopes) override { heard.insert(heard.end(), scopes.begin(), scopes.end()); }
    std::vector<std::string> heard;
};

// The item kinds and details of one run, written as the settings assets the game reads.
class UserInventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only Class is marked savable, so Base Attk is expected to be missing from items and
        // saves. Gem Pack names no item class, which makes its two details the fallback case.
        // Tests address this array by position: index 2 is MapSkin and index 3 is Gem Pack.
        kinds_ = json::array({
            {{"id", 1},
             {"name", "Hero"},
             {"stats",
              json::array({{{"id", 101}, {"name", "Class"}, {"type", "Int"}, {"savable", true}},
                           {{"id", 102}, {"name", "Base Attk"}, {"type", "Int"}}})}},
            {{"id", 2}, {"name", "Card Fragment"}},
            {{"id", 3}, {"name", "MapSkin"}},
            {{"id", 4}, {"name", "Gem Pack"}},
        });
        // Positions matter here too: index 1 is the Archer, which a later test erases. The order
        // of the details is also the order in which a first start creates the items.
        details_ = json::array({
            Detail(5, "Knight", 1, 1, json::array({Stat("Class", 2), Stat("Base Attk", 30)})),
            Detail(6, "Archer", 1, 0, json::array({Stat("Class", 1), Stat("Base Attk", 20)})),
            Detail(7, "Knight Fragment", 2, 3),
            Detail(8, "Desert", 3, 1),
            Detail(9, "Gems", 4, 0),
            Detail(12, "More Gems", 4, 0),
        });
        // Index 3 is Desert, id 8. The limit of 10 is there so that a test can push the amount to
        // 25 and show that it is not applied.
        details_[3]["capacity"] = 10;
        fs::create_directories(config_ / "GameAssets");
        fs::copy_file(fs::path(GATEHOLD_CONFIG_DIR) / "Security.json", config_ / "Security.json");
        // Has to follow create_directories: an output file stream does not create folders, and
        // without GameAssets it would fail without any error being raised.
        Roots();
    }
    void Roots() {
        platform::Resources::SetConfigRoot(config_.Path().string());
        platform::Application::SetPersistentDataPath(data_.Path().string());
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete on disk before anything loads them.
        std::ofstream(config_ / "GameAssets/GameDefinitionAsset.json") << json{{"items", kinds_}}.dump();
        std::ofstream(config_ / "GameAssets/ItemAsset.json") << json{{"items", details_}}.dump();
    }
    // A new start of the program, with the assets as they are now.
    UserInventory* Restart() {
        // The reset goes first, so that the roots set afterwards hold for the new start. The data
        // folder is left alone, which is how a save passes from one run to the next. Pointers from
        // before this call belong to the old run, so callers take the returned one.
        test::ResetProcess();
        Roots();
        return UserInventory::Ins();
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The failure is still
    // recorded.
    void Save(const std::string& text) { ASSERT_TRUE(SaveStore::Write(data_.Path().string(), "UserInventory", text)); }
    // In the order written.
    nlohmann::ordered_json Stored() const {
        // Reads the disk again on each call, so it shows what was really written rather than what
        // the inventory holds. Any status other than Ok yields a null value, which the is_object
        // check of the first test would catch.
        auto read = SaveStore::Read(data_.Path().string(), "UserInventory");
        return read.status == SaveStore::ReadStatus::Ok ? nlohmann::ordered_json::parse(read.json) : nlohmann::ordered_json();
    }
    static std::vector<std::string> Classes(const UserInventory& inventory) {
        std::vector<std::string> names;
        for (const auto& item : inventory.Items()) names.push_back(item->SaveTypeName());
        return names;
    }

    json kinds_;
    json details_;
    // GoogleTest builds a new fixture object for each test, so each one begins with its own
    // folders and no earlier save.
    test::TempFolder config_;
    test::TempFolder data_;
};

TEST_F(UserInventoryTest, AFirstStartMakesOneItemPerDetailAsItsKindsClassAndSavesAtOnce) {
    test::LogRecorder log;
    UserInventory* inventory = UserInventory::Ins();
    ASSERT_NE(inventory, nullptr);
    // The list follows the detail order 5, 6, 7, 8, 9, 12. The last two belong to Gem Pack and
    // become plain Items.
    EXPECT_EQ(Classes(*inventory), (std::vector<std::string>{"Hero", "Hero", "CardFragment", "MapSkin", "Item", "Item"}));
    EXPECT_EQ(inventory->Find(5)->Amount(), 1);
    EXPECT_EQ(inventory->Find(7)->Amount(), 3);
    EXPECT_EQ(inventory->Find(5)->Stats(), (std::map<std::string, StatValue>{{"Class", StatValue(2)}}))
        << "only the stats the kind marks savable";
    EXPECT_EQ(log.Count(LogLevel::Error, "no item class \"GemPack\" for the item kind \"Gem Pack\""), 1)
        << "one error for the kind, not one per item";

    const nlohmann::ordered_json saved = Stored();
    ASSERT_TRUE(saved.is_object()) << "written right after the load";
    ASSERT_EQ(saved["datas"].size(), 6u);
    std::vector<std::string> members;
    // Walking the keys gives the written order only because Stored() parses into ordered_json; the
    // plain json type would sort them by name.
    for (auto it = saved["datas"][0].begin(); it != saved["datas"][0].end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"amount", "stats", "id", "detailId", "$type"}));
    EXPECT_EQ(saved["datas"][0]["stats"], nlohmann::ordered_json::parse(R"({"Class":{"m_Type":"Int","m_IntValue":2}})"));
    EXPECT_EQ(saved["datas"][2]["$type"], "CardFragment");
    EXPECT_EQ(saved["datas"][3]["$type"], "MapSkin");
    EXPECT_FALSE(saved["datas"][4].contains("$type")) << "a plain Item is saved as the declared class";
    EXPECT_EQ(saved["chestKeys"], nlohmann::ordered_json::array());
    EXPECT_EQ(saved["$type"], "UserInventory");
}

// Pins the naming rule: spaces go and each word after the first gets a capital, so "Map skin"
// becomes "MapSkin". A name that matches no class still yields an item, a plain Item, together
// with one logged error.
TEST_F(UserInventoryTest, TheFactoryTurnsKindNamesIntoClassNames) {
    struct Case {
        const char* kindName;
        const char* className;
        bool error;
    };
    const std::vector<Case> cases = {
        {"Hero", "Hero", false},
        {"Card Fragment", "CardFragment", false},
        {"CardFragment", "CardFragment", false},
        {"MapSkin", "MapSkin", false},
        {"Map skin", "MapSkin", false},
        {"Item", "Item", false},
        {"card fragment", "Item", true},  // the first word keeps its case: "cardFragment"
        {"Heroes", "Item", true},
        {"", "Item", true},
    };
    kinds_ = json::array();
    details_ = json::array();
    // Kind 100 + i belongs to detail 200 + i, so case 3 is kind 103 and detail 203, and a failing
    // id leads straight back to its case.
    for (size_t i = 0; i < cases.size(); ++i) {
        kinds_.push_back({{"id", 100 + i}, {"name", cases[i].kindName}});
        details_.push_back(Detail(200 + static_cast<int32_t>(i), "item", 100 + static_cast<int32_t>(i), 0));
    }
    // No Restart is needed, because this test has not asked for an asset or the inventory yet. The
    // lookup in the loop reads the rewritten files.
    Roots();
    test::LogRecorder log;
    for (size_t i = 0; i < cases.size(); ++i) {
        const ItemDetail* detail = ItemAsset::Ins()->Find(200 + static_cast<int32_t>(i));
        ASSERT_NE(detail, nullptr);
        // The recorder gathers lines over the whole loop, so each case compares the count before
        // and after its own call.
        const int errorsBefore = log.Count(LogLevel::Error, "no item class");
        std::unique_ptr<Item> item = UserInventory::CreateItem(*detail);
        EXPECT_STREQ(item->SaveTypeName(), cases[i].className) << '"' << cases[i].kindName << '"';
        EXPECT_EQ(item->DetailId(), detail->id);
        EXPECT_EQ(log.Count(LogLevel::Error, "no item class") - errorsBefore, cases[i].error ? 1 : 0)
            << '"' << cases[i].kindName << '"';
    }
}

TEST_F(UserInventoryTest, AmountsAndKeysSurviveARestartEachItemAsItsOwnClass) {
    UserInventory* inventory = UserInventory::Ins();
    inventory->AddAmount(6, 4, UnitApplyType::Single);
    inventory->Find(5)->SetStat("Class", StatValue(3));
    inventory->AddKey(3, 2, UnitApplyType::Bundle);
    const int32_t knightId = inventory->Find(5)->Id();
    // Quitting is what writes the changes here; no explicit save is made. The knight's id was
    // taken beforehand to show that the item comes back as the same one and is not created anew.
    platform::Engine::Quit();

    inventory = Restart();
    EXPECT_EQ(Classes(*inventory), (std::vector<std::string>{"Hero", "Hero", "CardFragment", "MapSkin", "Item", "Item"}));
    EXPECT_EQ(inventory->Find(6)->Amount(), 4);
    EXPECT_EQ(inventory->Find(5)->GetStat("Class"), StatValue(3));
    EXPECT_EQ(inventory->Find(5)->Id(), knightId);
    ASSERT_NE(inventory->FindChestKey(3), nullptr);
    EXPECT_EQ(inventory->FindChestKey(3)->Amount(), 2);
    EXPECT_FALSE(inventory->dirty) << "nothing changed since the last write";
}

TEST_F(UserInventoryTest, DetailsAddedOrRemovedBetweenRunsGainOrSetAsideTheirItemsOnly) {
    UserInventory* inventory = UserInventory::Ins();
    inventory->AddAmount(5, 9, UnitApplyType::Single);
    inventory->AddAmount(8, 2, UnitApplyType::Single);
    platform::Engine::Quit();

    // The archer leaves, a new hero arrives, and the gem kind is taken out: the items of what
    // left stay in the file, out of the game, so that putting them back loses nothing.
    details_.erase(1);
    details_.push_back(Detail(13, "Mage", 1, 2, json::array({Stat("Class", 4), Stat("Base Attk", 40)})));
    // Index 3 is Gem Pack. Details 9 and 12 stay in the asset but now point at a kind that is
    // gone, a different case from the archer, whose detail itself was removed.
    kinds_.erase(3);
    inventory = Restart();
    std::vector<int32_t> ids;
    for (const auto& item : inventory->Items()) ids.push_back(item->DetailId());
    // Items set aside still appear in Items(), in their saved order, and the new mage is added at
    // the end. Code that walks this list therefore meets items that Find does not return.
    EXPECT_EQ(ids, (std::vector<int32_t>{5, 6, 7, 8, 9, 12, 13}));
    for (const int32_t gone : {6, 9, 12}) EXPECT_EQ(inventory->Find(gone), nullptr) << gone;
    // The knight had 1 and gained 9; the desert skin below had 1 and gained 2. Both keep the saved
    // amount and do not go back to initAmount.
    EXPECT_EQ(inventory->Find(5)->Amount(), 10);
    EXPECT_EQ(inventory->Find(8)->Amount(), 3);
    ASSERT_NE(inventory->Find<Hero>(13), nullptr);
    EXPECT_EQ(inventory->Find(13)->Amount(), 2);
    EXPECT_EQ(inventory->Find(13)->GetStat("Class"), StatValue(4));
    // Six saved items plus the mage make seven, although only four of them can be found in this
    // run.
    EXPECT_EQ(Stored()["datas"].size(), 7u) << "saved again at once, the items set aside included";
}

TEST_F(UserInventoryTest, AnItemSavedAsAnotherClassThanItsKindsIsRemadeKeepingItsState) {
    // Saved before the kinds were named for their classes: every item a plain Item, and the
    // map skin even as a Hero.
    Save(R"({"datas":[{"amount":7,"stats":{"Class":{"m_Type":"Int","m_IntValue":5}},"id":41,"detailId":5},)"
         R"({"amount":2,"stats":{},"id":42,"detailId":8,"$type":"Hero"}],"chestKeys":[],"$type":"UserInventory"})");
    // Loading alone does the conversion. Amount, id and stats move to an object of the right
    // class, and the file is rewritten without a save call, as the Stored() checks below show.
    UserInventory* inventory = UserInventory::Ins();
    Hero* knight = inventory->Find<Hero>(5);
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->Amount(), 7);
    EXPECT_EQ(knight->Id(), 41);
    EXPECT_EQ(knight->GetStat("Class"), StatValue(5));
    ASSERT_NE(inventory->Find<MapSkin>(8), nullptr);
    EXPECT_EQ(inventory->Find<MapSkin>(8)->Amount(), 2);
    EXPECT_EQ(Stored()["datas"][0]["$type"], "Hero");
    EXPECT_EQ(Stored()["datas"][1]["$type"], "MapSkin");
}

TEST_F(UserInventoryTest, AddAmountFloorsAtZeroNotifiesTheDetailIdAndRaisesTheMatchingHook) {
    struct Case {
        int64_t start;
        int32_t delta;
        int64_t expected;
        const char* hook;
    };
    // Worked cases: 3 - 5 stops at 0 and counts as a removal, while a sum past the 64-bit maximum
    // stays at that maximum. A delta of 0 raises no hook, yet it still notifies and marks the
    // inventory dirty.
    const std::vector<Case> cases = {
        {3, -5, 0, "removed"},
        {3, 2, 5, "added"},
        {3, 0, 3, ""},
        {5, 20, 25, "added"},  // capacity 10 is not enforced
        {std::numeric_limits<int64_t>::max() - 1, 5, std::numeric_limits<int64_t>::max(), "added"},
    };
    for (const Case& c : cases) {
        // A fresh start per case drops the hooks of the case before, which capture locals of a
        // loop pass that has ended. The amount left in the save does not matter, since SetAmount
        // replaces it.
        UserInventory* inventory = Restart();
        Item* skin = inventory->Find(8);
        skin->SetAmount(c.start);
        // Saving clears dirty after SetAmount, so the later check can only be satisfied by
        // AddAmount.
        inventory->Save();
        ScopeRecorder observer;
        inventory->Subcribe(&observer, {"8"});
        observer.heard.clear();
        std::string hook;
        std::optional<UnitApplyType> type;
        inventory->onItemAdded = [&](Item& item, UnitApplyType t) {
            EXPECT_EQ(&item, skin);
            hook = "added";
            type = t;
        };
        inventory->onItemRemoved = [&](Item&, UnitApplyType t) {
            hook = "removed";
            type = t;
        };
        EXPECT_EQ(&inventory->AddAmount(8, c.delta, UnitApplyType::Bundle), skin);
        EXPECT_EQ(skin->Amount(), c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ(hook, c.hook) << c.start << " + " << c.delta;
        if (!hook.empty()) {
            EXPECT_EQ(type, UnitApplyType::Bundle);
        }
        EXPECT_TRUE(inventory->dirty);
        EXPECT_EQ(observer.heard, std::vector<std::string>{"8"});
        // The observer is a local of this loop pass and was registered by address, so it is taken
        // off before it is destroyed.
        inventory->Unsubcribe(&observer);
    }
}

TEST_F(UserInventoryTest, AddAmountForADetailWithoutAnItemFailsAndChangesNothing) {
    UserInventory* inventory = UserInventory::Ins();
    // Gives dirty a known false value, so that the check after the throw shows the failed call
    // left it alone.
    inventory->Save();
    try {
        inventory->AddAmount(999, 1, UnitApplyType::Single);
        FAIL() << "no error";
    } catch (const NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "Can not find Item in User Inventory");
    }
    EXPECT_FALSE(inventory->dirty);
    EXPECT_THROW(inventory->Find(5)->GetStat("Base Attk"), std::out_of_range) << "not a savable stat";
}

TEST_F(UserInventoryTest, ChestKeysAreMadeOnFirstUseAndShareTheNumberScopeWithItems) {
    UserInventory* inventory = UserInventory::Ins();
    inventory->Save();
    std::vector<std::string> events;
    inventory->onChestKeyAdded = [&](ChestKey& key, UnitApplyType) { events.push_back("+" + std::to_string(key.ChestId())); };
    inventory->onChestKeyRemoved = [&](ChestKey& key, UnitApplyType) { events.push_back("-" + std::to_string(key.ChestId())); };
    ScopeRecorder observer;
    inventory->Subcribe(&observer, {"5"});
    observer.heard.clear();

    // The number here is a chest id, not a detail id. The first call creates the key record, so 0
    // + 2 gives 2; the next one creates a record for chest 6 and floors 0 - 1 at 0, still raising
    // the removal hook.
    EXPECT_EQ(inventory->AddKey(5, 2, UnitApplyType::Single).Amount(), 2);
    EXPECT_EQ(inventory->AddKey(6, -1, UnitApplyType::Single).Amount(), 0);
    inventory->FindChestKey(5)->SetAmount(-4);
    inventory->AddAmount(5, 1, UnitApplyType::Single);
    EXPECT_EQ(events, (std::vector<std::string>{"+5", "-6"})) << "SetAmount raises nothing";
    EXPECT_EQ(inventory->FindChestKey(5)->Amount(), 0);
    // AddKey, SetAmount and AddAmount each notify scope "5" once. The change to chest 6 is not
    // heard, because the observer asked for "5" only. An observer of a number cannot tell a chest
    // key from an item by the scope alone.
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"5", "5", "5"})) << "keys of chest 5, then the item 5";
    EXPECT_TRUE(inventory->dirty);
    EXPECT_EQ(inventory->FindChestKey(7), nullptr);
    inventory->Unsubcribe(&observer);

    // A save holding two records of one chest indexes the later one.
    Save(R"({"datas":[],"chestKeys":[{"chestId":5,"amount":1},{"chestId":5,"amount":4},null],"$type":"UserInventory"})");
    inventory = Restart();
    // The null entry is dropped while both records of chest 5 stay in the list, so the list can be
    // longer than the set of chests that FindChestKey reaches.
    EXPECT_EQ(inventory->ChestKeys().size(), 2u);
    EXPECT_EQ(inventory->FindChestKey(5)->Amount(), 4);
}

TEST_F(UserInventoryTest, TypedLookupsFollowTheKindsClassName) {
    UserInventory* inventory = UserInventory::Ins();
    EXPECT_EQ(inventory->Find<Hero>(8), nullptr) << "a map skin is no hero";
    EXPECT_NE(inventory->Find<MapSkin>(8), nullptr);
    EXPECT_EQ(inventory->Find<Hero>(999), nullptr);

    std::vector<int32_t> heroes;
    for (Hero* hero : inventory->FindAll<Hero>()) heroes.push_back(hero->DetailId());
    // The archer is listed although its amount is 0, so FindAll alone does not mean owned. The
    // predicate below narrows the list to the knight.
    EXPECT_EQ(heroes, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(inventory->FindAll<CardFragment>().size(), 1u) << "the kind \"Card Fragment\" holds CardFragments";
    EXPECT_EQ(inventory->FindAll<MapSkin>().size(), 1u);
    auto owned = inventory->FindAll<Hero>([](const Hero& hero) { return hero.Amount() > 0; });
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0]->DetailId(), 5);

    // Index 2 is the MapSkin kind. Its items stay, but the typed search goes by the class name
    // made from the kind's name, and "Skins" gives no MapSkin.
    kinds_[2]["name"] = "Skins";
    inventory = Restart();
    EXPECT_TRUE(inventory->FindAll<MapSkin>().empty()) << "no kind has that class name any more";
}

}  // namespace
}  // namespace gatehold
