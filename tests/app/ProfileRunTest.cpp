// The profile, the rename, the settings and the language as a player goes through them with the
// program, over several runs on one data folder; `gatehold profile`, which reads it all and
// changes nothing; and what the content check asks of the texts and the languages offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "framework/data/SaveStore.h"
#include "platform/FileSystem.h"
#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/FolderLockHolder.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays scripts through `run`, then reads the outcome back from the text of `profile`, the dumps
// of the screens or the raw save blocks. Runs on the same data folder build on each other: what
// one saved is what the next starts from, and kName gets a new player past the name dialog first.
// Small text helpers pick single lines out of the output. The last test works differently: it
// spoils a fresh copy of the shipped content in one place and expects the content check to name
// that place.
constexpr const char* kNow = "2026-12-20T10:00:00Z";
// The first steps in a new folder: type a name, confirm it and let one frame pass. Steps that tap
// the main screen come after it, in the same run or a later one.
constexpr const char* kName = "type AskName/Panel/Name Ada\ntap AskName/Panel/Confirm\nframes 1\n";

using test::Contents;

// The value after "key: " on the line of `out` that starts so; "?" without one.
std::string Field(const std::string& out, const std::string& key) {
    // The key must stand at the start of the line and be followed by ": ", so a key inside another
    // line's text is passed over. For "wins: 0" the value starts at 4 + 2 = 6.
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ": ", 0) == 0) return line.substr(key.size() + 2);
    return "?";
}

// The line of a dump that names the element, e.g. "Confirm"; "" without one.
std::string DumpLine(const std::string& dump, const std::string& element) {
    // The space before and the ": " after keep longer names out: "Name" does not match
    // "ChangeName: ". The first hit wins, so callers first cut the dump down to the part they
    // mean.
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (line.find(" " + element + ": ") != std::string::npos) return line;
    return "";
}

class ProfileRunTest : public ::testing::Test {
protected:
    // Leaves out --config and --script when they are empty. Each script goes to a file of its own,
    // script1.txt, script2.txt and so on, as the counter goes up before it is used. The time is
    // kNow in all these runs, so no day passes between them.
    test::ProgramResult Run(const fs::path& data, const std::string& script, const std::string& config = "") {
        std::vector<std::string> args{"run", "--data", data.string(), "--now", kNow};
        if (!config.empty()) args.insert(args.end(), {"--config", config});
        if (!script.empty()) {
            const fs::path file = folder_ / ("script" + std::to_string(++scripts_) + ".txt");
            test::Put(file, script);
            args.insert(args.end(), {"--script", file.string()});
        }
        return test::Gatehold(args);
    }
    static test::ProgramResult Profile(const fs::path& data, const std::string& config = "") {
        std::vector<std::string> args{"profile", "--data", data.string()};
        if (!config.empty()) args.insert(args.end(), {"--config", config});
        return test::Gatehold(args);
    }
    // A block that does not parse comes back as a discarded value, not as an exception from the
    // parser, since the last argument turns those off.
    static json Saved(const fs::path& data, const std::string& block) {
        return json::parse(test::Gatehold({"save", "dump", block, "--data", data.string()}).out, nullptr, false);
    }

    test::TempFolder folder_;
    int scripts_ = 0;
};

