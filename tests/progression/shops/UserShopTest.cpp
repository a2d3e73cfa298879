/*
 * Checks what UserShop offers, when it rebuilds an offer, what a load keeps and how a purchase is
 * counted and paid. Tests write shop rows, call Wipe() and let UserShop::Ins() build the block, so
 * a clock time or seed that the first offer depends on must be set before that access. From there
 * they act through ActiveShop(), DeactiveShop(), OnBuy() or Buy() and read back offers,
 * quantities, refresh times and stored files. Restart() makes the block load again from what was
 * stored, and Save() clears `dirty` where a test watches that flag.
 */
#include "progression/shops/UserShop.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/UserCurrency.h"
#include "framework/util/NullReferenceError.h"
#include "platform/Random.h"
#include "progression/shops/ShopAsset.h"
#include "tests/progression/shops/ShopFixture.h"

namespace gatehold {
namespace {

using test::AlwaysOne;
using test::InSlot;
using test::Item;
using test::Permanent;
using test::Rotating;
constexpr int32_t kCoin = test::kShopCoin;
constexpr int32_t kCash = test::kShopCash;

class UserShopTest : public test::ShopFixture {};

// ---- Draws ----

TEST_F(UserShopTest, OffersFollowTheShopTypeTheSlotLimitAndTheItemKinds) {
    struct Case {
        const char* what;
        std::vector<std::string> items;
        std::string shop;
        size_t size;
        // Each position's allowed detail ids, in offer order.
        std::vector<std::set<int32_t>> positions;
    };
    // With maxSlot above 0 a List shop gives one AlwaysOne item first and fills the other places
    // from the Many items, so seven items and three slots give one of {1, 2} and two of {3, 4, 5,
    // 6, 7}. Zero or less lifts the limit and the draw. A Slot shop is not bound by maxSlot and
    // picks one item per slot value: six items in slots 1 1 2 3 3 3 give an offer of three though
    // maxSlot is 1.
    const std::vector<Case> cases = {
        {"maxSlot 3, two AlwaysOne and five Many: one AlwaysOne, then two distinct Many",
         {AlwaysOne(1, 5), AlwaysOne(2, 5), Item(3, 5), Item(4, 5), Item(5, 5), Item(6, 5), Item(7, 5)},
         Rotating(5, "List", 3, 60),
         3,
         {{1, 2}, {3, 4, 5, 6, 7}, {3, 4, 5, 6, 7}}},
        {"maxSlot 3, only AlwaysOne: exactly one", {AlwaysOne(1, 5), AlwaysOne(2, 5), AlwaysOne(3, 5)},
         Rotating(5, "List", 3, 60), 1, {{1, 2, 3}}},
        {"maxSlot 10, one AlwaysOne and four Many: all five, the AlwaysOne first",
         {Item(1, 5), Item(2, 5), AlwaysOne(3, 5), Item(4, 5), Item(5, 5)},
         Rotating(5, "List", 10, 60),
         5,
         {{3}, {1, 2, 4, 5}, {1, 2, 4, 5}, {1, 2, 4, 5}, {1, 2, 4, 5}}},
        {"maxSlot 0: every item in asset order, AlwaysOne ones too",
         {Item(1, 5), AlwaysOne(2, 5), AlwaysOne(3, 5), Item(4, 5)}, Rotating(5, "List", 0, 60), 4,
         {{1}, {2}, {3}, {4}}},
        {"maxSlot -1: every item in asset order", {Item(1, 5), Item(2, 5), Item(3, 5)}, Rotating(5, "List", -1, 60), 3,
         {{1}, {2}, {3}}},
        {"Slot shop, slots 1 1 2 3 3 3: one of each, in slot order",
         {InSlot(1, 5, 1), InSlot(2, 5, 1), InSlot(3, 5, 2), InSlot(4, 5, 3), InSlot(5, 5, 3), InSlot(6, 5, 3)},
         Rotating(5, "Slot", 1, 60),
         3,
         {{1, 2}, {3}, {4, 5, 6}}},
        {"Slot shop, slots 3 1 3: the order of first appearance", {InSlot(1, 5, 3), InSlot(2, 5, 1), InSlot(3, 5, 3)},
         Rotating(5, "Slot", 6, 60), 2, {{1, 3}, {2}}},
        {"Slot shop, items without a slot form one group", {Item(1, 5), InSlot(2, 5, 4), Item(3, 5)},
         Rotating(5, "Slot", 6, 60), 2, {{1, 3}, {2}}},
        {"a shop without items offers nothing", {}, Rotating(5, "List", 6, 60), 0, {}},
    };
    for (const Case& c : cases) {
        WriteShops(c.items, {c.shop});
        for (uint64_t seed = 0; seed < 10; ++seed) {
            Wipe();
            platform::Random::Default().Seed(seed);
            const std::vector<int32_t> offer = Offer(5);
            // The size is asserted first because the loop below indexes `positions` by offer
            // position; a case's `size` must equal its number of positions.
            ASSERT_EQ(offer.size(), c.size) << c.what << ", seed " << seed;
            for (size_t i = 0; i < offer.size(); ++i)
                EXPECT_TRUE(c.positions[i].count(offer[i])) << c.what << ", seed " << seed << ", position " << i;
            // The position sets overlap, so they would let a repeated item through; a set
            // collapses repeats and its size shows them.
            EXPECT_EQ(std::set<int32_t>(offer.begin(), offer.end()).size(), offer.size()) << c.what << ": an item once";
        }
    }
}

TEST_F(UserShopTest, TheSameSeedDrawsTheSameOfferAndOthersVary) {
    WriteShops({AlwaysOne(1, 5), AlwaysOne(2, 5), Item(3, 5), Item(4, 5), Item(5, 5), Item(6, 5), Item(7, 5), Item(8, 5)},
               {Rotating(5, "List", 4, 1440)});
    // Whole vectors are compared, so order counts too. One of 2 AlwaysOne items followed by 3 of 6
    // Many gives 2 * 6 * 5 * 4 = 240 possible offers, so twelve seeds should easily yield more
    // than three.
    std::set<std::vector<int32_t>> seen;
    for (uint64_t seed = 0; seed < 12; ++seed) {
        Wipe();
        platform::Random::Default().Seed(seed);
        const std::vector<int32_t> first = Offer(5);
        Wipe();
        platform::Random::Default().Seed(seed);
        EXPECT_EQ(Offer(5), first) << "seed " << seed;
        seen.insert(first);
    }
    EXPECT_GT(seen.size(), 3u) << "the draw follows the random stream";
}

TEST_F(UserShopTest, DrawingOffersLeavesTheGamesRandomStreamAsItWas) {
    // A shop drawn at the boot must not change what the match after it draws.
    WriteShops({AlwaysOne(1, 5), Item(2, 5), Item(3, 5), Item(4, 5), Item(11, 6, "", -1)}, {Rotating(5, "List", 2, 1440), Permanent(6)});
    Wipe();
    // The settings load first, as at the boot.
    ASSERT_NE(GameDefinitionAsset::Ins(), nullptr);
    ASSERT_NE(ShopAsset::Ins(), nullptr);
    platform::Random::Default().Seed(7);
    const platform::Random before = platform::Random::Default();
    UserShop* block = UserShop::Ins();
    ASSERT_EQ(Offer(5).size(), 2u);
    ASSERT_EQ(Offer(6).size(), 1u);
    block->ActiveShop(5, true);
    // `before` is const and NextUInt64() advances the stream, so the comparison runs on a second
    // copy. Both streams give the same next number if none of the draws above moved the default
    // one.
    platform::Random expected = before;
    EXPECT_EQ(platform::Random::Default().NextUInt64(), expected.NextUInt64());
}

// ---- The refresh clock ----

TEST_F(UserShopTest, ARotatingShopIsDueAPeriodAfterItsRebuildAndNotAtTheExactInstant) {
    WriteShops({Item(1, 5), Item(2, 5), Item(3, 5)}, {Rotating(5, "List", 2, 1440)});
    SetLocal(15, 20);
    Wipe();
    UserShop* block = UserShop::Ins();
    // This pointer is used across the rebuilds below, so ActiveShop() has to renew the record in
    // place.
    Shop* shop = block->FindShop(5);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->NextRefreshTime(), Local(15, 20, 1)) << "a new player's offer is built at once, due in a day";
    EXPECT_DOUBLE_EQ(shop->LastSeconds(), 86400.0);
    int refreshes = 0;
    // Hooked up after the first build, so the count leaves that one out.
    block->onShopRefresh = [&](Shop&) { ++refreshes; };

