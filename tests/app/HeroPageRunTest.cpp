// The hero page as a player reaches it from the main screen: its tab, the collection, the deck
// switcher, and the deck chosen there being the one the next match is played with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNow = "2026-12-20T10:00:00Z";
constexpr const char* kPage = "Main/Pages/Contents/Panel/Heroes";

class HeroPageRunTest : public ::testing::Test {
protected:
    test::ProgramResult Command(std::vector<std::string> args, const std::string& script = "") {
        for (const std::string& a : {std::string("--data"), data_.string(), std::string("--now"), std::string(kNow)})
            args.push_back(a);
        if (!script.empty()) {
            const fs::path file = folder_ / ("script" + std::to_string(++scripts_) + ".txt");
            test::Put(file, script);
            args.push_back("--script");
            args.push_back(file.string());
        }
        return test::Gatehold(args);
    }
    nlohmann::ordered_json SaveBlock() {
        const test::ProgramResult save = test::Gatehold({"save", "dump", "UserSaveData", "--data", data_.string()});
        EXPECT_EQ(save.code, 0) << save.err;
        return nlohmann::ordered_json::parse(save.out, nullptr, false);
    }
    void WriteSaveBlock(const nlohmann::ordered_json& save) {
        const fs::path edited = folder_ / "UserSaveData.json";
        test::Put(edited, save.dump());
        const test::ProgramResult encoded = test::Gatehold({"save", "encode", "UserSaveData", edited.string(), "--data", data_.string()});
        ASSERT_EQ(encoded.code, 0) << encoded.err;
    }

    test::TempFolder folder_;
    fs::path data_ = folder_ / "data";
    int scripts_ = 0;
};

TEST_F(HeroPageRunTest, TheHeroTabShowsTheCollectionAndItsThirdDeckTabChoosesTheDeckTheNextMatchPlays) {
    ASSERT_EQ(Command({"run"}, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n").code, 0);
    // The three decks of a new player are alike: the third is turned round, so that the match
    // shows which one it played.
    nlohmann::ordered_json before = SaveBlock();
    ASSERT_TRUE(before.is_object());
    nlohmann::ordered_json& ids = before["decks"][2]["heroIds"];
    ASSERT_GE(ids.size(), 2u);
    std::reverse(ids.begin(), ids.end());
    WriteSaveBlock(before);
    const test::ProgramResult r = Command({"run"}, std::string("tap Main/Pages/Labels/Heroes\nseconds 1\ndump\ntap ") + kPage +
                                                       "/Decks/Labels/Deck3\nframes 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    // A new player owns three heroes (two commons and a rare), each at class 1 with no fragment;
    // the others are locked, the first of them commons and rares.
    EXPECT_NE(dumps[0].find("text \"0/"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find("text \"Class 1\""), std::string::npos) << dumps[0];
    for (const char* rarity : {"text \"Common\"", "text \"Rare\""}) EXPECT_NE(dumps[0].find(rarity), std::string::npos) << rarity;
    EXPECT_NE(dumps[0].find("3D: "), std::string::npos) << "the stands name their heroes\n" << dumps[0];
    EXPECT_EQ(dumps[0].find("TXT_"), std::string::npos) << dumps[0];

    const nlohmann::ordered_json save = SaveBlock();
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save.value("usingDeckIdx", -1), 2);
    std::vector<int32_t> third;
    for (const auto& id : save["decks"][2]["heroIds"]) third.push_back(id.get<int32_t>());
    ASSERT_FALSE(third.empty());
    std::vector<int32_t> first;
    for (const auto& id : save["decks"][0]["heroIds"]) first.push_back(id.get<int32_t>());
    ASSERT_NE(first, third);

    const fs::path record = folder_ / "record.json";
    const test::ProgramResult play = Command({"play", "pvp", "--seed", "5", "--autoplay", "--record-out", record.string()});
    ASSERT_EQ(play.code, 0) << play.err;
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json match = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(match.is_object()) << text.str();
    std::vector<int32_t> played;
    for (const auto& hero : match["Deck"]) played.push_back(hero["Id"].get<int32_t>());
    EXPECT_EQ(played, third);
}

}  // namespace
}  // namespace gatehold