TEST_F(ProfileRunTest, AFolderWithoutProgressShowsANewPlayerAndIsNotMade) {
    const fs::path data = folder_ / "none";
    const test::ProgramResult r = Profile(data);
    ASSERT_EQ(r.code, 0) << r.err;
    // Compared as a whole, so an added, dropped or moved line fails here, and so does a change to
    // the shipped starting balances or hero count.
    EXPECT_EQ(r.out, "profile of " + data.string() +
                         "\n"
                         "no progress saved: a new player's profile\n"
                         "name: none yet\n"
                         "wins: 0\n"
                         "losses: 0\n"
                         "win rate: 0%\n"
                         "max trophy: 0\n"
                         "max Coop wave: 0\n"
                         "heroes: 3/14\n"
                         "VIP: no\n"
                         "ads removed: no\n"
                         "language: English\n"
                         "balances: Coin 500, Cash 20, CardBox 0\n"
                         "chest keys: none\n");
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(ProfileRunTest, AfterOneLostMatchTheProfileShowsOneLossNoWinsAndTheThreeStartingHeroes) {
    const fs::path data = folder_ / "lost";
    ASSERT_EQ(Run(data, kName).code, 0);
    // Nobody plays the player's board: the opponent wins.
    const test::ProgramResult play = test::Gatehold({"play", "pvp", "--seed", "3", "--data", data.string(), "--now", kNow});
    ASSERT_EQ(play.code, 0) << play.err;
    ASSERT_NE(play.out.find("result: mode=pvp winner=opponent"), std::string::npos) << play.out;

    // Taken after the match and compared before the next run, which may write to the folder; only
    // the profile command lies between.
    const auto before = Contents(data);
    const test::ProgramResult r = Profile(data);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Field(r.out, "name"), "\"Ada\"");
    EXPECT_EQ(Field(r.out, "wins"), "0");
    EXPECT_EQ(Field(r.out, "losses"), "1");
    EXPECT_EQ(Field(r.out, "win rate"), "0%");
    EXPECT_EQ(Field(r.out, "heroes"), "3/14");
    EXPECT_EQ(Field(r.out, "language"), "English");
    EXPECT_EQ(Contents(data), before) << "reading the profile writes nothing";

    // The profile dialog shows the same.
    const test::ProgramResult shown = Run(data, "tap Main/TopBar/Profile\nframes 1\ndump\n");
    ASSERT_EQ(shown.code, 0) << shown.err;
    const std::vector<std::string> dumps = test::ScriptDumps(shown.out);
    ASSERT_EQ(dumps.size(), 1u) << shown.out;
    EXPECT_NE(dumps[0].find("dialog UserProfile (UserProfileDialog)"), std::string::npos) << dumps[0];
    // Cuts away what comes before the dialog, so that rows and values of the main screen are not
    // mistaken for its own.
    const std::string dialog = dumps[0].substr(dumps[0].find("dialog UserProfile"));
    for (const auto& [row, value] : std::vector<std::pair<std::string, std::string>>{
             {"Wins", "0"}, {"Losses", "1"}, {"WinRate", "0%"}, {"Heroes", "3/14"}}) {
        SCOPED_TRACE(row);
        // A row's own line has nothing after its name, hence the newline in the search. Its value
        // is the first "Value" line from there on; searched from the top of the dialog, each row
        // would get the value of the first one.
        const size_t at = dialog.find(" " + row + "\n");
        ASSERT_NE(at, std::string::npos) << dialog;
        EXPECT_NE(DumpLine(dialog.substr(at), "Value").find("text \"" + value + "\""), std::string::npos) << dialog.substr(at);
    }
}

