// The no-connection dialog silences the music while it shows without touching the player's music
// switch: whatever is saved meanwhile (a pause, the quit) keeps the player's choice. How the music
// itself goes silent and comes back is the music controller's test.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

class InternetCheckDialogTest : public ::testing::Test {
protected:
    test::ProgramResult Run(const std::string& script) {
        test::Put(folder_ / "script.txt", script);
        return test::Gatehold({"run", "--data", Data(), "--now", "2026-12-20T10:00:00Z", "--script",
                               (folder_ / "script.txt").string()});
    }
    std::string SavedSwitches() {
        const test::ProgramResult dumped = test::Gatehold({"save", "dump", "BasicUserData", "--data", Data()});
        EXPECT_EQ(dumped.code, 0) << dumped.err;
        return dumped.out;
    }
    std::string Data() const { return (folder_ / "data").string(); }

    test::TempFolder folder_;
};

// Saved by a pause while the dialog shows, and by the quit before the network is back.
TEST_F(InternetCheckDialogTest, ThePlayersMusicSwitchIsSavedUntouchedWhileTheDialogShows) {
    const test::ProgramResult r = Run("network off\nseconds 3\ndump\npause 60\nseconds 1\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("dialog InternetCheck (InternetCheckDialog)"), std::string::npos) << r.out;
    EXPECT_NE(SavedSwitches().find("\"musicOn\":true"), std::string::npos) << SavedSwitches();
}

}  // namespace
}  // namespace gatehold