    SetLocal(15, 20, 0, 1);
    EXPECT_FALSE(shop->CanRefresh()) << "the exact instant is not due";
    block->ActiveShop(5, false);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(shop->NextRefreshTime(), Local(15, 20, 1));

    // One second past the due time LastSeconds() goes negative instead of stopping at 0. The
    // rebuild happens at 15:20:01 on the 15th, and 1440 minutes later is 15:20:01 on the 16th.
    SetLocal(15, 20, 1, 1);
    EXPECT_TRUE(shop->CanRefresh());
    EXPECT_DOUBLE_EQ(shop->LastSeconds(), -1.0);
    block->ActiveShop(5, false);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(shop->NextRefreshTime(), Local(15, 20, 2).AddSeconds(1)) << "the period counts from the rebuild";

    // 18:00 on the 15th is well before the due time on the 16th, so the rebuild here comes from
    // `force` alone.
    SetLocal(18, 0, 0, 1);
    block->ActiveShop(5, true);
    EXPECT_EQ(refreshes, 2) << "force rebuilds a shop that is not due";
    EXPECT_EQ(shop->NextRefreshTime(), Local(18, 0, 2)) << "and restarts its period";
}

TEST_F(UserShopTest, ForcingAPermanentShopRebuildsItsItemsAndKeepsItsTime) {
    WriteShops({Item(1, 4), Item(2, 4, "", 2)}, {Permanent(4)});
    Wipe();
    UserShop* block = UserShop::Ins();
    const platform::DateTime midnight = block->FindShop(4)->NextRefreshTime();
    EXPECT_EQ(midnight, Local(0, 0));
    ASSERT_TRUE(block->Find(2)->OnBuy(2));
    EXPECT_FALSE(block->FindShop(4)->CanRefresh()) << "a permanent shop is never due";
    block->ActiveShop(4, true);
    // A forced rebuild draws as any List shop does (maxSlot 6 here), so the order may change.
    const std::vector<int32_t> offer = Offer(4);
    EXPECT_EQ(std::set<int32_t>(offer.begin(), offer.end()), (std::set<int32_t>{1, 2}));
    EXPECT_EQ(block->Find(2)->Quantity(), 2) << "a rebuild restocks";
    EXPECT_EQ(block->FindShop(4)->NextRefreshTime(), midnight);
}

TEST_F(UserShopTest, ShopsTheAssetDoesNotHaveAreRefusedWithoutChange) {
    WriteShops({Item(1, 4)}, {Permanent(4)});
    Wipe();
    UserShop* block = UserShop::Ins();
    // Saving clears `dirty`, so the check below sees what the refused calls did and nothing
    // earlier.
    block->Save();
    EXPECT_FALSE(block->ActiveShop(99, true));
    EXPECT_FALSE(block->DeactiveShop(99));
    EXPECT_FALSE(block->dirty);
    // An unknown id given to ActiveShop() is answered with false, but the overload taking a
    // ShopDetail throws on null; the cast picks that overload. FindByGroup() throws on an unknown
    // id as well.
    EXPECT_THROW(block->ActiveShop(static_cast<const ShopDetail*>(nullptr), true), NullReferenceError);
    EXPECT_THROW(block->FindByGroup(99), NullReferenceError);
}

TEST_F(UserShopTest, ADeactivatedShopStaysEmptyUntilItIsDue) {
    WriteShops({Item(1, 5), Item(2, 5)}, {Rotating(5, "List", 6, 60)});
    SetLocal(10, 0);
    Wipe();
    UserShop* block = UserShop::Ins();
    ASSERT_TRUE(block->DeactiveShop(5));
    EXPECT_TRUE(Offer(5).empty());
    EXPECT_EQ(block->FindShop(5)->NextRefreshTime(), Local(11, 0)) << "the record and its time stay";
    block->ActiveShop(5, false);
    EXPECT_TRUE(Offer(5).empty());
    SetLocal(11, 1);
    block->ActiveShop(5, false);
    EXPECT_EQ(Offer(5).size(), 2u);
}

// ---- Load rules ----

TEST_F(UserShopTest, ANewPlayerGetsEveryActiveShopBuiltAndTheBlockSaved) {
    // The four shops cross permanent or rotating with active on load or not: 4 and 5 are built, 6
    // and 7 are left empty.
    WriteShops({Item(1, 4), Item(2, 4), Item(3, 5), Item(4, 5), Item(5, 6), Item(6, 7)},
               {Permanent(4), Rotating(5, "List", 6, 60), Rotating(6, "List", 6, 60, R"(, "activeOnLoad": false)"),
                Permanent(7, R"(, "activeOnLoad": false)")});
    Wipe();
    UserShop* block = UserShop::Ins();
    EXPECT_TRUE(block->firstLaunch);
    EXPECT_EQ(Offer(4), (std::vector<int32_t>{1, 2})) << "a permanent shop lists each item";
    EXPECT_EQ(Offer(5).size(), 2u) << "a rotating shop is due at once";
    EXPECT_TRUE(Offer(6).empty()) << "a shop not active on load waits to be asked";
    EXPECT_TRUE(Offer(7).empty());
    EXPECT_NE(block->FindShop(6), nullptr) << "but has its record";
    EXPECT_FALSE(Stored("UserShop").empty()) << "saved at once";

    Restart();
    block = UserShop::Ins();
    EXPECT_FALSE(block->firstLaunch);
    EXPECT_EQ(Offer(4), (std::vector<int32_t>{1, 2}));
}

TEST_F(UserShopTest, ALoadKeepsPurchasesFillsNewItemsAndDropsWhatTheAssetLost) {
    WriteShops({Item(1, 4), Item(2, 4), Item(3, 5), Item(4, 5)}, {Permanent(4), Rotating(5, "List", 6, 60)});
    SetLocal(10, 0);
    Wipe();
    // OnBuy() marks the block dirty without writing it, so the Save() below is needed for the
    // purchase to survive Restart().
    ASSERT_TRUE(UserShop::Ins()->Find(1)->OnBuy(1));
    UserShop::Ins()->Save();

    // The content changes: item 2 and shop 5 go, item 8 joins shop 4.
    WriteShops({Item(1, 4), Item(8, 4)}, {Permanent(4)});
    SetLocal(12, 0);
    Restart();
    UserShop* block = UserShop::Ins();
    // Item 1 keeps its place and its count of 0 rather than being restocked, which shows that the
    // load merges the stored rows with the asset and does not rebuild the shop.
    EXPECT_EQ(Offer(4), (std::vector<int32_t>{1, 8}));
    EXPECT_EQ(block->Find(1)->Quantity(), 0) << "a bought-out item stays listed";
    EXPECT_EQ(block->Find(2), nullptr);
    EXPECT_EQ(block->Find(3), nullptr);
    EXPECT_EQ(block->FindShop(5), nullptr);
}

TEST_F(UserShopTest, ALoadedBlockDoesNotRebuildADueShop) {
    WriteShops({Item(1, 5), Item(2, 5), Item(3, 5)}, {Rotating(5, "List", 2, 60)});
    SetLocal(10, 0);
    Wipe();
    const std::vector<int32_t> before = Offer(5);
    SetLocal(13, 0);
    Restart();
    EXPECT_EQ(Offer(5), before);
    // Three items in two slots could be drawn alike twice, so an equal offer alone proves little.
    // Still being due settles it: a rebuild at 13:00 would have moved the time to 14:00.
    EXPECT_TRUE(UserShop::Ins()->FindShop(5)->CanRefresh());
}

// ---- Purchases ----

TEST_F(UserShopTest, OnBuyCountsDownToZeroAndThenRefuses) {
    struct Case {
        int quantity;
        int amount;
        bool accepted;
        int left;
    };
    // A quantity of -1 means unlimited and is not counted down. A purchase is taken whole or not
    // at all, so 3 less 2 leaves 1 but 2 less 3 leaves 2, and an amount of 0 is refused even when
    // stock is unlimited.
    const std::vector<Case> cases = {
        {1, 1, true, 0}, {0, 1, false, 0}, {-1, 1, true, -1}, {-1, 5, true, -1}, {3, 2, true, 1},
        {2, 3, false, 2}, {2, 0, false, 2},  {-1, 0, false, -1},
    };
    for (const Case& c : cases) {
        WriteShops({Item(1, 4, "", c.quantity)}, {Permanent(4)});
        Wipe();
        UserShop* block = UserShop::Ins();
        block->Save();
        ShopItem* item = block->Find(1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->OnBuy(c.amount), c.accepted) << c.quantity << " less " << c.amount;
        EXPECT_EQ(item->Quantity(), c.left) << c.quantity << " less " << c.amount;
        EXPECT_EQ(block->dirty, c.accepted && c.quantity != -1) << c.quantity << " less " << c.amount;
    }
}

TEST_F(UserShopTest, ABuyPaysCountsAndDeliversAllWrittenAndARefusalChangesNothing) {
    WriteShops({Item(1, 4, "", 1, 100, 10), Item(2, 4, "", -1, 5, 0), Item(3, 4, "", 1, 100, 60)}, {Permanent(4)});
    Wipe();
    UserCurrency* wallet = UserCurrency::Ins();
    UserShop::Ins()->Save();
    wallet->Save();
    auto coins = [&] { return wallet->Get(kCoin)->Value(); };
    auto cash = [&] { return wallet->Get(kCash)->Value(); };

    // 100 coins plus 100 delivered make 200, and 50 cash less the price of 10 leaves 40.
    EXPECT_EQ(UserShop::Buy(1), ShopPurchase::Done);
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(cash(), 40);
    EXPECT_EQ(UserShop::Ins()->Find(1)->Quantity(), 0);
    EXPECT_FALSE(UserShop::Ins()->dirty) << "written";
    EXPECT_FALSE(wallet->dirty) << "written";

    const std::string shopFile = Stored("UserShop");
    const std::string walletFile = Stored("UserCurrency");
    struct Case {
        const char* what;
        int32_t detailId;
        ShopPurchase expected;
    };
    // Item 3 costs 60 against 40 cash left, and no row has id 77.
    const std::vector<Case> refused = {
        {"sold out", 1, ShopPurchase::SoldOut},
        {"dearer than the balance", 3, ShopPurchase::TooExpensive},
        {"not on offer", 77, ShopPurchase::NotOnOffer},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(UserShop::Buy(c.detailId), c.expected) << c.what;
        EXPECT_EQ(coins(), 200) << c.what;
        EXPECT_EQ(cash(), 40) << c.what;
        EXPECT_EQ(Stored("UserShop"), shopFile) << c.what;
        EXPECT_EQ(Stored("UserCurrency"), walletFile) << c.what;
    }

    // Two deliveries of 5 bring 200 coins to 210. No Save() follows, so the values read after
    // Restart() were written by Buy() itself.
    EXPECT_EQ(UserShop::Buy(2), ShopPurchase::Done) << "a free unlimited item";
    EXPECT_EQ(UserShop::Buy(2), ShopPurchase::Done);
    EXPECT_EQ(coins(), 210);
    EXPECT_EQ(UserShop::Ins()->Find(2)->Quantity(), -1);

    Restart();
    EXPECT_EQ(UserCurrency::Ins()->Get(kCoin)->Value(), 210) << "what was bought reached the files";
    EXPECT_EQ(UserShop::Ins()->Find(1)->Quantity(), 0);
}

}  // namespace
}  // namespace gatehold
