// The sign-in step as the program runs it: two data folders sharing one cloud file play as the
// same player, a sign-in that answers late or not at all, and documents that must not be
// restored.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/Cloud.h"
#include "tests/app/ContentCopy.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::Gatehold;
using test::ProgramResult;

// Plays one or more devices of a player against a shared cloud file and compares what each run
// prints, what the folder's save holds and what the cloud document holds. A device is just a named
// data folder. Run() passes a session command the folder, the cloud file and a clock, while the
// other helpers read or plant state between runs. Runs within a test build on each other through
// the folder and the document, so their order is part of what is tested. The fixed clock keeps
// day-based progress independent of the real date.
constexpr const char* kNow = "2026-12-25T10:00:00Z";

// A new fixture is built for each test, so device names such as "A" and the player p1 can be used
// again without meeting an earlier test's state.
class SignInRunTest : public ::testing::Test {
protected:
    // Only forms the path and creates nothing; the test of refused options relies on that when it
    // checks that the folder does not exist.
    std::string Data(const std::string& name) const { return (folder_ / name).string(); }
    std::string Cloud() const { return (folder_ / "shared.db").string(); }

    // A session command on folder `data` with the shared cloud.
    ProgramResult Run(const std::string& data, std::vector<std::string> args, const std::string& now = kNow) const {
        // args is a copy, so appending here leaves the caller's list as it was and a list such as
        // signIn can be passed again and again.
        for (const std::string& extra : {std::string("--data"), Data(data), std::string("--cloud"), Cloud(), std::string("--now"), now})
            args.push_back(extra);
        return Gatehold(args);
    }
    // Any exit code but 0 counts as no document, so a read that fails for another reason looks the
    // same as a missing one.
    std::optional<json> Document(const std::string& id) const {
        const ProgramResult got = Gatehold({"cloud", "get", "Users/" + id, "--cloud", Cloud()});
        if (got.code != 0) return std::nullopt;
        return json::parse(got.out);
    }
    // Writes through the cloud library directly instead of a program command. A failed ASSERT in
    // here leaves only this helper; the calling test is marked as failed but runs on.
    void PutDocument(const std::string& id, const json& document) const {
        std::string error;
        ASSERT_TRUE(platform::Cloud::OpenLocal(Cloud(), 1, error)) << error;
        const platform::CloudStatus status = platform::Cloud::Store()->Set("Users/" + id, document);
        // Closed before the status is asserted, because a failing ASSERT returns at once and would
        // leave the store open.
        platform::Cloud::Close();
        ASSERT_TRUE(status.Ok()) << status.error;
    }
    json Save(const std::string& data, const std::string& block) const {
        const ProgramResult dumped = Gatehold({"save", "dump", block, "--data", Data(data)});
        EXPECT_EQ(dumped.code, 0) << dumped.err;
        // With exceptions switched off, output that is not JSON gives a discarded value instead of
        // a parse exception.
        return json::parse(dumped.out, nullptr, false);
    }
    std::string Script(const std::string& text) const {
        // Counts over the whole process, so two scripts of one test never share a file:
        // script-0.txt, then script-1.txt.
        static int counter = 0;
        const fs::path file = folder_ / ("script-" + std::to_string(counter++) + ".txt");
        test::Put(file, text);
        return file.string();
    }

