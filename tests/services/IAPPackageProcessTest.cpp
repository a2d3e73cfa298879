/*
 * Drives ProcessPurchase with product keys against a two-package asset and checks what each key
 * changes: cash balance, Vip stat, store record and saved files. The fixture swaps in its own
 * definitions and packages before a test first touches the user blocks, then hooks the reward
 * listener, which copies each grant into `granted`. Tests that need a running promotion set the
 * wall clock and activate package 21 first, because that package is not held from the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/rewards/RewardHandler.h"
#include "framework/items/UserCurrency.h"
#include "framework/data/UserData.h"
#include "tests/support/Capture.h"
#include "services/IAPPackageProcess.h"
#include "tests/services/StoreFixture.h"

namespace gatehold {
namespace {

using platform::DateTime;
using test::PackageRow;
using test::StoreAsset;

constexpr int32_t kCash = 2;
constexpr int32_t kVip = 1002;

// Cash starts at 10, the base of each balance below, such as 510 after one value pack.
const char* const kDefinitions = R"({"userData": {"id": 1, "name": "User",
  "stats": [{"id": 1002, "name": "Vip"}]},
  "currencies": [{"id": 1, "name": "Coin", "type": "Soft"}, {"id": 2, "name": "Cash", "type": "Hard", "initialValue": 10}]})";

// A value pack of 500 diamonds and VIP membership, promoted for 300 minutes when activated, and
// an always-on cash pack without a promotion.
std::vector<std::string> GrantPackages() {
    // The text begins with a comma because PackageRow appends it straight after the product id.
    // Equal min and max fix the amount at 500, and the currency and the stat make two reward
    // results.
    const std::string bundle =
        R"(, "reward": {"id": 900, "name": "Bundle", "currencies": [{"contentId": 2, "amount": {"min": 500, "max": 500}}],)"
        R"( "stats": [{"statId": 1002, "displayName": "Vip", "value": {"m_Type": "Int", "m_IntValue": 1}}]})";
    return {
        PackageRow(11, 1, "gatehold.cash.small",
                   R"(, "reward": {"id": 901, "name": "Cash", "currencies": [{"contentId": 2, "amount": {"min": 100, "max": 100}}]})"),
        PackageRow(21, 2, "gatehold.valuepack.one",
                   R"(, "activeOnLoad": false, "promoteOnActive": true, "promoteDuration": 300,)"
                   R"( "promoteProductId": "gatehold.valuepack.one.promo")" + bundle),
    };
}

class IAPPackageProcessTest : public test::StoreFixture {
protected:
    // The base set-up writes the default packages, so this test's own asset has to be written
    // after it to replace them.
    void SetUp() override {
        StoreFixture::SetUp();
        WriteDefinitions(kDefinitions);
        WriteStore(StoreAsset(GrantPackages()));
        RewardHandler::onConsumedIAPPackage = [this](const IAPPackage& package, RewardResults& results) {
            // Find gives null for a package the player does not hold, so the null check turns that
            // case into false.
            const InStorePackage* record = UserStore::Ins()->Find(package.id);
            granted.push_back({package.id, results.rewards.size(), record && record->OnPromoted()});
        };
    }
    static double Cash() { return UserCurrency::Ins()->Get(kCash)->Value(); }

    // Plain values are copied out of the callback, and the defaulted comparison lets a whole list
    // of grants be checked at once.
    struct Grant {
        int32_t packageId;
        size_t results;
        bool promotedWhileGranted;
        bool operator==(const Grant&) const = default;
    };
    std::vector<Grant> granted;
};

// The promotion begun at 10:00 would run 300 minutes, to 15:00; taking the package at 11:00 pulls
// its end back to 11:00.
TEST_F(IAPPackageProcessTest, TakingAPromotedPackageGrantsItsBundleOnceAndEndsThePromotion) {
    SetLocal(10, 0);
    UserStore::Ins()->ActivePackage(&Package(21));
    SetLocal(11, 0);
    EXPECT_TRUE(IAPPackageProcess::ProcessPurchase("gatehold.valuepack.one.promo"));

    // 10 at the start plus 500 from the bundle.
    EXPECT_EQ(Cash(), 510);
    EXPECT_EQ(UserData::GetStatValue(kVip).AsInt(), 1);
    // The listener hears the grant before the promotion ends.
    EXPECT_EQ(granted, (std::vector<Grant>{{21, 2, true}}));
    const InStorePackage* record = UserStore::Ins()->Find(21);
    EXPECT_EQ(record->promotionEndTime, Local(11, 0));
    EXPECT_FALSE(record->OnPromoted());

    // Both the balance and the record's end reach the files.
    Restart();
    // The test calls no Save itself. The record is fetched anew from the restarted store rather
    // than through the earlier pointer.
    EXPECT_EQ(Cash(), 510);
    EXPECT_EQ(UserStore::Ins()->Find(21)->promotionEndTime, Local(11, 0));
}

TEST_F(IAPPackageProcessTest, APackageWithoutAPromotionIsGrantedUnderItsNormalKey) {
    EXPECT_TRUE(IAPPackageProcess::ProcessPurchase("gatehold.cash.small"));
    EXPECT_TRUE(IAPPackageProcess::ProcessPurchase("gatehold.cash.small"));
    // Two purchases of the same pack both count: 10 + 100 + 100.
    EXPECT_EQ(Cash(), 210);
    EXPECT_EQ(granted, (std::vector<Grant>{{11, 1, false}, {11, 1, false}}));
    EXPECT_EQ(UserStore::Ins()->Find(11)->promotionEndTime, DateTime::MinValue());
    // A package the player does not hold (the value pack, never activated) is still granted
    // when the store reports it taken; no record is made for it.
    EXPECT_TRUE(IAPPackageProcess::ProcessPurchase("gatehold.valuepack.one"));
    // 210 from the two cash packs plus 500 from the value pack.
    EXPECT_EQ(Cash(), 710);
    EXPECT_FALSE(UserStore::Ins()->Contains(21));
}

TEST_F(IAPPackageProcessTest, AnUnknownProductKeyIsLoggedAndGrantsNothing) {
    SetLocal(10, 0);
    UserStore::Ins()->ActivePackage(&Package(21));
    // Both blocks are saved first so that their files give a baseline to compare with after the
    // failed purchases.
    UserStore::Ins()->Save();
    UserCurrency::Ins()->Save();
    const std::string store = Stored("UserStore");
    const std::string currency = Stored("UserCurrency");

    // The second key differs from a real one in letter case alone, so the lookup must be
    // case-sensitive.
    for (const std::string key : {"gatehold.nothing", "GATEHOLD.CASH.SMALL", ""}) {
        // A recorder made inside the loop holds one key's lines, so the comparison below demands
        // exactly one error per key.
        test::LogRecorder log;
        EXPECT_FALSE(IAPPackageProcess::ProcessPurchase(key)) << key;
        const std::pair<platform::LogLevel, std::string> line{
            platform::LogLevel::Error, "Can not find package with product id " + key + " in IAPPackageAsset"};
        EXPECT_EQ(log.lines, (std::vector<std::pair<platform::LogLevel, std::string>>{line})) << key;
    }
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(Cash(), 10);
    EXPECT_TRUE(UserStore::Ins()->Find(21)->OnPromoted());
    EXPECT_EQ(Stored("UserStore"), store);
    EXPECT_EQ(Stored("UserCurrency"), currency);
}

}  // namespace
}  // namespace gatehold