TEST_F(ProfileRunTest, ARenameWithExactlyTheDiamondsItCostsLeavesNoneAndASecondOpensTheOfferForThePrice) {
    // A content copy whose new players start with exactly the price of a name.
    test::ShippedContentCopy copy;
    // The shipped 20 Cash would not pay for a name. With 100 the first rename leaves 100 - 100 =
    // 0, and the second is short by 100 - 0 = 100.
    copy.Edit("GameDefinitionAsset", [](json& d) {
        for (json& currency : d["currencies"])
            if (currency["name"] == "Cash") currency["initialValue"] = 100;
    });
    const fs::path data = folder_ / "rename";
    const std::string config = copy.Path().string();
    // Three names try the limits of the length without being confirmed: two letters, three,
    // thirteen. Bertha is then confirmed and paid for, and Carla is confirmed with nothing left.
    // Each of the five dumps records one of these states, and the checks below rely on their
    // order.
    const test::ProgramResult r = Run(data,
                                      std::string(kName) +
                                          "tap Main/TopBar/Profile\nframes 1\n"
                                          "tap UserProfile/Panel/ChangeName\nframes 1\n"
                                          "type ChangeName/Panel/Name ab\ndump\n"
                                          "type ChangeName/Panel/Name abc\ndump\n"
                                          "type ChangeName/Panel/Name abcdefghijklm\ndump\n"
                                          "type ChangeName/Panel/Name Bertha\ntap ChangeName/Panel/Confirm\nframes 1\ndump\n"
                                          "tap UserProfile/Panel/ChangeName\nframes 1\n"
                                          "type ChangeName/Panel/Name Carla\ntap ChangeName/Panel/Confirm\nframes 1\ndump\n",
                                      config);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> dumps = test::ScriptDumps(r.out);
    ASSERT_EQ(dumps.size(), 5u) << r.out;
    // Pairs of a dump and whether Confirm can be pressed in it: two letters are too few, three are
    // enough, thirteen are too many.
    for (const auto& [dump, interactable] : std::vector<std::pair<std::string, bool>>{{dumps[0], false}, {dumps[1], true}, {dumps[2], false}}) {
        // Starts at the dialog, so a Confirm further up in the dump is not taken for this one. The
        // dialog must be open in these three dumps, as substr throws when find gives npos.
        const std::string confirm = DumpLine(dump.substr(dump.find("dialog ChangeName")), "Confirm");
        EXPECT_EQ(confirm.find("not interactable") == std::string::npos, interactable) << confirm;
    }
    EXPECT_EQ(dumps[3].find("dialog ChangeName"), std::string::npos) << "the rename closed\n" << dumps[3];
    EXPECT_NE(dumps[3].find("text \"Bertha\""), std::string::npos) << dumps[3];
    EXPECT_NE(dumps[4].find("dialog ChangeName"), std::string::npos) << "short of diamonds it stays\n" << dumps[4];
    // The package offer opens over it for the 100 diamonds missing: 100 does not exceed them, so
    // the next pack, 500, is offered.
    const size_t offer = dumps[4].find("dialog IAPOffer");
    ASSERT_NE(offer, std::string::npos) << dumps[4];
    EXPECT_NE(dumps[4].find("Title: text \"Sack of Diamonds\"", offer), std::string::npos) << dumps[4];

    // Reads with the edited content, as the run did. Bertha and Cash 0 show that the attempt with
    // Carla changed neither the name nor the balance.
    const test::ProgramResult profile = Profile(data, config);
    ASSERT_EQ(profile.code, 0) << profile.err;
    EXPECT_EQ(Field(profile.out, "name"), "\"Bertha\"");
    EXPECT_EQ(Field(profile.out, "balances"), "Coin 500, Cash 0, CardBox 0");
}

TEST_F(ProfileRunTest, APickedLanguageIsSavedAsTheDialogClosesAndTheNextRunShowsItsTexts) {
    // The way in and the way out are kept apart so that a pick can be put between them. The first
    // ends with the language list open, the second gives the dialog 30 frames to go away before
    // the dump.
    const std::string open = "tap Main/Pages/Contents/Panel/Main/Settings\nframes 1\ntap Setting/Panel/Language\nframes 1\n";
    const std::string close = "tap Language/Panel/Close\nframes 30\ndump\n";

    // No pick: nothing changes.
    const fs::path unchanged = folder_ / "unchanged";
    ASSERT_EQ(Run(unchanged, kName).code, 0);
    const test::ProgramResult none = Run(unchanged, open + close);
    ASSERT_EQ(none.code, 0) << none.err;
    EXPECT_EQ(Saved(unchanged, "UserSaveData").value("currentLanguage", "?"), "English");
    EXPECT_EQ(Field(Profile(unchanged).out, "language"), "English");

    const fs::path data = folder_ / "french";
    ASSERT_EQ(Run(data, kName).code, 0);
    const test::ProgramResult picked = Run(data, open + "tap Language/Panel/List/French\n" + close);
    ASSERT_EQ(picked.code, 0) << picked.err;
    const std::vector<std::string> dumps = test::ScriptDumps(picked.out);
    ASSERT_EQ(dumps.size(), 1u) << picked.out;
    // When the dialog is absent find gives npos, which substr would answer with an exception. The
    // minimum turns that into an empty text, and the check below then fails and prints the dump.
    const std::string settings = dumps[0].substr(std::min(dumps[0].size(), dumps[0].find("dialog Setting")));
    // The literal is split after \xA7 because a hex escape takes in the hex digits that follow it,
    // and the "a" of "ais" is one. "Param\xC3\xA8tres" needs no split, as "t" is not a hex digit.
    EXPECT_NE(DumpLine(settings, "Value").find("text \"Fran\xC3\xA7" "ais\""), std::string::npos) << dumps[0];
    EXPECT_EQ(Saved(data, "UserSaveData").value("currentLanguage", "?"), "French");
    EXPECT_EQ(Field(Profile(data).out, "language"), "French");

    // The next run starts in French: the main screen and every dialog a player opens.
    const test::ProgramResult next = Run(data,
                                         "dump\n"
                                         "tap Main/TopBar/Profile\nframes 1\ntap UserProfile/Panel/ChangeName\nframes 1\ndump\n"
                                         "tap ChangeName/Panel/Close\ntap UserProfile/Panel/Close\nframes 30\n" +
                                             open + "dump\n");
    ASSERT_EQ(next.code, 0) << next.err;
    const std::vector<std::string> shown = test::ScriptDumps(next.out);
    ASSERT_EQ(shown.size(), 3u) << next.out;
    EXPECT_NE(shown[0].find("text \"Param\xC3\xA8tres\""), std::string::npos) << shown[0];
    for (const char* text : {"Victoires", "D\xC3\xA9" "faites", "Taux de victoire", "Changer de nom", "Valider",
                             "placeholder \"Nouveau nom\""})
        EXPECT_NE(shown[1].find(text), std::string::npos) << text << "\n" << shown[1];
    for (const char* text : {"Param\xC3\xA8tres", "Musique", "Son", "Langue", "English", "Fran\xC3\xA7" "ais"})
        EXPECT_NE(shown[2].find(text), std::string::npos) << text << "\n" << shown[2];
    // The text keys begin with TXT_, so finding it would mean that a key is shown in place of its
    // text.
    for (const std::string& dump : shown) EXPECT_EQ(dump.find("TXT_"), std::string::npos) << dump;
}

