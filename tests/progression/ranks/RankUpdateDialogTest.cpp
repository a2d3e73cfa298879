/*
 * These tests check which ranks open the rank update dialog and what it then shows. A test writes
 * the current and the last rank into the player's stats, asks for the dialog, and reads its nodes
 * and medals directly as well as through a text dump. The dialog is closed by a scripted tap
 * between cases, so each case also depends on the one before it having shut properly. One test
 * bypasses the stats and passes table rows itself.
 */
#include "progression/ranks/RankUpdateDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/views/DialogManager.h"
#include "tests/progression/ranks/RankFixture.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

class RankUpdateDialogTest : public test::RankFixture {
protected:
    // Both stats are written together because the dialog compares them; setting one alone would
    // leave the other from the case before.
    static void SetRanks(int32_t rank, int32_t lastRank) {
        UserProperty::SetRank(StatValue(rank));
        UserProperty::SetLastRank(StatValue(lastRank));
    }
    // Needs the medal's object active, its icon enabled and the right picture. ActiveSelf reads
    // the medal's own flag, so this can hold while the node above it is switched off.
    static bool Shows(const platform::ObjectRef<UIRankMedal>& medal, const char* icon) {
        return medal->gameObject().ActiveSelf() && medal->icon->Enabled() && medal->icon->sprite == icon;
    }
    static bool AnyDialogShowing() { return !DialogManager::Ins()->ShowingDialogs().empty(); }
};

// Looks the dialog up without showing it, so a part that the layout does not supply is reported
// here by name and not as a null reference in a later test.
TEST_F(RankUpdateDialogTest, TheShippedLayoutHasEveryPart) {
    test::LogRecorder log;
    auto* dialog = DialogManager::Ins()->FindDialog<RankUpdateDialog>(RankUpdateDialog::kName);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> missing;
    dialog->MissingParts(missing);
    EXPECT_TRUE(missing.empty()) << missing.front();
    for (const auto* medal : {&dialog->promoteNewRankMedal, &dialog->promoteOldRankMedal, &dialog->demoteNewRankMedal,
                              &dialog->demoteOldRankMedal}) {
        std::vector<std::string> parts;
        (*medal)->MissingParts(parts);
        EXPECT_TRUE(parts.empty());
    }
    EXPECT_FALSE(log.Has(platform::LogLevel::Error, ""));
    EXPECT_FALSE(log.Has(platform::LogLevel::Warning, ""));
}

// The node follows the rank numbers; a rank the table lacks hides its medals and leaves both
// nodes off. Shown one after the other on the same dialog, so a showing never keeps what the one
// before it set.
TEST_F(RankUpdateDialogTest, ShowsThePromotionOrTheDemotionOfTheRanksItFinds) {
    constexpr const char* kPebble11 = "Icons/Ranks/Pebble1_1";
    constexpr const char* kPebble12 = "Icons/Ranks/Pebble1_2";
    constexpr const char* kCrown = "Icons/Ranks/Crown10_12";
    struct Case {
        const char* what;
        int32_t rank, lastRank;
        bool promoted, demoted;
        const char* newIcon;  // none: its medals hidden
        const char* oldIcon;
        const char* dumped;   // a line the dump holds
    };
    // The order matters: a promotion is followed by a case with no old medal, then a demotion,
    // then one with no new medal, so leftovers would be seen. Ranks 0 and 9 have no row in the
    // table, which holds 1 to 3. Equal ranks still open the dialog, with both medals but neither
    // node.
    const std::vector<Case> cases = {
        {"up one rank", 2, 1, true, false, kPebble12, kPebble11, "    Promoted\n      Label: text \"Promoted!\"\n"},
        {"no row for the last rank", 3, 9, false, false, kCrown, nullptr, "  Panel: image \"UI/Common/Panel\"\n    Title"},
        {"down two ranks", 1, 3, false, true, kPebble11, kCrown, "    Demoted\n      Label: text \"Demoted\"\n"},
        {"no row for the new rank", 0, 2, false, false, nullptr, kPebble12, "  Panel: image \"UI/Common/Panel\"\n    Title"},
        {"the same rank", 2, 2, false, false, kPebble12, kPebble12, "  Panel: image \"UI/Common/Panel\"\n    Title"},
        {"up two ranks", 3, 1, true, false, kCrown, kPebble11, "        Level1: image \"UI/HUD/RankPip\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRanks(c.rank, c.lastRank);
        RankUpdateDialog* dialog = RankUpdateDialog::ShowCurrent();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->promotedNode->ActiveSelf(), c.promoted);
        EXPECT_EQ(dialog->demotedNode->ActiveSelf(), c.demoted);
        // The medals of both nodes are set whichever node is on, so the new and the old pair are
        // each checked in full.
        for (const auto* medal : {&dialog->promoteNewRankMedal, &dialog->demoteNewRankMedal}) {
            EXPECT_EQ((*medal)->gameObject().ActiveSelf(), c.newIcon != nullptr);
            // With no icon expected the check passes at once, and the null pointer is never handed
            // to Shows.
            EXPECT_TRUE(!c.newIcon || Shows(*medal, c.newIcon));
        }
        for (const auto* medal : {&dialog->promoteOldRankMedal, &dialog->demoteOldRankMedal}) {
            EXPECT_EQ((*medal)->gameObject().ActiveSelf(), c.oldIcon != nullptr);
            EXPECT_TRUE(!c.oldIcon || Shows(*medal, c.oldIcon));
        }
        Script("seconds 0.5\ndump\n");
        EXPECT_NE(LastDump().find(c.dumped), std::string::npos) << LastDump();
        // The label's text contains the node's name, so finding neither proves that the node and
        // its label are both absent from the dump.
        if (!c.promoted) {
            EXPECT_EQ(LastDump().find("Promoted"), std::string::npos) << LastDump();
        }
        if (!c.demoted) {
            EXPECT_EQ(LastDump().find("Demoted"), std::string::npos) << LastDump();
        }
        // Closes the dialog as a player would and gives it half a second to go, so the next case
        // starts with nothing showing.
        Script("tap RankUpdate/Panel/Close\nseconds 0.5\n");
        EXPECT_FALSE(AnyDialogShowing());
    }
}

TEST_F(RankUpdateDialogTest, NoRowForEitherRankOpensNothing) {
    // Neither number is in the table, unlike the cases above where one of the two was found and
    // the dialog still opened.
    SetRanks(7, 8);
    EXPECT_EQ(RankUpdateDialog::ShowCurrent(), nullptr);
    EXPECT_EQ(RankUpdateDialog::Show(nullptr, nullptr), nullptr);
    EXPECT_FALSE(AnyDialogShowing());

    // Rows given by a caller open it the same way as the stats' rows.
    const GameConfig* config = GameConfig::Ins();
    // The new row comes first and the old one second, so rank 1 after rank 2 is a demotion.
    RankUpdateDialog* dialog = RankUpdateDialog::Show(config->FindRank(1), config->FindRank(2));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->demotedNode->ActiveSelf());
    EXPECT_FALSE(dialog->promotedNode->ActiveSelf());
}

}  // namespace
}  // namespace gatehold
