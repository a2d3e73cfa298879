#include "matches/FireStore.h"

#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "progression/BattlePass.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

BattlePass Pass(int32_t season, int32_t seasonId) {
    BattlePass pass;
    pass.season = season;
    pass.seasonId = seasonId;
    pass.nextSeasonRefresh = platform::DateTime(2026, 4, 3, platform::DateTimeKind::Local);
    return pass;
}

TEST(FireStoreTest, WithoutADocumentASeasonWriteIsDropped) {
    EXPECT_FALSE(FireStore::HasDocument());
    FireStore::UpdateNextSeasonBattlePass(Pass(2, 7));
    EXPECT_TRUE(FireStore::SeasonWrites().empty());
}

TEST(FireStoreTest, WithADocumentEachSeasonWriteIsKept) {
    FireStore::SetHasDocument(true);
    FireStore::UpdateNextSeasonBattlePass(Pass(2, 7));
    FireStore::UpdateNextSeasonBattlePass(Pass(3, 8));
    ASSERT_EQ(FireStore::SeasonWrites().size(), 2u);
    const FireStore::SeasonWrite& last = FireStore::SeasonWrites().back();
    EXPECT_EQ(last.season, 3);
    EXPECT_EQ(last.seasonId, 8);
    EXPECT_EQ(last.level, 1);
    EXPECT_EQ(last.nextSeasonRefresh, platform::DateTime(2026, 4, 3, platform::DateTimeKind::Local));

    test::ResetProcess();
    EXPECT_FALSE(FireStore::HasDocument());
    EXPECT_TRUE(FireStore::SeasonWrites().empty());
}

}  // namespace
}  // namespace gatehold