TEST_F(ProfileRunTest, TheProfileReadsThroughTheBlocksAndLeavesTheFolderAsItWas) {
    const fs::path data = folder_ / "held";
    ASSERT_EQ(Run(data, kName).code, 0);
    {
        // Holds the folder's lock until the inner block ends; the profile command further down
        // needs it released.
        test::FolderLockHolder other(data);
        ASSERT_TRUE(other.Held());
        const test::ProgramResult r = Profile(data);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "gatehold: the data folder " + data.string() + " is in use by another process\n");
        EXPECT_EQ(r.out, "");
    }

    // A damaged stats file: the rest still reads, the file stays where and as it is.
    const std::string file = SaveStore::FileName("UserData");
    test::Put(data / file, "not a save file");
    const auto before = Contents(data);
    const test::ProgramResult r = Profile(data);
    // Code 1 although a profile is printed: the damage is reported on err, and the name falls back
    // to that of a new player.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("gatehold: the save file of UserData in " + data.string() +
                         " cannot be read; its part of the profile shows a new player's values\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Field(r.out, "name"), "none yet");
    EXPECT_EQ(Field(r.out, "heroes"), "3/14") << "the inventory read";
    EXPECT_EQ(Contents(data), before) << "nothing moved aside or written";

    const test::ProgramResult config = test::Gatehold({"profile", "--data", data.string(), "--config", (folder_ / "nowhere").string()});
    // A wrong argument gives 2, which keeps it apart from the 1 for a folder in use or a save that
    // cannot be read.
    EXPECT_EQ(config.code, 2);
    EXPECT_NE(config.err.find("--config: no such folder"), std::string::npos) << config.err;
}

