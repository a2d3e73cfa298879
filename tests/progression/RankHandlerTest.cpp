/*
 * Checks that a player's rank follows the trophy count and that a rank held for the first time
 * activates the value package its row names, if that package exists. The fixture writes stats,
 * packages and the rank table and gives the player a cloud document; Start() then attaches the
 * handler, and the tests change trophies or rank and read back the effects. These show in the rank
 * properties, the local store, the package list of the document and the armed triggers. What
 * should hold at the start, such as the clock, has to be set before Start().
 */
#include "progression/RankHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "matches/FireStore.h"
#include "matches/cloud/RemoteUserData.h"
#include "platform/engine/GameObject.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "services/InStorePackage.h"
#include "tests/services/StoreFixture.h"

namespace gatehold {
namespace {

// Ranks 1 to 4 from 0, 100, 250 and 450 trophies; ranks 1 to 3 name the value packs 21, 22 and
// 23 (21 and 23 promote on activation), rank 4 a package that does not exist.
const char* kRankConfig = R"({"rankConfigs": [
  {"id": 1, "name": "Bronze 1-1", "rank": 1, "trophy": 0, "iapPackageId": 21},
  {"id": 2, "name": "Bronze 1-2", "rank": 2, "trophy": 100, "iapPackageId": 22},
  {"id": 3, "name": "Silver 2-1", "rank": 3, "trophy": 250, "iapPackageId": 23},
  {"id": 4, "name": "Silver 2-2", "rank": 4, "trophy": 450, "iapPackageId": 4242}
]})";

// The player begins with 0 trophies, and both the rank and the last rank are 1, which matches the
// first row of the rank table.
const char* kRankStats = R"({"userData": {"id": 1, "name": "Player", "stats": [
  {"id": 5, "name": "Trophy", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
  {"id": 7, "name": "Rank", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 1}},
  {"id": 9, "name": "Last Rank", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 1}}
]}})";

class RankHandlerTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        WriteDefinitions(kRankStats);
        auto rows = test::DefaultPackages();
        // The default packages do not include 23. It is added inactive, so the tests can tell that
        // reaching rank 3 is what activates it.
        rows.push_back(test::PackageRow(23, 2, "gatehold.valuepack.three",
                                        R"(, "activeOnLoad": false, "promoteOnActive": true, "promoteDuration": 300)"));
        WriteStore(test::StoreAsset(rows));
        test::Put(config_ / "GameAssets/GameConfig.json", kRankConfig);
        GameConfig::Reload();
        // A signed-in player's document, its package list started with one of its own.
        RemoteUserData record("p1");
        // The entry 999 keeps the document's list from being empty, and Mirrored() leaves it out,
        // so the tests see only what the handler added.
        record.ActiveIAPPackages.emplace_back(999, platform::DateTime());
        FireStore::SaveUserData(record);
    }
    // Attaching the component is what activates the package of the current rank, so there is no
    // separate call for it.
    void Start() { platform::GameObject::Create("GameCoreHandlers")->AddComponent<RankHandler>(); }
    static int32_t Rank() { return UserProperty::Rank().AsInt(); }
    static int32_t LastRank() { return UserProperty::LastRank().AsInt(); }
    static bool Held(int32_t package) { return UserStore::Ins()->Contains(package); }

    // The packages mirrored into the document, in order.
    static std::vector<int32_t> Mirrored() {
        std::vector<int32_t> ids;
        for (const RemoteIAPPackage& package : FireStore::LoadedUserData()->ActiveIAPPackages)
            if (package.Id != 999) ids.push_back(package.Id);
        return ids;
    }
};

TEST_F(RankHandlerTest, TheRankHeldAtStartActivatesItsPackageSilently) {
    SetLocal(10, 0);
    Start();
    ASSERT_TRUE(Held(21));
    // The clock stood at 10:00 when the handler started, so the promotion of package 21 runs for
    // five hours.
    EXPECT_EQ(UserStore::Ins()->Find(21)->promotionEndTime, Local(15, 0)) << "its promotion starts with it";
    EXPECT_EQ(RankHandler::NewValuePackage(), UserStore::Ins()->Find(21));
    // The package is held and reported as the newest one, but the start neither writes to the
    // document nor arms the popup. Only a later change of rank does that.
    EXPECT_TRUE(Mirrored().empty());
    EXPECT_TRUE(FireStore::SentUpdates().empty());
    EXPECT_FALSE(TriggerManager::IsOn(TriggerHandler::kNewValuePack));
}

