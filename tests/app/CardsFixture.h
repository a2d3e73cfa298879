#pragma once
// What the tests of `gatehold cards` share: a data folder a first run has filled (the starting
// heroes dealt), the name of an owned common hero, and edits of its fragments, class and the
// coins through `gatehold save encode`.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::test {

inline constexpr const char* kCardsNow = "2026-12-25T10:00:00Z";

// The first owned common hero of a `gatehold cards` listing: its id and name; id 0 when none.
struct ListedHero {
    int id = 0;
    std::string name;
};
inline ListedHero FirstOwnedCommon(const std::string& listing) {
    std::smatch match;
    static const std::regex line(R"re(  hero (\d+) "([^"]+)" \(Common\): owned)re");
    if (!std::regex_search(listing, match, line)) return {};
    return {std::stoi(match[1]), match[2]};
}

// A block's saved JSON, edited, written back as the block's file.
inline void EditBlock(const std::filesystem::path& data, const std::string& block,
                      const std::function<void(nlohmann::json&)>& edit) {
    const ProgramResult dumped = Gatehold({"save", "dump", block, "--data", data.string()});
    ASSERT_EQ(dumped.code, 0) << dumped.err;
    nlohmann::json saved = nlohmann::json::parse(dumped.out);
    edit(saved);
    const std::filesystem::path file = data / (block + ".edit.json");
    Put(file, saved.dump());
    const ProgramResult encoded = Gatehold({"save", "encode", block, file.string(), "--data", data.string()});
    std::filesystem::remove(file);
    ASSERT_EQ(encoded.code, 0) << encoded.err;
}

// The hero card `heroId` and its fragments `fragmentId`: the amounts and the card's class.
inline void SetCard(const std::filesystem::path& data, int heroId, int fragmentId, int fragments, int heroClass = 0) {
    EditBlock(data, "UserInventory", [&](nlohmann::json& inventory) {
        for (auto& item : inventory["datas"]) {
            if (item["detailId"] == fragmentId) item["amount"] = fragments;
            if (item["detailId"] == heroId && heroClass > 0) item["stats"]["Class"] = {{"m_Type", "Int"}, {"m_IntValue", heroClass}};
        }
    });
}

class CardsRunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const ProgramResult first = Cards({});
        ASSERT_EQ(first.code, 0) << first.err;
        hero_ = FirstOwnedCommon(first.out);
        ASSERT_NE(hero_.id, 0) << "a new player is dealt common heroes: " << first.out;
    }
    ProgramResult Cards(std::vector<std::string> args, const std::string& now = kCardsNow) {
        args.insert(args.begin(), "cards");
        for (const std::string& extra : {std::string("--data"), data_.Path().string(), std::string("--now"), now}) args.push_back(extra);
        return Gatehold(args);
    }
    // The fragments' item id: the shipped content numbers a hero's fragments 100 above it.
    int Fragment() const { return hero_.id + 100; }

    TempFolder data_;
    ListedHero hero_;
};

}  // namespace gatehold::test
