/*
 * Checks the in-app package table from two sides. The first tests write small JSON tables into a
 * definition folder, load them through Load() and look at key lookups, field defaults and the
 * problems that Validate() reports. The later ones read the shipped table and hold it to what the
 * ranks, the offers and the shop expect of it. Both go through the one shared asset instance, so a
 * written table counts only once it has been reloaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "tests/framework/DefinitionAssetFolder.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "services/IAPPackageAsset.h"
#include "tests/services/StoreFixture.h"

namespace gatehold {
namespace {

using test::PackageRow;
using test::StoreAsset;

// Lets a test write its own definition files and then read them back through the same shared
// instance the game uses.
class IAPPackageAssetTest : public test::DefinitionAssetFolder {
protected:
    // Writes the table, reloads it and returns the shared instance. The next call loads another
    // table into that place, so a test should finish with one result before it asks for the next.
    const IAPPackageAsset& Load(const std::string& json) {
        Write("IAPPackageAsset", json);
        IAPPackageAsset::Reload();
        const IAPPackageAsset* asset = IAPPackageAsset::Ins();
        // An exception is used because GoogleTest's ASSERT macros work only in functions that
        // return void. The framework reports it as a failure of the running test, together with
        // the loader's own reason.
        if (!asset) throw std::runtime_error("the package asset did not load: " + IAPPackageAsset::LastFailure());
        return *asset;
    }
};

TEST_F(IAPPackageAssetTest, ProductKeysFindTheirPackageByNormalOrPromotionKey) {
    const IAPPackageAsset& asset = Load(StoreAsset({
        PackageRow(11, 1, "gatehold.cash.small"),
        PackageRow(21, 2, "gatehold.valuepack.one", R"(, "promoteProductId": "gatehold.valuepack.one.promo")"),
        PackageRow(22, 2, "gatehold.valuepack.two", R"(, "promoteProductId": "gatehold.valuepack.one.promo")"),
    }));
    EXPECT_EQ(asset.Packages().size(), 3u);
    EXPECT_EQ(asset.Find("gatehold.cash.small")->id, 11);
    EXPECT_EQ(asset.Find("gatehold.valuepack.one")->id, 21);
    // Packages 21 and 22 share this promotion key, and the one earlier in the table wins. Their
    // normal keys stay distinct, so 22 is still found by its own.
    EXPECT_EQ(asset.Find("gatehold.valuepack.one.promo")->id, 21) << "the first package of a shared key";
    EXPECT_EQ(asset.Find("gatehold.valuepack.two")->id, 22);
    EXPECT_EQ(asset.Find("gatehold.Cash.small"), nullptr) << "keys are compared exactly";
    // The packages without a promotion have an empty promotion key; no key finds them by it.
    EXPECT_EQ(asset.Find(""), nullptr);
    EXPECT_EQ(asset.Find(21)->productId, "gatehold.valuepack.one");
    EXPECT_EQ(asset.GetGroupId(*asset.Find(21)), 2);
    EXPECT_EQ(asset.FindByGroup(2).size(), 2u);
}

// Package 5 gives only its id, name and group, so what is read from it are the defaults. Package 6
// sets its fields to other values, for instance 45 against the default duration of 300, so a field
// the loader skipped would show up as its default.
TEST_F(IAPPackageAssetTest, APackageRowKeepsItsDefaultsAndReadsEveryField) {
    const IAPPackageAsset& asset = Load(StoreAsset({
        R"({"id": 5, "name": "Plain", "groupId": 1})",
        R"({"id": 6, "name": "Full", "groupId": 2, "productId": "gatehold.full", "description": "All of it",
            "icon": "Icons/Full", "activeOnLoad": false, "promoteProductId": "gatehold.full.promo",
            "promoteDuration": 45, "promoteOnActive": true, "promotionTitle": "Now", "promotionDescription": "Soon gone",
            "promotionIcon": "Icons/Badge", "customCard": "UI/Store/FullCard", "trackingId": "full",
            "reward": {"id": 60, "name": "Full bundle", "currencies": [{"contentId": 1, "amount": {"min": 5, "max": 5}}]}})",
    }));
    const IAPPackage& plain = *asset.Find(5);
    EXPECT_EQ(plain.productId, "com.package1");
    EXPECT_TRUE(plain.activeOnLoad);
    EXPECT_EQ(plain.promoteDuration, 300);
    EXPECT_FALSE(plain.promoteOnActive);
    EXPECT_TRUE(plain.promoteProductId.empty());
    EXPECT_FALSE(plain.customCard);
    EXPECT_TRUE(plain.reward.rewards.empty());

    const IAPPackage& full = *asset.Find(6);
    EXPECT_EQ(full.icon.path, "Icons/Full");
    EXPECT_FALSE(full.activeOnLoad);
    EXPECT_EQ(full.promoteDuration, 45);
    EXPECT_EQ(full.promotionIcon.path, "Icons/Badge");
    EXPECT_EQ(full.customCard.path, "UI/Store/FullCard");
    EXPECT_EQ(full.trackingId, "full");
    // The single currency row of the bundle appears as one entry in the combined reward list,
    // which holds rewards of different types.
    ASSERT_EQ(full.reward.rewards.size(), 1u);
    EXPECT_EQ(full.reward.rewards[0].type, RewardType::Currency);
}

TEST_F(IAPPackageAssetTest, ValidateNamesEveryBrokenPackageAndRankRow) {
    // The checks of reward rows look up currencies, items and chests in other tables, so those are
    // written and the root reloaded before the first package table is validated.
    WriteRoot();
    WriteItems();
    Write("ChestAsset", R"({"chests": [{"id": 1, "name": "Oak Chest"}]})");
    // The three ranks cover three cases: 11 is present in each table loaded below, 99 is absent
    // until the last one, and -1 means that the rank has no package and is not reported.
    Write("GameConfig", R"({"rankConfigs": [{"id": 1, "name": "First", "rank": 1, "iapPackageId": 11},)"
                        R"( {"id": 2, "name": "Second", "rank": 2, "trophy": 100, "iapPackageId": 99},)"
                        R"( {"id": 3, "name": "Third", "rank": 3, "trophy": 200, "iapPackageId": -1}]})");
    GameDefinitionAsset::Reload();
    // Left open on purpose: each case adds its own reward list and the brace that closes the
    // bundle.
    const std::string rewardOf = R"(, "reward": {"id": 70, "name": "R", )";
    struct Case {
        std::string row;
        std::string line;  // after "GameAssets/IAPPackageAsset.json: "
    };
    // Each row breaks one rule and is placed second in the table, hence datas[1]. The item and
    // chest rows start with a valid entry, so the expected index 1 also proves that the check goes
    // past the first entry and names the right one.
    const std::vector<Case> cases = {
        {PackageRow(11, 1, "gatehold.again"), R"(datas[1] (id 11, "Package 11").id: already used by an earlier record)"},
        {PackageRow(12, 9, "gatehold.lost"), R"(datas[1] (id 12, "Package 12"): no group has the id 9)"},
        {PackageRow(13, 1, ""), R"(datas[1] (id 13, "Package 13").productId: empty: the package cannot be taken)"},
        {PackageRow(14, 1, "gatehold.first.promo"),
         R"(datas[1] (id 14, "Package 14").productId: the product key "gatehold.first.promo" is already used by )"
         R"(datas[0] (id 11, "Package 11").promoteProductId: purchases under it grant that package)"},
        {PackageRow(15, 1, "gatehold.late", R"(, "promoteProductId": "gatehold.first")"),
         R"(datas[1] (id 15, "Package 15").promoteProductId: the product key "gatehold.first" is already used by )"
         R"(datas[0] (id 11, "Package 11").productId: purchases under it grant that package)"},
        {PackageRow(16, 1, "gatehold.never", R"(, "promoteOnActive": true, "promoteDuration": -5)"),
         R"(datas[1] (id 16, "Package 16").promoteDuration: negative (-5): the promotion would end before it starts)"},
        {PackageRow(17, 1, "gatehold.coins", rewardOf + R"("currencies": [{"contentId": 77}]})"),
         R"(datas[1] (id 17, "Package 17").reward.currencies[0].contentId: no currency has the id 77)"},
        {PackageRow(18, 1, "gatehold.items", rewardOf + R"("items": [{"contentId": 41}, {"contentId": 999}]})"),
         R"(datas[1] (id 18, "Package 18").reward.items[1].contentId: no item has the id 999)"},
        {PackageRow(19, 1, "gatehold.chests", rewardOf + R"("chests": [{"contentId": 1}, {"contentId": 5}]})"),
         R"(datas[1] (id 19, "Package 19").reward.chests[1].contentId: no chest has the id 5)"},
    };
    // The sound package that comes first in each table. It has both a normal and a promotion key,
    // so that cases 14 and 15 can collide with either of them.
    const std::string first = PackageRow(11, 1, "gatehold.first", R"(, "promoteProductId": "gatehold.first.promo")");
    const std::string file = "GameAssets/IAPPackageAsset.json: ";
    const std::string rankLine = "GameAssets/GameConfig.json: rankConfigs[1] (id 2, \"Second\").iapPackageId: no package "
                                 "of GameAssets/IAPPackageAsset.json has the id 99";
    for (const Case& c : cases) {
        const std::vector<std::string> problems = Load(StoreAsset({first, c.row})).Validate();
        // Comparing the whole list also rules out extra reports. The rank line is there each time,
        // because no table in this loop has a package 99, and it follows the package's own
        // problem.
        EXPECT_EQ(problems, (std::vector<std::string>{file + c.line, rankLine})) << c.row;
    }
    // A sound asset whose package the rank row names leaves the rank table clean.
    const std::vector<std::string> sound =
        Load(StoreAsset({first, PackageRow(99, 2, "gatehold.rank", rewardOf + R"("currencies": [{"contentId": 1}]})")})).Validate();
    // The message is built only if the check fails, so front() is not called on the empty list of
    // a passing run.
    EXPECT_TRUE(sound.empty()) << sound.front();
}

// The shipped packages are what the rest of the game relies on.
class ShippedPackagesTest : public ::testing::Test {
protected:
    // Bound anew for each test, and both shared assets must have loaded by then, since the
    // pointers are dereferenced at once.
    const IAPPackageAsset& asset = *IAPPackageAsset::Ins();
    const GameDefinitionAsset& root = *GameDefinitionAsset::Ins();

    // A reward row holds only the id of its stat, so the name is looked up in the root
    // definitions. A row with an unknown id does not count, nor does one that sets a value other
    // than 1.
    bool GrantsStat(const IAPPackage& package, const std::string& statName) const {
        return std::any_of(package.reward.stats.begin(), package.reward.stats.end(), [&](const StatReward& row) {
            const StatDefinition* stat = root.userData.FindStat(row.statId);
            return stat && stat->name == statName && row.value.AsInt() == 1;
        });
    }
};

TEST_F(ShippedPackagesTest, EveryRankNamesAValuePackPromotedWhenTheRankActivatesIt) {
    const GameConfig* config = GameConfig::Ins();
    ASSERT_NE(config, nullptr);
    ASSERT_FALSE(config->rankConfigs.empty());
    std::vector<int32_t> seen;
    for (const RankConfig& row : config->rankConfigs) {
        const IAPPackage* pack = asset.Find(row.iapPackageId);
        // Stops at the first rank without a package, because the checks after it read the pack. In
        // the shipped table a rank therefore cannot use -1.
        ASSERT_NE(pack, nullptr) << row.name;
        // A pack already active on load would not be activated by reaching the rank, and its
        // promotion is meant to start with that activation.
        EXPECT_FALSE(pack->activeOnLoad) << pack->name;
        EXPECT_TRUE(pack->promoteOnActive) << pack->name;
        EXPECT_GT(pack->promoteDuration, 0) << pack->name;
        EXPECT_FALSE(pack->promoteProductId.empty()) << pack->name;
        // Currency packs are told apart by "cash" in their product key, as the next test does too,
        // so a rank's pack must not contain it.
        EXPECT_EQ(pack->productId.find("cash"), std::string::npos) << pack->name << " would count as a currency pack";
        EXPECT_FALSE(pack->reward.rewards.empty()) << pack->name;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), pack->id), 0) << "each rank has its own pack";
        seen.push_back(pack->id);
    }
}

TEST_F(ShippedPackagesTest, CashPacksVipBattlePassAndAdRemovalAreThere) {
    const CurrencyDefinition* cash = root.FindCurrencyByName("Cash");
    ASSERT_NE(cash, nullptr);
    int cashPacks = 0;
    for (const IAPPackage& package : asset.Packages()) {
        // The search looks for the word anywhere in the key, so "gatehold.cash.small" counts, and
        // the find is sensitive to case.
        if (package.productId.find("cash") == std::string::npos) continue;
        ++cashPacks;
        // Has to stop the test on failure, because front() on an empty list is undefined.
        ASSERT_FALSE(package.reward.currencies.empty()) << package.name;
        // A bundle may mix several kinds of reward. The combined list has to begin with a
        // currency, and the first currency has to be Cash, for an offer to read the right amount.
        EXPECT_EQ(package.reward.rewards.front().type, RewardType::Currency) << "offers read the first row";
        EXPECT_EQ(package.reward.currencies.front().contentId, cash->id) << package.name;
        EXPECT_TRUE(package.activeOnLoad) << package.name;
    }
    EXPECT_GE(cashPacks, 3);
    for (const char* stat : {"Vip", "Paid Battle Pass", "Remove Ads"}) {
        const auto found = std::count_if(asset.Packages().begin(), asset.Packages().end(),
                                         [&](const IAPPackage& p) { return GrantsStat(p, stat); });
        // Exactly one: with none the feature could not be bought, and with two it would be unclear
        // which package stands for it.
        EXPECT_EQ(found, 1) << stat;
    }
    // Runs the same validation as the tests above on the shipped table, which must come out
    // without a single problem.
    EXPECT_TRUE(asset.Validate().empty()) << asset.Validate().front();
}

}  // namespace
}  // namespace gatehold