TEST_F(RankHandlerTest, TheRankFollowsTheTrophiesUpAndDownAcrossThresholds) {
    Start();
    struct Step {
        int32_t trophies;
        bool changes;
        int32_t rank, lastRank;
        std::vector<int32_t> mirrored;  // all so far
        const char* what;
    };
    // The steps build on each other and must stay in this order. Trophies of 249 give rank 2 with
    // last rank 3 only because the steps before it had reached rank 3.
    const std::vector<Step> steps = {
        {99, false, 1, 1, {}, "one below the second threshold"},
        {100, true, 2, 1, {22}, "exactly at the threshold: promoted, its package new"},
        {300, true, 3, 2, {22, 23}, "on to rank 3"},
        {260, false, 3, 2, {22, 23}, "a loss within the rank changes nothing"},
        {249, true, 2, 3, {22, 23}, "demoted: the rank's package is held already"},
        {250, true, 3, 2, {22, 23}, "promoted again: nothing activates a second time"},
        {0, true, 1, 3, {22, 23}, "down to the first rank"},
        {500, true, 4, 1, {22, 23}, "a rank whose package does not exist activates nothing"},
    };
    for (const Step& step : steps) {
        // A trigger stays on until it is turned off, so it is cleared here to make the check below
        // speak for this step alone.
        TriggerManager::Off(TriggerHandler::kRankUpdate);
        UserProperty::SetTrophy(StatValue(step.trophies));
        // The return value tells whether the rank moved. At 260 trophies the player is still above
        // the 250 of rank 3, so it is false, and the last rank stays 2.
        EXPECT_EQ(RankHandler::UpdateRankByTrophy(), step.changes) << step.what;
        EXPECT_EQ(Rank(), step.rank) << step.what;
        EXPECT_EQ(LastRank(), step.lastRank) << step.what;
        EXPECT_EQ(TriggerManager::IsOn(TriggerHandler::kRankUpdate), step.changes) << step.what;
        EXPECT_EQ(Mirrored(), step.mirrored) << step.what;
    }
    EXPECT_TRUE(Held(21) && Held(22) && Held(23));
}

TEST_F(RankHandlerTest, AFirstPromotionMirrorsItsPackageAndArmsThePopup) {
    Start();
    // The rank is set directly and the trophies stay at 0, which shows that the handler reacts to
    // the rank property itself. Going from 1 to 3 skips rank 2 and its package.
    UserProperty::SetRank(StatValue(3));
    ASSERT_TRUE(Held(23));
    EXPECT_EQ(Mirrored(), (std::vector<int32_t>{23}));
    EXPECT_TRUE(TriggerManager::IsOn(TriggerHandler::kNewValuePack));
    EXPECT_EQ(RankHandler::NewValuePackage(), UserStore::Ins()->Find(23));
    EXPECT_FALSE(Held(22)) << "a rank jumped over is not held";

    TriggerManager::Off(TriggerHandler::kNewValuePack);
    UserProperty::SetRank(StatValue(2));
    UserProperty::SetRank(StatValue(3));
    // Only the step down to rank 2 adds a package. The return to rank 3 finds 23 already held, so
    // 22 stays the last entry and also the newest package.
    EXPECT_EQ(Mirrored(), (std::vector<int32_t>{23, 22})) << "rank 2 is held for the first time";
    EXPECT_EQ(RankHandler::NewValuePackage(), UserStore::Ins()->Find(22)) << "the latest activation";

    // The table ends at rank 4, so rank 9 has no row and therefore no package to look up.
    UserProperty::SetRank(StatValue(9));
    EXPECT_EQ(Mirrored().size(), 2u) << "a rank without a row changes nothing";
}

}  // namespace
}  // namespace gatehold