    test::TempFolder folder_;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(SignInRunTest, TwoDevicesOfOnePlayerShareTheirProgressThroughTheDocument) {
    // Device A starts with neither a save nor a document, so the sign-in has to create the
    // document.
    const ProgramResult first = Run("A", {"run", "--player", "p1"});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(Has(first.out, "sign-in: created Users/p1")) << first.out;
    auto created = Document("p1");
    ASSERT_TRUE(created);
    EXPECT_EQ((*created)["Linked"], true);
    EXPECT_EQ(Save("A", "UserSaveData")["userId"], "p1");

    ASSERT_EQ(Run("A", {"play", "pvp", "--autoplay", "--quiet"}).code, 0);
    const ProgramResult claim = Run("A", {"quests", "claim", "101"});
    ASSERT_EQ(claim.code, 0) << claim.err;
    const json mirrored = *Document("p1");
    bool claimed = false;
    // The |= keeps a hit once found; a plain assignment would let the quests after 101 reset it.
    for (const json& quest : mirrored["DailyLoginGroup"]["Quests"]) claimed |= quest["QuestId"] == 101 && quest["Claimed"] == true;
    EXPECT_TRUE(claimed) << mirrored["DailyLoginGroup"].dump();
    EXPECT_GT(mirrored["Coin"].get<double>(), (*created)["Coin"].get<double>()) << "the quest's coins reached the document";
    // No seed is given and the match may end either way, so the sum is checked: one match has to
    // be counted exactly once.
    EXPECT_EQ(mirrored["WinCount"].get<int>() + mirrored["LoseCount"].get<int>(), 1) << "the match reached the document";

    // Folder B is new, so what it knows of the claim on A can only have come from the document.
    const ProgramResult second = Run("B", {"run", "--player", "p1"});
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(Has(second.out, "sign-in: restored from Users/p1")) << second.out;
    const ProgramResult again = Run("B", {"quests", "claim", "101"});
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(Has(again.err, "was claimed already")) << again.err;
    const json save = Save("B", "UserSaveData");
    EXPECT_EQ(save["userId"], "p1");
    EXPECT_EQ(save["pvpPlayCount"], 100);
    EXPECT_EQ(save["coopPlayCount"], 100);
    // The restored folder then only reads its document.
    const ProgramResult later = Run("B", {"run"});
    ASSERT_EQ(later.code, 0) << later.err;
    EXPECT_TRUE(Has(later.out, "sign-in: loaded Users/p1")) << later.out;
    // The restored folder holds what the document holds.
    const ProgramResult shown = Gatehold({"player", "--data", Data("B"), "--cloud", Cloud()});
    EXPECT_EQ(shown.code, 0) << shown.out << shown.err;
    EXPECT_TRUE(Has(shown.out, "identity: signed in as p1, document Users/p1\ndocument: found\n")) << shown.out;
    EXPECT_TRUE(Has(shown.out, "\nno differences\n")) << shown.out;
}

// The day's login, as the document's quest list and day stamp hold it.
int LoginDays(const json& document) {
    // Reads the progress of quest 102; a list without that quest gives 0, the same as no login
    // counted.
    for (const json& quest : document["DailyLoginGroup"]["Quests"])
        if (quest["QuestId"] == 102) return quest["Progress"].get<int>();
    return 0;
}

TEST_F(SignInRunTest, ASecondDeviceRestoringOnTheSameDayFindsTheDaysLoginCounted) {
    ASSERT_EQ(Run("A", {"run", "--player", "p1"}, "2026-12-25T08:00:00Z").code, 0);
    const json first = *Document("p1");
    EXPECT_EQ(LoginDays(first), 1) << first["DailyLoginGroup"].dump();
    // The stamp holds the start of the day, not the time of the run: a start at 08:00 is stamped
    // 00:00.
    EXPECT_EQ(first["DateOff"], json({{"$time", "2026-12-25T00:00:00.0000000Z"}})) << "the day is stamped on the document";

    struct Step {
        const char* name;
        const char* device;
        const char* now;
        int loginDays;
    };
    // Each step goes on from the one before, so the order matters. The times need not rise: A
    // starts at 23:00 after B has started at 23:59, and the count stays 1 because the date is the
    // same. Only the step to the 26th raises it to 2, and the second start on that day leaves it
    // there.
    const Step steps[] = {
        {"device B restores the same day", "B", "2026-12-25T20:00:00Z", 1},
        {"and starts again that day", "B", "2026-12-25T23:59:00Z", 1},
        {"device A starts again that day", "A", "2026-12-25T23:00:00Z", 1},
        {"the next day on B", "B", "2026-12-26T07:00:00Z", 2},
        {"and again that day", "B", "2026-12-26T22:00:00Z", 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const ProgramResult run = Run(step.device, {"run", "--player", "p1"}, step.now);
        ASSERT_EQ(run.code, 0) << run.err;
        const json document = *Document("p1");
        EXPECT_EQ(LoginDays(document), step.loginDays) << document["DailyLoginGroup"].dump();
        // The first ten characters are the date, as in 2026-12-26, so the time of day is left out
        // of the comparison.
        EXPECT_EQ(document["DateOff"]["$time"].get<std::string>().substr(0, 10), std::string(step.now).substr(0, 10));
        // Checked after every step, so a device that fell behind the document would show at the
        // step that caused it.
        const ProgramResult shown = Gatehold({"player", "--data", Data(step.device), "--cloud", Cloud()});
        EXPECT_TRUE(Has(shown.out, "\nno differences\n")) << "the device holds what the document holds: " << shown.out;
    }
    EXPECT_EQ(Save("B", "UserSaveData")["userId"], "p1");
}

TEST_F(SignInRunTest, TrophyRoadClaimsFollowThePlayerToTheNextDevice) {
    // Lets the program write a full document first; the edits below then change a few fields and
    // keep the rest in the form it expects.
    ASSERT_EQ(Run("A", {"run", "--player", "p1"}).code, 0);
    // What device A left: 61 trophies, VIP, the first row's reward claimed; the record names an
    // old group and an achievement the road no longer has.
    json document = *Document("p1");
    // One above the 60 that the first row asks for, so the row is met.
    document["Trophy"] = 61;
    document["MaxTrophy"] = 61;
    document["Vip"] = 1;
    // The nested pairs become JSON objects because each starts with a string. Achievements is
    // keyed by the id as text, with the number repeated inside.
    document["AchievementTrophy"] = json{{"GroupId", 7},
                                         {"Achievements",
                                          {{"1001", {{"Id", 1001}, {"Claimed", true}, {"VipClaimed", false}}},
                                           {"99999", {{"Id", 99999}, {"Claimed", true}, {"VipClaimed", true}}}}}};
    PutDocument("p1", document);

    const ProgramResult restored = Run("B", {"run", "--player", "p1"});
    ASSERT_EQ(restored.code, 0) << restored.err;
    EXPECT_TRUE(Has(restored.out, "sign-in: restored from Users/p1")) << restored.out;
    // The planted group was 7, so this also shows that the restore writes its correction back to
    // the document and not just to the folder.
    EXPECT_EQ((*Document("p1"))["AchievementTrophy"]["GroupId"], 1) << "the record is put on the road's group";
    const ProgramResult listed = Run("B", {"achievements"});
    ASSERT_EQ(listed.code, 0) << listed.err;
    EXPECT_TRUE(Has(listed.out, "achievement 1001 \"Trophy Road 60\": Trophy 61/60, met, reward claimed, VIP reward not claimed"))
        << listed.out;
    // The reward and the VIP reward of a row are claimed separately: the first is refused as
    // already taken, while the second is still open and succeeds below.
    const ProgramResult again = Run("B", {"achievements", "claim", "1001"});
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(Has(again.err, "was claimed already")) << again.err;
    const ProgramResult vip = Run("B", {"achievements", "claim", "1001", "--vip"});
    ASSERT_EQ(vip.code, 0) << vip.err;
    const json entry = (*Document("p1"))["AchievementTrophy"]["Achievements"]["1001"];
    // The claim of the VIP reward must not lose the older flag while the entry is written back.
    EXPECT_EQ(entry["Claimed"], true) << entry.dump();
    EXPECT_EQ(entry["VipClaimed"], true) << "the claim is mirrored: " << entry.dump();

    // A third new folder shows that a claim made on B travels on, not just what was planted for A.
    ASSERT_EQ(Run("C", {"run", "--player", "p1"}).code, 0);
    const ProgramResult third = Run("C", {"achievements", "claim", "1001", "--vip"});
    EXPECT_EQ(third.code, 1);
    EXPECT_TRUE(Has(third.err, "the VIP reward of achievement 1001 \"Trophy Road 60\" was claimed already")) << third.err;
}

TEST_F(SignInRunTest, ALateAnswerIsIgnoredAndTheAnonymousChoiceSticks) {
    // The order makes the answer late: 11 seconds run out the wait, the dump catches the dialog
    // with its message, and only then does p2 answer. The tap comes last, so it also shows that
    // the ignored answer left the buttons usable.
    const std::string script = Script("seconds 11\ndump\nsign-in ok p2\ntap SocialConnect/Panel/Buttons/Anonymous\n");
    const ProgramResult run = Run("A", {"run", "--sign-in", "script", "--script", script});
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    EXPECT_TRUE(Has(run.out, "the script starts there")) << run.out;
    EXPECT_TRUE(Has(run.out, "sign-in: timed out")) << run.out;
    EXPECT_TRUE(Has(run.out, "sign-in: late answer ignored")) << run.out;
    EXPECT_TRUE(Has(run.out, "sign-in: anonymous as User-")) << run.out;
    EXPECT_TRUE(Has(run.out, "run: booted")) << "the boot went on after the tap: " << run.out;
    const std::vector<std::string> dumps = test::ScriptDumps(run.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(Has(dumps[0], "SocialConnect")) << dumps[0];
    EXPECT_TRUE(Has(dumps[0], "The sign-in is taking too long.")) << dumps[0];
    EXPECT_FALSE(Has(dumps[0], "TXT_")) << dumps[0];
    const json save = Save("A", "UserSaveData");
    // rfind with position 0 matches only at the very start, which makes it a prefix test; the rest
    // of the id is not fixed.
    EXPECT_EQ(save["userId"].get<std::string>().rfind("User-", 0), 0u) << save["userId"];
    EXPECT_EQ(save["isAnonymous"], true);
    // The late answer must not have created a document for p2 either.
    EXPECT_FALSE(Document("p2"));

    // The platform now offers p2 in time, yet the stored anonymous choice wins.
    const ProgramResult next = Run("A", {"run", "--player", "p2"});
    ASSERT_EQ(next.code, 0) << next.err;
    EXPECT_TRUE(Has(next.out, "the platform's player p2 is not used")) << next.out;
    // Compared with the id saved earlier, so a newly made anonymous id would fail too.
    EXPECT_EQ(Save("A", "UserSaveData")["userId"], save["userId"]);
    EXPECT_FALSE(Document("p2"));
}

TEST_F(SignInRunTest, TheSignInTakesEachAnswerAndEachDocumentAsItComes) {
    struct Case {
        const char* name;
        // Runs before the one judged, on the same folder.
        std::vector<std::vector<std::string>> before;
        std::vector<std::string> args;
        // The document Users/p1 holds before the judged run; none: missing.
        std::function<std::optional<json>(const SignInRunTest&)> document;
        // Exit code of the judged run: 1 where the boot cannot get past the sign-in, 0 otherwise.
        int code;
        const char* trace;
        const char* storedId;  // the folder's identity after it; "User-" for an anonymous one
        // Whether Users/p1 exists afterwards; a document that fails to read has to stay in place.
        bool documentAfter;
    };
    const auto missing = [](const SignInRunTest&) -> std::optional<json> { return std::nullopt; };
    // Valid JSON, but Coin holds text where a number belongs, so the document is found and then
    // does not read.
    const auto failing = [](const SignInRunTest&) -> std::optional<json> { return json{{"Id", "p1"}, {"Coin", "lots"}}; };
    const auto good = [](const SignInRunTest&) -> std::optional<json> { return json{{"Id", "p1"}, {"Linked", true}, {"Coin", 777}}; };
    const std::vector<std::string> signIn = {"run", "--player", "p1"};
    const Case cases[] = {
        {"new, no platform sign-in", {}, {"run"}, missing, 0, "boot: step 1 SocialConnect done", "", false},
        {"new, ok, no document", {}, signIn, missing, 0, "sign-in: created Users/p1", "p1", true},
        {"new, ok, a document", {}, signIn, good, 0, "sign-in: restored from Users/p1", "p1", true},
        {"new, ok, a failing document", {}, signIn, failing, 1, "sign-in: failed: Users/p1 did not read", "", true},
        {"new, the sign-in fails", {}, {"run", "--sign-in", "fail"}, missing, 1, "sign-in: failed: the platform sign-in failed", "", false},
        {"new, no answer and no script", {}, {"run", "--sign-in", "script"}, missing, 1,
         "run: the boot waits for the player at \"SocialConnect\"", "", false},
        {"signed in, found", {signIn}, {"run"}, good, 0, "sign-in: loaded Users/p1", "p1", true},
        {"signed in, missing", {signIn}, {"run"}, missing, 0, "sign-in: created Users/p1", "p1", true},
        {"signed in, a failing document", {signIn}, {"run"}, failing, 1, "sign-in: failed: Users/p1 did not read", "p1", true},
        {"signed in, another player offered", {signIn}, {"run", "--player", "p9"}, good, 0, "the platform's player p9 is not used", "p1", true},
        {"anonymous, a player offered", {{"run", "--sign-in", "script", "--script", ""}}, signIn, missing, 0,
         "the platform's player p1 is not used", "User-", false},
    };
    // Stands in for the empty script argument in the anonymous case, as the path is known only
    // once the file is written.
    const std::string anonymous = Script("sign-in fail\ntap SocialConnect/Panel/Buttons/Anonymous\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The distance from the start of the table is the case's index, giving case-0, case-1 and
        // so on. This needs c to be a reference into the array.
        const std::string data = std::string("case-") + std::to_string(&c - cases);
        // Removing a file that is not there is no error, so the first case passes here as well.
        fs::remove(Cloud());
        // Taken by value because the table is const and the empty argument is replaced in the
        // copy.
        for (std::vector<std::string> before : c.before) {
            for (std::string& arg : before)
                if (arg.empty()) arg = anonymous;
            const ProgramResult prepared = Run(data, before);
            ASSERT_EQ(prepared.code, 0) << prepared.err << prepared.out;
        }
        // The preparing runs may have created Users/p1 themselves. Without this second removal the
        // "signed in, missing" case would find that document and load it instead of creating one.
        fs::remove(Cloud());
        if (std::optional<json> document = c.document(*this)) PutDocument("p1", *document);
        const ProgramResult run = Run(data, c.args);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_TRUE(Has(run.out, c.trace)) << run.out;
        // The fallback "?" keeps a save without the field apart from one with an empty id, which
        // several cases expect.
        const std::string stored = Save(data, "UserSaveData").value("userId", "?");
        if (std::string(c.storedId) == "User-")
            EXPECT_EQ(stored.rfind("User-", 0), 0u) << stored;
        else
            EXPECT_EQ(stored, c.storedId);
        EXPECT_EQ(Document("p1").has_value(), c.documentAfter);
    }
}

TEST_F(SignInRunTest, AHostileDocumentIsNotRestoredAndNothingChanges) {
    // A document as this device would write it, then one bad value at a time.
    ASSERT_EQ(Run("model", {"run", "--player", "p1"}).code, 0);
    // A valid document as the base means that the one spoiled value is the reason for the refusal.
    const json model = *Document("p1");
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        // Upgrades go past a rarity's last row, so 99 is a class a player may own; this is not.
        {"a class no upgrade reaches", [](json& d) { d["Cards"][0]["HeroClass"] = 1001; }, "HeroClass: 1001 is not a class from 1 to 1000"},
        {"one card twice", [](json& d) { d["Cards"].push_back(d["Cards"][0]); }, "is listed twice"},
        {"keys of no chest", [](json& d) { d["Keys"] = json::array({{{"Id", 999}, {"Amount", 3}}}); }, "Keys[0].Id: 999 is no chest"},
        {"a season the asset lacks", [](json& d) { d["BattlePass"]["SeasonId"] = 77; }, "BattlePass.SeasonId: 77"},
        {"another player's id", [](json& d) { d["Id"] = "p2"; }, "is not the document's name"},
        {"a negative balance", [](json& d) { d["Cash"] = -5; }, "Cash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = std::string("hostile-") + std::to_string(&c - cases);
        // Starts once without a player, so the folder already has a save, with no identity, when
        // the spoiled document arrives.
        ASSERT_EQ(Run(data, {"run"}).code, 0);
        const auto before = test::Contents(folder_ / data);
        // Spoils a copy; changes made to the model would pile up from case to case.
        json document = model;
        c.spoil(document);
        const fs::path file = folder_ / "hostile.json";
        test::Put(file, document.dump());
        const ProgramResult put = Gatehold({"cloud", "put", "Users/p1", file.string(), "--cloud", Cloud()});
        ASSERT_EQ(put.code, 0) << put.err;
        const ProgramResult run = Run(data, {"run", "--player", "p1"});
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(Has(run.out, "sign-in: failed: Users/p1 ")) << run.out;
        // The general failure line alone would pass for a wrong reason, so the text about the
        // spoiled field is required as well.
        EXPECT_TRUE(Has(run.out, c.reason)) << run.out;
        EXPECT_TRUE(Has(run.out, "run: the boot waits for the player at \"SocialConnect\"")) << "the buttons are shown";
        // The id stays empty: a refused document must not sign the folder in.
        EXPECT_EQ(Save(data, "UserSaveData")["userId"], "");
        // Comparing the dumps as text works because the JSON library keeps object keys sorted, so
        // equal content prints the same.
        EXPECT_EQ(Document("p1")->dump(), document.dump()) << "the document is left as it was";
    }
}

TEST_F(SignInRunTest, ABadPlayerOrSignInOptionIsRefusedBeforeAnythingIsWritten) {
    // Two bad values, and a pair of options given to a command other than run.
    const std::vector<std::string> bad[] = {
        {"run", "--player", "a/b"}, {"run", "--sign-in", "maybe"}, {"quests", "--player", "p1", "--sign-in", "fail"}};
    for (const auto& args : bad) {
        const ProgramResult run = Run("bad", args);
        // Refused options exit with 2, unlike the 1 of a sign-in that fails while running.
        EXPECT_EQ(run.code, 2) << args[2];
        // The cases share one folder name and none may create it, so a folder left by one would
        // fail the following ones too.
        EXPECT_FALSE(fs::exists(folder_ / "bad")) << args[2];
    }
}

}  // namespace
}  // namespace gatehold::app
