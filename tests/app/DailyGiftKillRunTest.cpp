// The doubled daily gift killed at each rename of a save file in turn: the video's mark, the
// claim and the diamonds it pays reach the disk together or not at all, and a gift not written
// is still there to claim at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/values/SafeDouble.h"
#include "tests/app/KillHarness.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;
using test::Exit;
using test::Gatehold;
using test::KilledAt;
using test::Program;
using test::Spawn;

nlohmann::json Dump(const fs::path& data, const std::string& block) {
    return nlohmann::json::parse(Gatehold({"save", "dump", block, "--data", data.string()}).out, nullptr, false);
}

double Cash(const fs::path& data) {
    const nlohmann::json block = Dump(data, "UserCurrency");
    for (const auto& entry : block["idMaps"])
        if (entry.value("Key", -1) == 2) {
            SafeDouble value;
            value.bytes = entry["Value"]["safeValue"]["bytes"].get<std::vector<uint8_t>>();
            return value.Value();
        }
    return -1;
}

bool Claimed(const fs::path& data, int questId) {
    const nlohmann::json block = Dump(data, "UserQuest");
    for (const auto& quest : block["datas"])
        if (quest.value("detailId", -1) == questId) return quest.value("claimed", false);
    return false;
}

class DailyGiftKillRunTest : public test::KillFixture {};

TEST_F(DailyGiftKillRunTest, ADoubledGiftKilledAtAnyWriteIsWholeOrStillToClaim) {
    // A player named the day before and past the tutorial, the video mark cleared.
    const fs::path base = scratch_ / "base";
    const fs::path name = scratch_ / "name.txt";
    test::Put(name, "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\n");
    ASSERT_EQ(Gatehold({"run", "--data", base.string(), "--now", "2026-12-24T10:00:00Z", "--script", name.string()}).code, 0);
    auto save = nlohmann::ordered_json::parse(Gatehold({"save", "dump", "UserSaveData", "--data", base.string()}).out);
    save["tutorialStep"] = 4;
    save["tutorialTimes"] = 0;
    save["coopPlayTimeForSearching"] = 0;
    const fs::path edited = scratch_ / "UserSaveData.json";
    test::Put(edited, save.dump());
    ASSERT_EQ(Gatehold({"save", "encode", "UserSaveData", edited.string(), "--data", base.string()}).code, 0);
    // The next day's first start, killed: the day's login is written before the gift shows.
    const fs::path started = scratch_ / "started";
    fs::copy(base, started, fs::copy_options::recursive);
    const fs::path open = scratch_ / "open.txt";
    test::Put(open, "wait-for DailyGift 2\n");
    ASSERT_EQ(Gatehold({"run", "--data", started.string(), "--now", "2026-12-25T10:00:00Z", "--script", open.string()}).code, 0);
    const double cash = Cash(started);

    const fs::path doubled = scratch_ / "doubled.txt";
    // The day's login is counted already: the gifts open from the main screen's gift button.
    test::Put(doubled, "ads rewarded rewarded\ntap Main/Pages/Contents/Panel/Main/Gift\nseconds 0.5\ntap DailyGift/Panel/Gifts/List/\"Day 2\"/Claim\n"
                       "seconds 0.5\ntap QuestRewardInfo/Panel/X2\nseconds 1\n");
    const fs::path plain = scratch_ / "plain.txt";
    test::Put(plain, "tap Main/Pages/Contents/Panel/Main/Gift\nseconds 0.5\ntap DailyGift/Panel/Gifts/List/\"Day 2\"/Claim\n"
                     "seconds 0.5\ntap QuestRewardInfo/Panel/Claim\nseconds 1\n");
    const auto run = [](const fs::path& data, const char* now, const fs::path& script) {
        return std::vector<std::string>{Program().string(), "run", "--data", data.string(), "--now", now, "--script", script.string()};
    };
    bool whole = false;
    int renames = 0;
    for (int n = 1; n <= 60 && !whole; ++n) {
        renames = n - 1;
        SCOPED_TRACE("killed at rename " + std::to_string(n));
        const fs::path data = scratch_ / ("kill-" + std::to_string(n));
        fs::copy(started, data, fs::copy_options::recursive);
        const Exit killed = Spawn(KilledAt(n, data, run(data, "2026-12-25T11:00:00Z", doubled)), scratch_.Path());
        whole = !killed.killed;
        // The next start finishes or drops what the killed run was writing.
        const Exit restart = Spawn({Program().string(), "run", "--data", data.string(), "--now", "2026-12-25T11:05:00Z", "--frames", "1"},
                                   scratch_.Path());
        EXPECT_EQ(restart.code, 0) << restart.err;
        const double paid = Cash(data) - cash;
        const bool claimed = Claimed(data, 102);
        const int mark = Dump(data, "UserSaveData").value("coopPlayTimeForSearching", -1);
        EXPECT_TRUE((paid == 10 && claimed && mark == 1) || (paid == 0 && !claimed && mark == 0))
            << "paid " << paid << ", claimed " << claimed << ", video mark " << mark << "; " << killed.err;
        if (whole) {
            EXPECT_EQ(paid, 10) << "the run that was not killed doubled the gift";
        }
        // A gift not written is still the day's to claim, once.
        if (!claimed) {
            const Exit again = Spawn(run(data, "2026-12-25T11:10:00Z", plain), scratch_.Path());
            EXPECT_EQ(again.code, 0) << again.err;
            EXPECT_EQ(Cash(data) - cash, 5);
        }
    }
    EXPECT_TRUE(whole) << "still killed at the 60th rename";
    EXPECT_GE(renames, 2) << "the claim is written, and the quit writes";
}

}  // namespace
}  // namespace gatehold::app
