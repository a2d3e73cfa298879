/*
 * Checks a board's gold, hearts, slot purchases, income and choice of targets on a real
 * CharacterController assembled in code. Each case calls Build, which leaves the board and its
 * path in the fixture's pointers, then writes fields such as Gold or MaxSlot directly to reach the
 * state it needs. Mob uses both pointers, so it can only follow Build. Cases that run a table
 * reset the engine and build again for each row, so that no row starts from what an earlier one
 * left.
 */
#include "battle/board/CharacterController.h"

#include <gtest/gtest.h>

#include "battle/GameConfig.h"
#include "battle/board/ActorSlot.h"
#include "battle/mobs/MobController.h"
#include "framework/time/TickInterval.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "presentation/world/SplineFollower.h"
#include "presentation/world/SplinePath.h"

namespace gatehold {
namespace {

using platform::GameObject;

// A board of `slots` slots and three heart pictures, on the shipped tuning, set up with an empty
// deck.
class BoardTest : public ::testing::Test {
protected:
    // The root stays inactive until the slots, path, tick and board are all attached and wired, so
    // the board is first activated with its references filled. SetUp comes after that.
    void Build(int slots) {
        GameObject* root = GameObject::Create("Board");
        root->SetActive(false);
        for (int i = 0; i < slots; ++i)
            GameObject::Create("Slot" + std::to_string(i), root)->AddComponent<ActorSlot>([i](ActorSlot& s) { s.id = i; });
        GameObject* path = GameObject::Create("Path", root);
        spline = path->AddComponent<SplinePath>([](SplinePath& p) { p.points = {{0, 0, 0}, {0, 0, 10}}; });
        root->AddComponent<TickInterval>();
        board = root->AddComponent<CharacterController>([&](CharacterController& b) {
            // Pictures are added in index order, which lets HeartShown(i) look up heart i by
            // position.
            for (int i = 0; i < 3; ++i) b.heartRenderers.emplace_back(GameObject::Create("Heart" + std::to_string(i), root));
            b.splines.emplace_back(spline);
        });
        root->SetActive(true);
        board->SetUp(std::vector<HeroData>{});
        // The count lives in the fixture and not on the board, so a case that builds a second
        // board has to set it back to 0 itself.
        board->onLose.Add([this](CharacterController*) { ++losses; });
    }
    // A mob standing at `position` of the board's path, listed as the board lists its mobs.
    MobController* Mob(float position, int64_t heal, bool shared = false) {
        // Every mob goes into two lists: SharedMobs or PrivateMobs by its kind, and Mobs, which
        // holds both kinds.
        GameObject* object = GameObject::Create("Mob");
        auto* follower = object->AddComponent<SplineFollower>();
        auto* mob = object->AddComponent<MobController>([&](MobController& m) { m.splineController = follower; });
        follower->SetSpline(spline);
        follower->SetPosition(position);
        mob->Heal = mob->MaxHeal = heal;
        (shared ? board->SharedMobs : board->PrivateMobs).emplace_back(mob);
        board->Mobs.emplace_back(mob);
        return mob;
    }
    bool HeartShown(int i) const { return board->heartRenderers[static_cast<size_t>(i)]->ActiveSelf(); }

