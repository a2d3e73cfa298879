/*
 * Rotates shops and buys from one, then checks what is copied into the player's document. The
 * fixture writes three shops, sets the clock and adds the shop hook with shop 5 as the daily
 * offer; a test that wants a document calls SignIn before it rotates anything. Rotations reach the
 * document through the hook, while a changed quantity is written by calling FireStore directly.
 * Shop records are also built straight from the held shops, which needs no document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matches/FireStore.h"
#include "matches/ShopCallback.h"
#include "matches/cloud/RemoteUserData.h"
#include "platform/engine/GameObject.h"
#include "tests/matches/SentUpdates.h"
#include "tests/progression/shops/ShopFixture.h"

namespace gatehold {
namespace {

using test::Item;
using test::Permanent;
using test::Rotating;

std::vector<std::string> Sent() { return test::SentPaths(); }

// Keeps the order of the record, so comparing it with Offer checks the order of the items as well
// as which ones were drawn.
std::vector<int32_t> Ids(const RemoteShopData& shop) {
    std::vector<int32_t> ids;
    for (const RemoteShopItemData& item : shop.Items) ids.push_back(item.Id);
    return ids;
}

// Shop 5 the daily offer (two of four items, a day long), 6 another rotating shop, 7 a
// permanent one; a signed-in player's document mirrors shop 5.
class ShopHooksTest : public test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        WriteShops({Item(51, 5), Item(52, 5), Item(53, 5), Item(54, 5), Item(61, 6), Item(71, 7, "", -1)},
                   {Rotating(5, "List", 2, 1440), Rotating(6, "List", 1, 1440), Permanent(7)});
        // The clock is set before the shops are first fetched, because refresh times are counted
        // from it: 15:20 plus 1440 minutes is 15:20 on the next day.
        SetLocal(15, 20);
        UserShop::Ins();
        auto* object = platform::GameObject::Create("GameCoreHandlers");
        object->AddComponent<ShopCallback>([](ShopCallback& s) { s.dailyOffer = 5; });
    }
    // Kept out of SetUp so that a test can run with the hook in place but no document.
    static void SignIn() { FireStore::SaveUserData(RemoteUserData("p1")); }
    static RemoteUserData& Document() { return *FireStore::LoadedUserData(); }
};

TEST_F(ShopHooksTest, OnlyTheDailyOfferIsMirroredWholeAtEachRotation) {
    SignIn();
    UserShop* block = UserShop::Ins();
    ASSERT_TRUE(block->ActiveShop(5, true));
    ASSERT_TRUE(block->ActiveShop(6, true));
    EXPECT_EQ(Sent(), std::vector<std::string>{"DailyOffer"}) << "shop 6 is not mirrored";
    const RemoteShopData& mirrored = Document().DailyOffer;
    EXPECT_EQ(mirrored.Id, 5);
    EXPECT_EQ(Ids(mirrored), Offer(5));
    EXPECT_EQ(mirrored.NextRefreshTime, Local(15, 20, 1));
    for (const RemoteShopItemData& item : mirrored.Items) EXPECT_EQ(item.Quantity, 1);

    // A rebuild that is not due changes nothing and sends nothing.
    ASSERT_TRUE(block->ActiveShop(5, false));
    // The call above still returns true, so the unchanged number of updates is what shows that
    // nothing was sent.
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ShopHooksTest, ATakenItemWritesItsQuantityIntoTheMirroredList) {
    SignIn();
    UserShop* block = UserShop::Ins();
    ASSERT_TRUE(block->ActiveShop(5, true));
    const int32_t taken = Offer(5).front();
    ASSERT_EQ(UserShop::Buy(taken), ShopPurchase::Done);
    // Called after the purchase, when the item's quantity has already gone from 1 to 0; the
    // mirrored entry takes over that value and the other item keeps its 1.
    FireStore::UpdateDailyOfferShopItem(*block->Find(taken));
    EXPECT_EQ(Sent().back(), "DailyOffer.Items");
    for (const RemoteShopItemData& item : Document().DailyOffer.Items) EXPECT_EQ(item.Quantity, item.Id == taken ? 0 : 1) << item.Id;

    // An item of another offer has no entry: nothing changes, nothing is sent.
    const size_t sent = Sent().size();
    FireStore::UpdateDailyOfferShopItem(*block->Find(71));
    EXPECT_EQ(Sent().size(), sent);
    EXPECT_EQ(Document().DailyOffer.Items.size(), 2u);
}

TEST_F(ShopHooksTest, AShopRecordIsBuiltFromTheHeldShopOrEmptyForAnUnknownOne) {
    UserShop::Ins()->ActiveShop(5, true);
    // Built without a signed-in player: the items come from the shop the player holds, not from a
    // document.
    const RemoteShopData held = RemoteUserData::GetShop(5);
    EXPECT_EQ(held.Id, 5);
    EXPECT_EQ(Ids(held), Offer(5));
    const RemoteShopData permanent = RemoteUserData::GetShop(7);
    ASSERT_EQ(permanent.Items.size(), 1u);
    EXPECT_EQ(permanent.Items[0].Quantity, -1) << "unlimited stays unlimited";
    const RemoteShopData unknown = RemoteUserData::GetShop(99);
    // The record keeps the id that was asked for even though no shop has it, so only the empty
    // item list tells an unknown shop apart.
    EXPECT_EQ(unknown.Id, 99);
    EXPECT_TRUE(unknown.Items.empty());
}

TEST_F(ShopHooksTest, WithoutADocumentARotationSendsNothing) {
    ASSERT_TRUE(UserShop::Ins()->ActiveShop(5, true));
    EXPECT_TRUE(FireStore::SentUpdates().empty());
}

}  // namespace
}  // namespace gatehold
