/*
 * Checks how UserStore makes, activates, ends, saves and reloads its package records. Tests set
 * the fake clock to probe promotion times, and use Restart to see what the saved block brings
 * back. The store loads at the first Ins() after a start, so a changed asset or a hand-written
 * save must be in place before that call. `dirty` shows whether a change still waits to be saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/util/NullReferenceError.h"
#include "tests/platform/LogCapture.h"
#include "tests/services/StoreFixture.h"

namespace gatehold {
namespace {

using platform::DateTime;
using test::PackageRow;
using test::StoreAsset;

// Works on the default packages: 11 and 12 in group 1 are held from the start, 21 and 22 in group
// 2 once activated.
class UserStoreTest : public test::StoreFixture {};

TEST_F(UserStoreTest, AlwaysOnPackagesHaveRecordsFromTheFirstStartAndAreSavedAtOnce) {
    UserStore* store = UserStore::Ins();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(DetailIds(store->InStorePackages()), (std::vector<int32_t>{11, 12}));

    const InStorePackage* plain = store->Find(11);
    EXPECT_EQ(plain->packageId, 11);
    EXPECT_EQ(plain->promotionEndTime, DateTime::MinValue()) << "no promotion unless the package starts one";
    EXPECT_FALSE(plain->OnPromoted());
    EXPECT_EQ(plain->Package(), &Package(11));

    const InStorePackage* promoted = store->Find(12);
    // The clock has not moved since the load, so the end is exactly 60 minutes from now.
    EXPECT_EQ(promoted->promotionEndTime, clock_->LocalNow().AddMinutes(60));
    EXPECT_TRUE(promoted->OnPromoted());

    EXPECT_EQ(DetailIds(store->FindByGroup(1)), (std::vector<int32_t>{11, 12}));
    EXPECT_TRUE(store->FindByGroup(2).empty()) << "groups never fill themselves";
    // Both groups of the asset are known to the store, though group 2 holds no record yet.
    EXPECT_EQ(store->FindAllGroups().size(), 2u);

    // The new records made the block dirty, so the store wrote it right after the load.
    const auto saved = StoredValue("UserStore");
    ASSERT_EQ(saved.Find("datas")->GetArray().size(), 2u);
    EXPECT_NE(test::SavedEntry(*saved.Find("groups"), 2), nullptr);

    // A second start finds them and adds none.
    const int32_t id = plain->Id();
    // The id is copied beforehand because `plain` points into the store that the restart replaces.
    Restart();
    store = UserStore::Ins();
    EXPECT_EQ(DetailIds(store->InStorePackages()), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(store->Find(11)->Id(), id);
    // Nothing was added at this load, so there is nothing to write.
    EXPECT_FALSE(store->dirty);
}

TEST_F(UserStoreTest, APromotionStartedAtTenForThreeHundredMinutesRunsUntilFifteen) {
    SetLocal(10, 0);
    UserStore* store = UserStore::Ins();
    InStorePackage* record = store->ActivePackage(&Package(21));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->promotionEndTime, Local(15, 0));
    EXPECT_EQ(record->promotionEndTime.Kind(), platform::DateTimeKind::Local);
    // Activation changes the block in memory and leaves the saving to the caller.
    EXPECT_TRUE(store->dirty);

    SetLocal(14, 59);
    EXPECT_TRUE(record->OnPromoted());
    SetLocal(15, 0);
    EXPECT_FALSE(record->OnPromoted()) << "the promotion runs while its end lies ahead";
}

// The length is the lowest 32-bit integer, which has no positive counterpart. It counts as zero
// minutes: the end is the activation time, 10:00, and does not move into the past.
TEST_F(UserStoreTest, ANegativePromotionLengthStartsNoPromotion) {
    auto rows = test::DefaultPackages();
    rows.push_back(PackageRow(23, 2, "gatehold.valuepack.three",
                              R"(, "activeOnLoad": false, "promoteOnActive": true, "promoteDuration": -2147483648)"));
    WriteStore(StoreAsset(rows));
    SetLocal(10, 0);
    InStorePackage* record = UserStore::Ins()->ActivePackage(&Package(23));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->promotionEndTime, Local(10, 0));
    EXPECT_FALSE(record->OnPromoted());
}

TEST_F(UserStoreTest, TakingAPromotedPackageEndsItsPromotionThenAndSavesTheBlock) {
    SetLocal(10, 0);
    UserStore* store = UserStore::Ins();
    InStorePackage* record = store->ActivePackage(&Package(21));
    std::vector<std::string> heard;
    test::Recorder all("all", heard);
    store->Subcribe(&all);
    // Clearing after the subscription leaves just what is heard from here on.
    heard.clear();

    SetLocal(11, 0);
    store->UpdateBuyPackage(21);
    EXPECT_EQ(record->promotionEndTime, Local(11, 0));
    EXPECT_FALSE(record->OnPromoted());
    // UpdateBuyPackage saves the block itself when it ends a promotion, unlike ActivePackage.
    EXPECT_FALSE(store->dirty);
    EXPECT_TRUE(heard.empty()) << "ending a promotion notifies nobody";
    Restart();
    EXPECT_EQ(UserStore::Ins()->Find(21)->promotionEndTime, Local(11, 0)) << "the end was saved";
}

TEST_F(UserStoreTest, TakingAPackageWithoutARunningPromotionChangesNothing) {
    SetLocal(10, 0);
    UserStore* store = UserStore::Ins();
    store->ActivePackage(&Package(21));
    store->ActivePackage(&Package(22));
    // Saving the two activations clears `dirty` and gives the file to compare with.
    store->Save();
    SetLocal(16, 0);  // 21's promotion ended at 15:00
    const std::string before = Stored("UserStore");
    // Three ways to have no running promotion: 21's has expired, 22 never had one, and 99 is not
    // held at all.
    for (int32_t id : {21, 22, 99}) store->UpdateBuyPackage(id);
    // A late purchase must not move the expired end from 15:00 to 16:00.
    EXPECT_EQ(store->Find(21)->promotionEndTime, Local(15, 0));
    EXPECT_EQ(store->Find(22)->promotionEndTime, DateTime::MinValue());
    EXPECT_FALSE(store->dirty);
    EXPECT_EQ(Stored("UserStore"), before);
}

TEST_F(UserStoreTest, ActivatingAHeldPackageKeepsItsRecordAndItsEnd) {
    SetLocal(10, 0);
    UserStore* store = UserStore::Ins();
    InStorePackage* record = store->ActivePackage(&Package(21));
    store->Save();
    std::vector<std::string> heard;
    test::Recorder all("all", heard);
    store->Subcribe(&all);
    heard.clear();

    SetLocal(12, 0);
    // ActivePackage answers null for a package already held, while FindAndActive returns the
    // existing record. Callers that need the record either way use the latter.
    EXPECT_EQ(store->ActivePackage(&Package(21)), nullptr);
    EXPECT_EQ(store->FindAndActive(&Package(21)), record);
    EXPECT_EQ(store->FindAndActive(&Package(11)), store->Find(11)) << "an always-on package is held from the start";
    // A fresh activation at 12:00 would have ended at 17:00; the end stays at 15:00, so activating
    // again cannot prolong a promotion.
    EXPECT_EQ(record->promotionEndTime, Local(15, 0));
    EXPECT_EQ(store->InStorePackages().size(), 3u);
    EXPECT_FALSE(store->dirty);
    EXPECT_TRUE(heard.empty());

    // A null package gives null from both methods and adds no record.
    EXPECT_EQ(store->ActivePackage(nullptr), nullptr);
    EXPECT_EQ(store->FindAndActive(nullptr), nullptr);
    EXPECT_EQ(store->InStorePackages().size(), 3u);

    // FindAndActive activates a package not held yet.
    InStorePackage* made = store->FindAndActive(&Package(22));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->DetailId(), 22);
    EXPECT_EQ(DetailIds(store->FindByGroup(2)), (std::vector<int32_t>{21, 22}));
}

TEST_F(UserStoreTest, ActivationNotifiesThePackageIdAndTheCatchAllScope) {
    UserStore* store = UserStore::Ins();
    std::vector<std::string> heard;
    // The three recorders share one list, so the order between them is checked too.
    test::Recorder scoped("scoped", heard), other("other", heard), all("all", heard);
    store->Subcribe(&scoped, {"21"});
    store->Subcribe(&other, {"22"});
    store->Subcribe(&all);
    heard.clear();

    store->ActivePackage(&Package(21));
    // The scope is the package id as text. Its subscriber hears the change before the catch-all
    // one, and the subscriber to 22 hears nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"scoped:21", "all:21"}));
}

TEST_F(UserStoreTest, RecordsOfPackagesOrGroupsThatLeftTheAssetAreDroppedAtTheNextLoad) {
    UserStore* store = UserStore::Ins();
    store->ActivePackage(&Package(21));
    store->ActivePackage(&Package(22));
    store->Save();

    // 21 leaves the game; 12 moves to a group that does not exist.
    Restart();
    auto rows = test::DefaultPackages();
    // Index 2 is package 21 and index 1 is package 12, in the order DefaultPackages lists them.
    rows.erase(rows.begin() + 2);
    rows[1] = PackageRow(12, 7, "gatehold.starter");
    WriteStore(StoreAsset(rows));
    // The capture must exist before Ins(), because the warning is logged during the load.
    test::LogCapture log;
    store = UserStore::Ins();
    // Package 12 is still in the asset but goes as well, since its group 7 does not exist.
    EXPECT_EQ(DetailIds(store->InStorePackages()), (std::vector<int32_t>{11, 22}));
    EXPECT_FALSE(store->Contains(21));
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "package 12")) << "an always-on package without a group is named";
    // Saving carries the removal to the file, so 21's old record is gone there too.
    store->Save();
    EXPECT_EQ(Stored("UserStore").find(R"("detailId":21)"), std::string::npos);
}

// 10:30 plus 300 minutes gives 15:30. The saved text carries the local offset, here +07:00, and
// the loaded value must again equal the local time.
TEST_F(UserStoreTest, ThePromotionEndSurvivesSaveAndLoad) {
    SetLocal(10, 30);
    UserStore::Ins()->ActivePackage(&Package(21));
    UserStore::Ins()->Save();
    const auto saved = StoredValue("UserStore");
    std::string end;
    for (const auto& record : saved.Find("datas")->GetArray())
        if (record.Find("detailId")->GetInt64() == 21) end = record.Find("promotionEndTime")->GetString();
    EXPECT_EQ(end, "2026-03-14T15:30:00.0000000+07:00");

    Restart();
    // One minute before the end, so the loaded promotion must still be running.
    SetLocal(15, 29);
    const InStorePackage* loaded = UserStore::Ins()->Find(21);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->promotionEndTime, Local(15, 30));
    EXPECT_TRUE(loaded->OnPromoted());
    EXPECT_EQ(UserStore::Ins()->Find(11)->promotionEndTime, DateTime::MinValue());
}

TEST_F(UserStoreTest, ASavedRecordNamingAnotherPackageThanItsDetailIsRealigned) {
    // The saved record contradicts itself: packageId says 22, detailId says 21. The detail id
    // wins, packageId is set to match it, and no record for 22 results.
    WriteSave("UserStore",
              R"({"datas":[{"packageId":22,"promotionEndTime":"0001-01-01T00:00:00.0000000","id":5,"detailId":21}],)"
              R"("groups":{},"$type":"UserStore"})");
    test::LogCapture log;
    const InStorePackage* record = UserStore::Ins()->Find(21);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->packageId, 21);
    EXPECT_EQ(record->Package(), &Package(21));
    EXPECT_FALSE(UserStore::Ins()->Contains(22));
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "record 5 names package 22"));
}

// A missing asset is treated differently from a package missing in it. With no asset to judge by,
// the load drops nothing, and a later save writes the same content back.
TEST_F(UserStoreTest, WithoutThePackageAssetTheSavedRecordsAreKept) {
    UserStore::Ins()->ActivePackage(&Package(21));
    UserStore::Ins()->Save();
    const std::string before = Stored("UserStore");
    Restart();
    std::filesystem::remove(config_ / "GameAssets/IAPPackageAsset.json");
    test::LogCapture log;
    UserStore* store = UserStore::Ins();
    ASSERT_NE(store, nullptr);
    // The two always-on packages and the activated 21.
    EXPECT_EQ(store->InStorePackages().size(), 3u);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "saved records are kept untouched"));
    store->Save();
    EXPECT_EQ(Stored("UserStore"), before);
}

TEST_F(UserStoreTest, APackageTheAssetDoesNotHoldIsRefusedWhole) {
    UserStore* store = UserStore::Ins();
    store->Save();
    // Built by hand with an id that the asset does not have.
    IAPPackage unknown(1, "Unknown");
    unknown.id = 77;
    // The refusal is an exception, and the checks after it show that no half-made record stays
    // behind and the block is not marked as changed.
    EXPECT_THROW(store->ActivePackage(&unknown), NullReferenceError);
    EXPECT_FALSE(store->Contains(77));
    EXPECT_EQ(store->InStorePackages().size(), 2u);
    EXPECT_FALSE(store->dirty);
}

}  // namespace
}  // namespace gatehold
