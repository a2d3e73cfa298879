/*
 * Covers the ads from the outside and from the inside. The first three tests hand command-line
 * arguments to test::Gatehold and judge the exit code, the trace and the error text. The last two
 * call UiScript, AdNetwork and UiDump directly, and since those keep their state behind static
 * calls, each of them begins with Engine::Reset. Option files go into the fixture's temporary
 * folder, which is new for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/UiDump.h"
#include "app/UiScript.h"
#include "platform/engine/Engine.h"
#include "platform/services/AdNetwork.h"
#include "tests/app/ProgramRunner.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

class AdsRunTest : public ::testing::Test {
protected:
    // Writes in binary so that the text reaches the disk byte for byte. The stream is a temporary,
    // closed at the end of its statement, so the file is complete before its path is returned.
    std::string File(const std::string& name, const std::string& text) {
        const fs::path path = files_.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Moves on by one character after each match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    static int Count(const std::string& out, const std::string& text) {
        int n = 0;
        for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
        return n;
    }
    test::TempFolder files_;
};

// A run's trace tells the ads' start: the network, its first load, the native start with the
// plug-in's one "InitNativeAds"; with the shipped values no native load is asked for.
TEST_F(AdsRunTest, ARunTracesTheAdsStartAndTheNativeStartOnce) {
    const std::string native = File("remote.json", R"({"values": {"game_config": {"ENABLE_NATIVE": true}}})");
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "ENABLE_NATIVE" : "shipped values");
        // A new data folder for each round, so the second run does not start from what the first
        // one saved.
        test::TempFolder data;
        std::vector<std::string> args = {"run", "--data", data.Path().string(), "--now", "2026-12-20T10:00:00Z", "--frames", "180"};
        if (enabled) args.insert(args.end(), {"--remote-config", native});
        const test::ProgramResult r = test::Gatehold(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("] ads: interstitial-and-rewarded network started: interstitial DefaultInterstitial, rewarded "
                             "DefaultRewardedVideo, banner DefaultBanner\n"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("] ads: interstitial loaded\n"), std::string::npos);
        EXPECT_NE(r.out.find("] ads: native network started: unit gatehold-native-unit\n"), std::string::npos);
        // Counted rather than searched for, because a plain find would also accept a second native
        // start.
        EXPECT_EQ(Count(r.out, "] ads: plug-in InitNativeAds(gatehold-native-app-id, gatehold-native-unit)\n"), 1) << r.out;
        if (!enabled) {
            EXPECT_EQ(Count(r.out, "plug-in LoadNativeAds"), 0);
        }
    }
}

// A bad --ads file is a bad option for every command that takes one: exit 2, one clear line,
// nothing written.
TEST_F(AdsRunTest, ABadAdsFileIsRefusedBeforeAnythingIsWritten) {
    // The JSON is well formed and its first outcome is valid, so the refusal has to come from
    // checking each entry against the interstitial's own outcomes.
    const std::string bad = File("ads.json", R"({"interstitial": ["filled", "rewarded"]})");
    // Only named here, not created: if a command made it before reading --ads, the exists check
    // below would fail.
    const fs::path folder = files_.Path() / "fresh";
    // The first element spells out its type because the loop deduces the list's element type from
    // it; the bare braces after it could not supply one.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"run"}, {"play", "pvp"}, {"ads"}, {"ads", "request", "rewarded"}}) {
        std::vector<std::string> args = command;
        args.insert(args.end(), {"--data", folder.string(), "--ads", bad});
        const test::ProgramResult r = test::Gatehold(args);
        EXPECT_EQ(r.code, 2) << command.front() << ": " << r.err;
        EXPECT_NE(r.err.find("gatehold: --ads: " + bad + ": interstitial: \"rewarded\" is no outcome (expected filled|no-fill|show-fail)"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(folder));
    }
}

// `play` takes the remote values too.
TEST_F(AdsRunTest, PlayTakesTheRemoteConfiguration) {
    const fs::path folder = files_.Path() / "fresh";
    // none.json is never written. The "cannot read" message shows that `play` knows the option and
    // tried the file, where exit code 2 alone could also mean an unknown option.
    const test::ProgramResult r =
        test::Gatehold({"play", "pvp", "--data", folder.string(), "--remote-config", (files_.Path() / "none.json").string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--remote-config: cannot read"), std::string::npos) << r.err;
}

// The script command sets an outcome; a wrong kind or outcome is refused when the script is read.
TEST_F(AdsRunTest, TheAdsScriptCommandIsCheckedAndSetsTheNextOutcome) {
    platform::Engine::Reset();
    std::vector<app::UiScriptLine> lines;
    std::string error;
    EXPECT_FALSE(app::UiScript::Parse("ads banner filled\n", "s", lines, error));
    EXPECT_NE(error.find("s:1: ads: expected rewarded, interstitial or native, got banner"), std::string::npos) << error;
    EXPECT_FALSE(app::UiScript::Parse("ads rewarded filled\n", "s", lines, error));
    EXPECT_NE(error.find("a rewarded outcome is one of rewarded|closed|no-fill|show-fail, got filled"), std::string::npos) << error;
    // Two different outcomes for two kinds of ad, so a command that set the wrong kind's outcome
    // would show below.
    ASSERT_TRUE(app::UiScript::Parse("ads rewarded closed\nads interstitial no-fill\n", "s", lines, error)) << error;
    app::UiScriptContext context;
    ASSERT_TRUE(app::UiScript::Run(lines, "s", context, error)) << error;
    EXPECT_TRUE(platform::AdNetwork::Scripted());
    EXPECT_EQ(platform::AdNetwork::NextRewardedOutcome(), platform::RewardedOutcome::Closed);
    EXPECT_EQ(platform::AdNetwork::NextInterstitialOutcome(), platform::InterstitialOutcome::NoFill);
}

// While a full-screen ad is up, a dump says so first.
TEST_F(AdsRunTest, ADumpBeginsWithTheAdOnScreen) {
    platform::Engine::Reset();
    platform::AdNetwork::Init("key", {platform::AdNetwork::kRewardedUnit}, {});
    platform::AdNetwork::SetOnScreenSeconds(2);
    // Stops the test here if no ad is ready, since the dump checks below need one on screen.
    ASSERT_TRUE(platform::AdNetwork::IsRewardedVideoAvailable());
    platform::AdNetwork::ShowRewardedVideo("DefaultRewardedVideo");
    const std::string dump = app::UiDump::Dump();
    // rfind from position 0 can match only at the very start, so this checks that the line comes
    // first, not merely that it is there.
    EXPECT_EQ(dump.rfind("ad on screen: rewarded (placement DefaultRewardedVideo)\n", 0), 0u) << dump;
    // 130 steps of 1/60 second make about 2.17 seconds, a little over the 2 seconds the ad stays
    // up; the ten spare frames keep rounding at exactly 120 from deciding the result.
    for (int i = 0; i < 130; ++i) {
        platform::Engine::Step(1.0 / 60);
        platform::AdNetwork::Update();
    }
    EXPECT_EQ(app::UiDump::Dump().find("ad on screen"), std::string::npos);
}

}  // namespace
}  // namespace gatehold