// The languages and texts the screens show, checked against the texts table.
TEST_F(ProfileRunTest, TheContentCheckAsksEveryKeyShownInEveryLanguageAndOneButtonPerLanguage) {
    struct Case {
        const char* what;
        std::function<void(const test::ShippedContentCopy&)> edit;
        std::vector<std::string> errors;
    };
    // The language list of "Language": Panel, then its "List".
    const auto buttons = [](json& tree) -> json& { return tree["children"][0]["children"][1]["children"]; };
    const Case cases[] = {
        {"a French text missing",
         [&](const test::ShippedContentCopy& copy) { copy.EditFile("Localization.json", [](json& t) { t["French"].erase("TXT_PROFILE_WINS"); }); },
         {"Localization.json.French: no text for TXT_PROFILE_WINS, which English has: the key itself would show",
          "Prefabs/UI/Dialogs/UserProfileDialog.json: UserProfileDialog/Panel/Wins/Caption: LocalizedText shows TXT_PROFILE_WINS, "
          "which has no text in French"}},
        {"a key no language has",
         [&](const test::ShippedContentCopy& copy) {
             // Component 2 of the title holds the key in "term". No language has the new key, so
             // it is reported once for English and once for French.
             copy.EditLayout("Dialogs/SettingDialog.json", [](json& tree) { tree["children"][0]["children"][0]["components"][2]["term"] = "TXT_NOWHERE"; });
         },
         {"Prefabs/UI/Dialogs/SettingDialog.json: SettingDialog/Panel/Title: LocalizedText shows TXT_NOWHERE, which has no text in English",
          "Prefabs/UI/Dialogs/SettingDialog.json: SettingDialog/Panel/Title: LocalizedText shows TXT_NOWHERE, which has no text in French"}},
        {"a label written as a bare key",
         [&](const test::ShippedContentCopy& copy) {
             copy.EditLayout("Dialogs/AskNameDialog.json", [](json& tree) { tree["children"][0]["children"][0]["components"][1]["text"] = "TXT_PROFILE"; });
         },
         {"Prefabs/UI/Dialogs/AskNameDialog.json: AskNameDialog/Panel/Title: Text shows \"TXT_PROFILE\" as it stands: a key is shown through a LocalizedText"}},
        {"a button for a language the texts lack",
         [&](const test::ShippedContentCopy& copy) {
             // Entry 1 of the list is the French button. Another code on it breaks two rules at
             // once: German is not among the texts, and French is left without a button.
             copy.EditLayout("Dialogs/LanguageDialog.json", [&](json& tree) { buttons(tree)[1]["components"][3]["languageCode"] = "German"; });
         },
         {"Prefabs/UI/Dialogs/LanguageDialog.json: LanguageDialog/Panel/List/French: LanguageButton offers \"German\", which is no language of the texts",
          "Prefabs/UI/Dialogs/LanguageDialog.json: offers no button for \"French\", a language of the texts"}},
        {"a language offered twice",
         [&](const test::ShippedContentCopy& copy) {
             // Only the code changes and the element keeps its name, so the message about the
             // second English button still points at List/French.
             copy.EditLayout("Dialogs/LanguageDialog.json", [&](json& tree) { buttons(tree)[1]["components"][3]["languageCode"] = "English"; });
         },
         {"Prefabs/UI/Dialogs/LanguageDialog.json: LanguageDialog/Panel/List/French: LanguageButton offers \"English\" a second time",
          "Prefabs/UI/Dialogs/LanguageDialog.json: offers no button for \"French\", a language of the texts"}},
        {"a language without a button",
         [&](const test::ShippedContentCopy& copy) {
             // German gets a copy of the English texts, so no key lacks a text in it and the
             // missing button is what is left to find.
             copy.EditFile("Localization.json", [](json& t) { t["German"] = t["English"]; });
         },
         {"Prefabs/UI/Dialogs/LanguageDialog.json: offers no button for \"German\", a language of the texts"}},
        {"a button without its label",
         [&](const test::ShippedContentCopy& copy) {
             // Removes the second child of the French button, the label its component refers to,
             // so that the reference leads nowhere.
             copy.EditLayout("Dialogs/LanguageDialog.json", [&](json& tree) { buttons(tree)[1]["children"].erase(1); });
         },
         {"Prefabs/UI/Dialogs/LanguageDialog.json: LanguageDialog/Panel/List/French: LanguageButton.label names no part of the layout: "
          "the LanguageButton cannot work without it"}},
        {"a negative price for a name",
         [](const test::ShippedContentCopy& copy) { copy.Edit("GameConfig", [](json& c) { c["changeNamePrice"] = -1; }); },
         {"changeNamePrice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case: on a shared one the edits would pile up, and one case's errors
        // would show in the next.
        test::ShippedContentCopy copy;
        c.edit(copy);
        const test::ProgramResult r = copy.Check();
        EXPECT_EQ(r.code, 1) << r.out;
        // Each expected message must be somewhere in err; further messages beside them do not fail
        // the case.
        for (const std::string& error : c.errors) EXPECT_NE(r.err.find(error), std::string::npos) << error << "\n" << r.err;
    }
}

}  // namespace
}  // namespace gatehold