    CharacterController* board = nullptr;
    SplinePath* spline = nullptr;
    int losses = 0;
};

TEST_F(BoardTest, SetUpGivesTheTunedStart) {
    Build(12);
    const GameConfig& config = *GameConfig::Ins();
    EXPECT_EQ(board->Gold, config.initGold);
    EXPECT_EQ(board->Heart, 3);
    EXPECT_EQ(board->MaxSlot, config.initSlot);
    EXPECT_EQ(board->BuySlotCost, config.buySlotCost);
    // The free slots follow the number built, here 12, whatever the tuned MaxSlot is. The limit on
    // heroes and the count of empty places are separate numbers.
    EXPECT_EQ(board->FreeSlots.size(), 12u);
    EXPECT_EQ(board->MaxFreeSlot, 12);
}

TEST_F(BoardTest, HeartsRunOutOnceAndTheLoseEventIsRaisedOnce) {
    Build(4);
    board->AddHeart(-1);
    // Picture i shows while i is below the heart count: with 2 left, picture 1 stays and picture 2
    // goes.
    EXPECT_EQ(board->Heart, 2);
    EXPECT_TRUE(HeartShown(1));
    EXPECT_FALSE(HeartShown(2));
    EXPECT_EQ(losses, 0);
    // Taking 5 from 2 stops at 0 and does not reach -3.
    board->AddHeart(-5);
    EXPECT_EQ(board->Heart, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(HeartShown(i)) << i;
    EXPECT_EQ(losses, 1);
    // Changes at 0 after the loss raise nothing more; the next match's set-up arms it again.
    board->AddHeart(-3);
    board->AddHeart(0);
    EXPECT_EQ(losses, 1);
    // The listener added in Build survives a second SetUp, so the same counter goes on to 2.
    // Taking 3 from the restored 3 lands exactly on 0, which already counts as a loss.
    board->SetUp(std::vector<HeroData>{});
    board->AddHeart(-3);
    EXPECT_EQ(losses, 2);
}

TEST_F(BoardTest, ASlotIsBoughtOnlyAtTheCurrentPriceAndOnlyWhenOneCanBeAdded) {
    struct Case {
        const char* name;
        int32_t slots, maxSlot, gold, price;
        bool bought;
        int32_t goldAfter, maxSlotAfter, priceAfter;
    };
    // In the first row 100 gold meets the price of 100, leaving 0, raising MaxSlot from 10 to 11
    // and the price to 110. A refused row must leave all three numbers alone; the last is refused
    // despite 500 gold because MaxSlot already equals the 10 slots built.
    for (const Case& c : {
             Case{"enough gold and a slot beyond", 12, 10, 100, 100, true, 0, 11, 110},
             Case{"gold one short of the price", 12, 10, 99, 100, false, 99, 10, 100},
             // The first price of the tuning is met, but the board's current price is not.
             Case{"gold meets the first price only", 12, 10, 105, 110, false, 105, 10, 110},
             Case{"every slot already usable", 10, 10, 500, 100, false, 500, 10, 100},
         }) {
        platform::Engine::Reset();
        losses = 0;
        Build(c.slots);
        board->MaxSlot = c.maxSlot;
        board->Gold = c.gold;
        board->BuySlotCost = c.price;
        EXPECT_EQ(board->BuySlot(), c.bought) << c.name;
        EXPECT_EQ(board->Gold, c.goldAfter) << c.name;
        EXPECT_EQ(board->MaxSlot, c.maxSlotAfter) << c.name;
        EXPECT_EQ(board->BuySlotCost, c.priceAfter) << c.name;
    }
}

TEST_F(BoardTest, IncomeEarnsPerWholeUnitAndStopsAtTheCap) {
    Build(2);
    const GameConfig& config = *GameConfig::Ins();
    // The table below is worked out for these two values, so a change of tuning stops here instead
    // of failing row by row.
    ASSERT_EQ(config.revenueGoldUnit, 50);
    ASSERT_EQ(config.maxGold, 400);
    auto* tick = board->gameObject().GetComponent<TickInterval>();
    struct Case {
        int32_t gold, revenue, after;
    };
    // Revenue is gold divided by 50, rounded down: 137 gives 2 and ends at 139, 49 gives 0. 400
    // would earn 8 but stays at the cap, and 450, already above it, is brought down to 400.
    for (const Case& c : {Case{137, 2, 139}, Case{400, 8, 400}, Case{49, 0, 49}, Case{450, 9, 400}}) {
        board->Gold = c.gold;
        tick->onTick.Invoke();
        EXPECT_EQ(board->Revenue, c.revenue) << c.gold;
        EXPECT_EQ(board->Gold, c.after) << c.gold;
    }
}

TEST_F(BoardTest, GoldSumsStopAtTheCapInsteadOfWrapping) {
    Build(2);
    board->Gold = 90;
    // A plain 64-bit sum of 90 and this amount would overflow, so the cap has to hold without
    // relying on that sum.
    board->AddGold(INT64_MAX);
    EXPECT_EQ(board->Gold, GameConfig::Ins()->maxGold);
}

// Targets on a table of mob positions: positions along the path, health, shared or not, and
// the mob each kind of hero aims at.
TEST_F(BoardTest, TargetsFollowTheOrderAlongThePathSharedMobsFirst) {
    struct MobAt {
        float position;
        int64_t heal;
        bool shared;
    };
    struct Case {
        const char* name;
        std::vector<MobAt> mobs;
        // Both are indices into the row's mobs as listed, not into the sorted order.
        int front, strongest;
    };
    for (const Case& c : {
             Case{"furthest along first", {{0.2f, 50, false}, {0.9f, 10, false}, {0.5f, 80, false}}, 1, 2},
             Case{"equal health: the earlier in order", {{0.3f, 70, false}, {0.6f, 70, false}}, 1, 1},
             Case{"a shared mob near its start before a private one at the gate",
                  {{0.95f, 10, false}, {0.05f, 20, true}}, 1, 1},
             Case{"equal positions keep their order", {{0.4f, 5, false}, {0.4f, 6, false}}, 0, 1},
         }) {
        platform::Engine::Reset();
        Build(2);
        std::vector<MobController*> mobs;
        for (const MobAt& m : c.mobs) mobs.push_back(Mob(m.position, m.heal, m.shared));
        // Makes a sort due, so the next FindTarget orders the mobs just added.
        board->updateMobOrderTime = -1;
        EXPECT_EQ(board->FindTarget(TargetType::Front), mobs[static_cast<size_t>(c.front)]) << c.name;
        EXPECT_EQ(board->FindTarget(TargetType::Strongest), mobs[static_cast<size_t>(c.strongest)]) << c.name;
        EXPECT_EQ(board->FindTarget(TargetType::None), nullptr) << c.name;
    }
}

TEST_F(BoardTest, TheOrderIsKeptUntilTheNextSortIsDue) {
    Build(2);
    MobController* behind = Mob(0.2f, 10);
    MobController* ahead = Mob(0.6f, 10);
    board->updateMobOrderTime = -1;
    ASSERT_EQ(board->FindTarget(TargetType::Front), ahead);
    // The mob now leads at 0.8 against 0.6, yet the kept order still answers until a sort is due.
    behind->Follower()->SetPosition(0.8f);
    EXPECT_EQ(board->FindTarget(TargetType::Front), ahead);
    board->updateMobOrderTime = -1;
    EXPECT_EQ(board->FindTarget(TargetType::Front), behind);
    // The mob asked about is left out of its own result, and asking for 3 when one other exists
    // gives a list of one.
    const std::vector<MobController*> chain = board->FindNearestMob(behind, 3);
    EXPECT_EQ(chain, (std::vector<MobController*>{ahead}));
}

}  // namespace
}  // namespace gatehold
