// What a run must never cost the player, tried as a user would: settings assets broken for one
// run, save files that cannot be read, data folders where nothing can be written, and runs
// that fail in ways nobody foresaw.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/UiScript.h"
#include "framework/data/SaveStore.h"
#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;
using test::Gatehold;

constexpr const char* kNow = "2026-12-25T10:00:00Z";

test::ProgramResult RunOn(const fs::path& data, const fs::path& config, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"run", "--data", data.string(), "--config", config.string(), "--now", kNow};
    args.insert(args.end(), extra.begin(), extra.end());
    return Gatehold(args);
}

// Every block's stored JSON text ("" for a block without a readable file).
std::map<std::string, std::string> Dumps(const fs::path& data) {
    std::map<std::string, std::string> dumps;
    for (const auto& block : SaveStore::BlockTypes())
        dumps[block] = Gatehold({"save", "dump", block, "--data", data.string()}).out;
    return dumps;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

TEST(DataSafetyRunTest, ASettingsAssetBrokenForOneRunCostsNoBlockAnything) {
    const test::ShippedContentCopy shipped;
    const test::TempFolder first;
    ASSERT_EQ(RunOn(first.Path(), shipped / "").code, 0);
    // What a second, ordinary run leaves: a block the broken run writes must end as this does.
    const test::TempFolder control;
    CopyFolder(first.Path(), control.Path());
    ASSERT_EQ(RunOn(control.Path(), shipped / "").code, 0);
    const auto before = Dumps(first.Path());
    const auto ordinary = Dumps(control.Path());
    ASSERT_FALSE(before.at("UserInventory").empty());

    std::vector<std::string> assets;
    for (const auto& entry : fs::directory_iterator(shipped / "GameAssets"))
        if (entry.path().extension() == ".json") assets.push_back(entry.path().stem().string());
    ASSERT_GE(assets.size(), 9u);
    for (const std::string& asset : assets) {
        SCOPED_TRACE(asset);
        test::ShippedContentCopy broken;
        test::Put(broken / ("GameAssets/" + asset + ".json"), "{ broken");
        const test::TempFolder data;
        CopyFolder(first.Path(), data.Path());
        const auto r = RunOn(data.Path(), broken / "");
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_NE(r.err.find("GameAssets/" + asset), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("run: the settings asset GameAssets/" + asset + " did not load"), std::string::npos)
            << r.out;
        const auto after = Dumps(data.Path());
        for (const auto& [block, text] : after)
            EXPECT_TRUE(text == before.at(block) || text == ordinary.at(block))
                << block << " after the broken run:\n" << text << "\nbefore:\n" << before.at(block);
        // Restored, the next run goes on from there as if nothing had happened.
        EXPECT_EQ(RunOn(data.Path(), shipped / "").code, 0);
        EXPECT_EQ(Dumps(data.Path()).at("UserInventory"), Dumps(control.Path()).at("UserInventory"));
    }
}

TEST(DataSafetyRunTest, ASaveFileThatCannotBeReadIsLeftInPlaceAndTheRunSaysProgressWasNotSaved) {
    const test::TempFolder data;
    const fs::path timers = data / SaveStore::FileName("UserTimer");
    fs::create_symlink(timers.filename(), timers);  // a link to itself

    const auto listed = Gatehold({"save", "list", "--data", data.Path().string()});
    EXPECT_EQ(listed.code, 0);
    EXPECT_NE(listed.out.find("UserTimer  VXNlclRpbWVy  unreadable: cannot be read from disk"), std::string::npos)
        << listed.out;
    const auto dumped = Gatehold({"save", "dump", "UserTimer", "--data", data.Path().string()});
    EXPECT_EQ(dumped.code, 1);
    EXPECT_NE(dumped.err.find("cannot be read from disk"), std::string::npos) << dumped.err;

    const auto r = Gatehold({"run", "--data", data.Path().string(), "--now", kNow});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.out.find("run: not saved: UserTimer: its save file"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("run: progress not saved"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_symlink(timers)) << "left in place";
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(data.Path()))
        aside += entry.path().filename().string().find("corrupt") != std::string::npos ? 1 : 0;
    EXPECT_EQ(aside, 0);
    EXPECT_FALSE(Gatehold({"save", "dump", "UserInventory", "--data", data.Path().string()}).out.empty())
        << "the other blocks are saved as usual";
}

// A folder whose path leaves room for the save files' names (the longest has 20 characters) but
// not for the temporary files written beside them: every write fails, as on a full or
// read-only disk.
fs::path FolderWhereNoWriteSucceeds(const fs::path& base) {
    constexpr size_t kLength = 4095 - 1 - 20;
    fs::path folder = base;
    while (folder.string().size() < kLength) {
        const size_t room = kLength - folder.string().size() - 1;
        folder /= std::string(std::min<size_t>(room, 200), 'd');
    }
    fs::create_directories(folder);
    return folder;
}

TEST(DataSafetyRunTest, ARunWhereNoWriteSucceedsExitsOneSayingProgressWasNotSaved) {
    const test::TempFolder base;
    const fs::path data = FolderWhereNoWriteSucceeds(base.Path());
    // A damaged file there cannot take the longer name of a moved-aside file; it takes a short one.
    test::Put(data / SaveStore::FileName("UserTimer"), "damaged");
    const auto r = Gatehold({"run", "--data", data.string(), "--now", kNow});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.out.find("run: progress not saved"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("gatehold: progress not saved"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(data / "VXNlclRpbW~1")) << "the damaged file, moved aside under a short name";
    EXPECT_FALSE(fs::exists(data / SaveStore::FileName("UserTimer")));
}

TEST(DataSafetyRunTest, ScriptNumbersTheCheckAcceptsRunAsTheyWereChecked) {
    const test::TempFolder data;
    const fs::path script = data / "script.txt";
    // 1e-40 and 1e-45 written out: numbers are decimal. Too small for a float but not zero.
    test::Put(script, "touch 0.0000000000000000000000000000000000000001 5\ntouch-drag 0.000000000000000000000000000000000000000000001 5 0.0000000000000000000000000000000000000001 5\n");
    const auto r = Gatehold({"run", "--data", (data / "save").string(), "--now", kNow, "--script", script.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("script: done"), std::string::npos) << r.out;
}

TEST(DataSafetyRunTest, AnUnforeseenFailureEndsWithOneLineExitOneAndTheProgressSaved) {
    UiScript::Register("explode", {0, 0, "explode",
                                   [](const UiScriptLine&, UiScriptContext&) -> std::optional<std::string> {
                                       throw std::runtime_error("the test's own failure");
                                   },
                                   {}});
    const test::TempFolder data;
    const fs::path script = data / "script.txt";
    test::Put(script, "explode\n");
    const fs::path save = data / "save";
    const auto r = Gatehold({"run", "--data", save.string(), "--now", kNow, "--script", script.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "gatehold: unexpected error: the test's own failure\n");
    EXPECT_TRUE(fs::exists(save / "preferences.json")) << "the quit hooks ran";
    EXPECT_NE(Gatehold({"save", "dump", "UserData", "--data", save.string()}).out.find("\"dayOff\""), std::string::npos);
}

TEST(DataSafetyRunTest, ANowTheRunCannotAdvanceFromIsRefusedNamingTheRange) {
    for (const char* now : {"9999-12-31T23:59:59Z", "9001-01-01T00:00:00Z", "0001-01-01T00:00:00Z"}) {
        const test::TempFolder data;
        const auto r = Gatehold({"run", "--data", data.Path().string(), "--now", now});
        EXPECT_EQ(r.code, 2) << now;
        EXPECT_NE(r.err.find("outside the times a run can start at (1000-01-01T00:00:00.0000000Z to "
                             "9000-12-31T23:59:59.0000000Z)"),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    const test::TempFolder data;
    EXPECT_EQ(Gatehold({"run", "--data", data.Path().string(), "--now", "9000-12-31T23:59:00Z", "--frames", "120"}).code,
              0);
}

}  // namespace
}  // namespace gatehold::app
