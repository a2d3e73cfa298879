/*
 * Drives the gatehold program end to end on a throwaway copy of the config folder and an empty
 * data folder, and judges it by its exit code, its output, the save blocks it dumps and the files
 * it leaves. A test usually runs once to fill the data folder, changes the content copy or a save
 * block, then runs again on the same two folders. What passes from one run to the next is
 * therefore what lies in those folders. Content is changed by parsing an asset, editing the JSON
 * and writing it back before the next run reads it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/app/ProgramRunner.h"
#include "platform/FileSystem.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/Resources.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::Gatehold;

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class ContentRunTest : public ::testing::Test {
protected:
    // The copy must be recursive: a plain directory copy leaves out subfolders, and the assets
    // these tests edit lie in GameAssets.
    void SetUp() override { fs::copy(platform::Resources::ConfigRoot(), config_.Path(), fs::copy_options::recursive); }
    std::string Run() {
        // The clock is fixed, so two runs in one test see the same moment and any difference
        // between them comes from the edits.
        auto r = Gatehold({"run", "--data", data_.Path().string(), "--config", config_.Path().string(), "--now",
                           "2026-12-25T10:00:00Z"});
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out;
    }
    // Reads the block back from the data folder, so it shows what a run has saved, not what it
    // held in memory.
    std::string Dump(const std::string& block) {
        auto r = Gatehold({"save", "dump", block, "--data", data_.Path().string(), "--config", config_.Path().string()});
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out;
    }
    // `name` goes without folder or extension and must be an asset present in the copy.
    void EditAsset(const std::string& name, const std::function<void(json&)>& edit) {
        const fs::path file = config_ / ("GameAssets/" + name + ".json");
        json asset = json::parse(*platform::FileSystem::ReadFile(file));
        edit(asset);
        test::Put(file, asset.dump(1));
    }
    // Takes out of every list under `j` each object whose `key` is `id`.
    static void DropEntries(json& j, const std::string& key, int id) {
        // The contains test comes first because indexing a mutable object with a missing key would
        // insert a null there. erase returns the entry after the removed one, so the iterator
        // moves on only when nothing was dropped.
        if (j.is_array())
            for (auto it = j.begin(); it != j.end();)
                it = it->is_object() && it->contains(key) && (*it)[key] == id ? j.erase(it) : it + 1;
        // Descends into what the pass above left; numbers, strings and nulls end the recursion. An
        // object goes only as an element of a list: one that is the value of a member stays,
        // though its own lists are searched.
        if (j.is_structured())
            for (auto& child : j) DropEntries(child, key, id);
    }
    json ItemAsset() { return json::parse(*platform::FileSystem::ReadFile(config_ / "GameAssets/ItemAsset.json")); }
    void WriteItemAsset(const json& asset) { test::Put(config_ / "GameAssets/ItemAsset.json", asset.dump(1)); }

    test::TempFolder config_;
    test::TempFolder data_;
};

TEST_F(ContentRunTest, ARunFillsTheBlocksFromTheShippedContent) {
    Run();
    const std::string inventory = Dump("UserInventory");
    // Counting the quoted type tag relies on the dump being compact, with no space after the
    // colon.
    EXPECT_EQ(Count(inventory, R"("$type":"Hero")"), 14);
    EXPECT_EQ(Count(inventory, R"("$type":"CardFragment")"), 14);
    EXPECT_EQ(Count(inventory, R"("$type":"MapSkin")"), 3);
    const std::string user = Dump("UserData");
    // Safe stats are 16-byte ciphertexts, plain ones stat values.
    EXPECT_TRUE(std::regex_search(user, std::regex(R"("safeStats":\[\{"Key":\d+,"Value":\{"value":\{"bytes":\[(\d+,){15}\d+\]\}\}\})")))
        << user;
    EXPECT_NE(user.find(R"("value":{"m_Type":"Int","m_IntValue":1})"), std::string::npos);
    const std::string currency = Dump("UserCurrency");
    // The quotes belong to the search, so a longer name that merely contains one of these does not
    // count.
    for (const char* name : {"\"Coin\"", "\"Cash\"", "\"CardBox\""}) EXPECT_NE(currency.find(name), std::string::npos) << name;
}

TEST_F(ContentRunTest, DetailsAddedOrRemovedBetweenRunsFollowTheContent) {
    Run();
    // Give one hero an amount, as a match would.
    json inventory = json::parse(Dump("UserInventory"));
    // Hero 102 stays in the content below, so its amount shows whether the second run keeps a
    // player's progress.
    for (auto& item : inventory["datas"])
        if (item["detailId"] == 102) item["amount"] = 5;
    const fs::path edited = data_ / "inventory.json";
    test::Put(edited, inventory.dump());
    ASSERT_EQ(Gatehold({"save", "encode", "UserInventory", edited.string(), "--data", data_.Path().string(), "--config",
                        config_.Path().string()})
                  .code,
              0);

    json asset = ItemAsset();
    json added;
    // One pass takes hero 101 as the template and erases two items. The new hero is appended only
    // after the loop, since growing the list inside it would invalidate the iterator.
    for (auto it = asset["items"].begin(); it != asset["items"].end();) {
        if ((*it)["id"] == 101) added = *it;
        if ((*it)["id"] == 103 || (*it)["id"] == 203) {  // a hero and its fragment leave the game
            it = asset["items"].erase(it);
        } else {
            ++it;
        }
    }
    added["id"] = 115;
    added["name"] = "Late Arrival";
    // The copied enum entries would otherwise share their ids with those of hero 101; an id of 7
    // becomes 107.
    for (auto& e : added["enums"]) e["id"] = e["id"].get<int>() + 100;
    asset["items"].push_back(added);
    WriteItemAsset(asset);
    // What named them goes with them, so that the content the run checks is whole.
    EditAsset("GameSettingAsset", [](json& a) { DropEntries(a, "itemId", 103); });
    EditAsset("IAPPackageAsset", [](json& a) { DropEntries(a, "contentId", 203); });
    EditAsset("ShopAsset", [](json& a) { DropEntries(a, "contentId", 203); });
    EditAsset("AchievementAsset", [](json& a) { DropEntries(a, "contentId", 203); });
    // Only the coopMode part is searched, so a heroId of 103 elsewhere in GameConfig would stay.
    EditAsset("GameConfig", [](json& a) { DropEntries(a["coopMode"], "heroId", 103); });
    Run();

    const json after = json::parse(Dump("UserInventory"));
    std::map<int, long long> amounts;
    // Keyed by detailId, so a repeated item would collapse into one entry and the size below
    // counts distinct ids.
    for (auto& item : after["datas"]) amounts[item["detailId"].get<int>()] = item["amount"].get<long long>();
    EXPECT_EQ(amounts.count(115), 1u);
    // The cards of what left stay in the file, out of the game, so that putting them back
    // loses nothing.
    EXPECT_EQ(amounts.count(103), 1u);
    EXPECT_EQ(amounts.count(203), 1u);
    EXPECT_EQ(amounts[102], 5);
    // 14 heroes, 14 fragments and 3 map skins make 31 from the first run; hero 115 makes 32, and
    // the two removed items still count.
    EXPECT_EQ(amounts.size(), 32u);
}

// Every file of a folder, by its path within it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    // Folders are entered as well, so even a new empty folder makes two snapshots differ. A file
    // that cannot be read gets a marker instead of ending the walk.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? platform::FileSystem::ReadFile(entry.path()).value_or("(unreadable)") : "(folder)";
    return files;
}

// A run or a match on content the check refuses would spend the player's progress on it: both
// stop before the boot with the check's own message, as a broken asset stops them.
TEST_F(ContentRunTest, ContentTheCheckRefusesIsNeitherRunNorPlayedAndNothingIsWritten) {
    // Leaves a real save to compare with; in an empty data folder an overwritten block could not
    // show.
    Run();
    const auto before = Files(data_.Path());
    const fs::path file = config_ / "GameAssets/GameConfig.json";
    json config = json::parse(*platform::FileSystem::ReadFile(file));
    // Still valid JSON of the right type, so it is the check's rule on the value that refuses it,
    // not the parser.
    config["baseBuyCost"] = -1;
    test::Put(file, config.dump(1));
    const std::string data = data_.Path().string(), folder = config_.Path().string();
    for (const std::string command : {"run", "play"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args{command, "--data", data, "--config", folder, "--now", "2026-12-26T10:00:00Z"};
        // Turns the second round into "play pvp --data ..."; the mode has to follow the command
        // directly.
        if (command == "play") args.insert(args.begin() + 1, "pvp");
        const auto r = Gatehold(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "error: GameAssets/GameConfig.json: baseBuyCost: must not be below 0 (is -1): buying a hero would pay the board\n"
                         "1 problem in the content of " + folder + "\n");
        // The whole output is compared, not searched, so any line printed by a boot that went
        // ahead would fail here.
        EXPECT_EQ(r.out, "[frame 0] " + command + ": the content check refuses the content of " + folder + "\n");
        EXPECT_EQ(Files(data_.Path()), before);
    }
    // A settings asset that does not read is said as the run has always said it.
    test::Put(config_ / "GameAssets/TimerSetting.json", "{ broken");
    // GameConfig still holds the -1, so the messages may name more than the broken file; they are
    // searched rather than compared whole.
    const auto r = Gatehold({"run", "--data", data, "--config", folder});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("[frame 0] run: the settings asset GameAssets/TimerSetting did not load\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("error: GameAssets/TimerSetting.json: not valid JSON"), std::string::npos) << r.err;
    EXPECT_EQ(Files(data_.Path()), before);
}

TEST_F(ContentRunTest, ABrokenReferenceFailsTheContentCheckNamingFileRecordAndField) {
    json asset = ItemAsset();
    for (auto& item : asset["items"])
        if (item["id"] == 205) item["refs"][0]["referenceId"] = 999;
    WriteItemAsset(asset);
    auto r = Gatehold({"content", "check", "--config", config_.Path().string()});
    EXPECT_EQ(r.code, 1);
    // The dot does not match a line break, so file, record and field must stand in this order on
    // one line of the message.
    EXPECT_TRUE(std::regex_search(r.err, std::regex(R"(GameAssets/ItemAsset\.json.*id 205.*referenceId)"))) << r.err;
}


TEST_F(ContentRunTest, ANewPlayerGetsThreeIdenticalStartingDecksThatASecondRunKeeps) {
    Run();
    const std::string first = Dump("UserSaveData");
    const json save = json::parse(first);
    // An ASSERT, because the fixed indexes below must not reach past the end of the list.
    ASSERT_EQ(save["decks"].size(), 3u);
    const json deck = save["decks"][0]["heroIds"];
    EXPECT_EQ(save["decks"][1]["heroIds"], deck);
    EXPECT_EQ(save["decks"][2]["heroIds"], deck);
    ASSERT_EQ(deck.size(), 3u);
    // Two commons and a rare of the shipped heroes, each owned once.
    std::map<int, std::string> rarity;
    const json asset = ItemAsset();
    for (auto& item : asset["items"])
        for (auto& e : item.value("enums", json::array()))
            if (e["definitionId"] == 10) rarity[item["id"].get<int>()] = e["name"].get<std::string>();
    std::map<std::string, int> byRarity;
    // A deck hero without a rarity entry lands in neither bucket, so the two counts below would
    // fall short.
    for (auto& id : deck) ++byRarity[rarity[id.get<int>()]];
    EXPECT_EQ(byRarity["Common"], 2);
    EXPECT_EQ(byRarity["Rare"], 1);
    const json inventory = json::parse(Dump("UserInventory"));
    for (auto& id : deck) {
        // Starts at -1 so that a hero missing from the inventory reads differently from one owned
        // zero times.
        long long amount = -1;
        for (auto& item : inventory["datas"])
            if (item["detailId"] == id) amount = item["amount"].get<long long>();
        EXPECT_EQ(amount, 1) << id;
    }
    EXPECT_EQ(save["usingDeckIdx"], 0);
    EXPECT_EQ(save["tutorialTimes"], 3);
    Run();
    // Compares the whole block as text, so a second run may not change any field of it, not just
    // the decks.
    EXPECT_EQ(Dump("UserSaveData"), first);
}

}  // namespace
}  // namespace gatehold::app
