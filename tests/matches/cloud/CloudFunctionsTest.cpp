/*
 * Drives the cloud operations through a host whose answers the test controls, and checks both what
 * is sent and what the returned task then holds. An operation hands its name, request and
 * completion callback to the host; the test plays an answer or a failure into that callback and
 * reads the task. The answer helpers act on the newest recorded call, so an operation has to be
 * started before them. The last test uses the local host instead, where answers arrive as frames
 * are stepped.
 */
#include "matches/cloud/CloudFunctions.h"

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "matches/records/MatchRecordCheck.h"
#include "platform/Application.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/LocalFunctionHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

using platform::CloudCallResult;
using platform::CloudValue;

// Keeps every call; the test answers them when it likes, or never.
class RecordingHost : public platform::CloudFunctionHost {
public:
    // Holds the callback beside the request, so that the completion can be run long after Call has
    // returned.
    struct Received {
        std::string name;
        CloudValue request;
        std::function<void(const CloudCallResult&)> done;
    };
    void Call(const std::string& name, const CloudValue& request, std::function<void(const CloudCallResult&)> done) override {
        calls.push_back({name, request, std::move(done)});
    }
    // Completes the newest call as a success, which is what a default status stands for here. The
    // list must not be empty. The entry stays in it, so answering again runs the same callback a
    // second time.
    void Answer(CloudValue data) { calls.back().done({platform::CloudStatus{}, std::move(data)}); }
    void Fail() { calls.back().done({platform::CloudStatus::Fail("UNAVAILABLE: offline"), CloudValue()}); }
    std::vector<Received> calls;
};

class CloudFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A new host for each test, so its list of calls starts empty and the indexes below count
        // from zero.
        host = std::make_shared<RecordingHost>();
        platform::Cloud::Use(nullptr, host);
    }
    std::shared_ptr<RecordingHost> host;
};

TEST_F(CloudFunctionsTest, EachOperationCallsItsFunctionWithItsKeysInOrder) {
    // Two of the function names depend on the kind of build, so the expected table has to follow
    // it.
    const bool dev = platform::Application::IsDebugBuild();
    CloudFunctions::FindOpponent(1234, -2, 20, 1);
    CloudFunctions::FindOpponentCoop(7);
    CloudFunctions::FindOpponentCheatTest(50, 3);
    CloudFunctions::FindOpponentCoopCheatTest(60, 1);
    CloudFunctions::UpdateTrophy(100, 200, 1.0f);
    ASSERT_EQ(host->calls.size(), 5u);
    const std::pair<std::string, std::string> expected[] = {
        {dev ? "findOpponentDev" : "findOpponentV2", R"({"kFactor":20,"version":1,"trophy":1234,"win":-2})"},
        {dev ? "findOpponentCoopDev" : "findOpponentCoopV2", R"({"playTime":7})"},
        {"findOpponentCheatTest", R"({"trophy":50,"win":3})"},
        {"findOpponentCoopCheatTest", R"({"trophy":60,"vip":1})"},
        {"updateTrophy", R"({"me":100,"opponent":200,"result":1.0})"},
    };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(host->calls[i].name, expected[i].first);
        // Comparing the dumped text makes key order and number kind count: the result 1.0f has to
        // be sent as 1.0, not as 1.
        EXPECT_EQ(host->calls[i].request.dump(), expected[i].second);
    }
}

TEST_F(CloudFunctionsTest, AnAnswerThatIsNoRecordsJsonTextIsNone) {
    // The first value has a record's member but is a map rather than text. The next ones are text
    // that is empty, cut short, or parses to something other than an object; the last two are no
    // text at all. Each ends as a finished task without a fault and without a record.
    for (const CloudValue& data : {CloudValue{{"PlayerName", "A"}}, CloudValue(""), CloudValue("null"), CloudValue("[1]"),
                                   CloudValue("{\"PlayerName\":"), CloudValue("42"), CloudValue(5), CloudValue()}) {
        auto task = CloudFunctions::FindOpponent(0, 0, 20, 1);
        host->Answer(data);
        ASSERT_TRUE(task.Done()) << data.dump();
        EXPECT_FALSE(task.IsFaulted());
        EXPECT_FALSE(task.Result()) << data.dump();
    }
}

TEST_F(CloudFunctionsTest, FailedLateAndNeverAnsweredCallsGiveNoRecordAndHoldNothing) {
    auto failed = CloudFunctions::FindOpponent(0, 0, 20, 1);
    host->Fail();
    ASSERT_TRUE(failed.Done());
    EXPECT_FALSE(failed.Result());

    auto never = CloudFunctions::FindOpponentCoop(1);
    EXPECT_FALSE(never.Done()) << "pending, and nobody waits for it";

    // An answer for a result nobody keeps any more changes nothing; a second answer is ignored.
    bool seen = false;
    {
        auto late = CloudFunctions::FindOpponent(0, 0, 20, 1);
        // The task goes out of scope right after this, while the host still holds the callback.
        // The flag lives outside the block, so the continuation can still write to it when the
        // answer comes.
        late.Then([&seen](const CloudTask<GameMatchData>&) { seen = true; });
    }
    host->Fail();
    host->Answer(CloudValue("null"));
    EXPECT_TRUE(seen);

    // Without any cloud each call completes at once with none.
    platform::Cloud::Close();
    auto offline = CloudFunctions::FindOpponent(0, 0, 20, 1);
    ASSERT_TRUE(offline.Done());
    EXPECT_FALSE(offline.Result());
    // Where a record call gives none, this one gives back the player's own count: 77 goes in and
    // 77 comes out, so the caller has a number to keep without a cloud.
    auto trophies = CloudFunctions::UpdateTrophy(77, 10, 0.0f);
    ASSERT_TRUE(trophies.Result());
    EXPECT_EQ(*trophies.Result(), 77);
}

TEST_F(CloudFunctionsTest, TheTrophyAnswerIsRoundedHalfToEvenAndNeverBelowZero) {
    struct Case {
        CloudValue data;
        int32_t trophies;
    };
    // Halves go to the even neighbour, so 12.5 gives 12 and 13.5 gives 14, and -3 is raised to 0.
    // Numbers are taken as text or as plain values. Text that is not wholly a finite decimal
    // number, such as a hex form, a leading space or 1e999, leaves the 55 that was passed in.
    const Case cases[] = {{CloudValue("12.5"), 12}, {CloudValue("13.5"), 14}, {CloudValue("-3"), 0}, {CloudValue(99.6), 100},
                          {CloudValue(7), 7},       {CloudValue("abc"), 55},  {CloudValue("0x10"), 55}, {CloudValue(" 5"), 55},
                          {CloudValue("1e999"), 55}};
    for (const Case& c : cases) {
        auto task = CloudFunctions::UpdateTrophy(55, 60, 1.0f);
        host->Answer(c.data);
        ASSERT_TRUE(task.Result());
        EXPECT_EQ(*task.Result(), c.trophies) << c.data.dump();
    }
    auto failed = CloudFunctions::UpdateTrophy(55, 60, 1.0f);
    host->Fail();
    EXPECT_EQ(*failed.Result(), 55);
}

TEST_F(CloudFunctionsTest, ARecordThatPassesTheCheckIsTheAnswerAndAHostileOneIsNone) {
    RegisterGameTypes();
    ASSERT_TRUE(platform::SceneManager::LoadScene("Main"));
    // Sets the recording host again after the scene load, so that the calls below reach it
    // whatever the load has set up.
    platform::Cloud::Use(nullptr, host);
    // Trophy is text where a number belongs and Unknown is no member of the record; neither may
    // cost the whole record. Both actions use hero 101, which is in the deck.
    CloudValue record = CloudValue::parse(R"({"id":"r1","PlayerName":"Ann","Trophy":"lots","Version":1,"Unknown":5,
        "Deck":[{"Id":101,"Class":1},{"Id":102,"Class":1}],
        "Actions":[{"Time":1.0,"Type":0,"Hero":101,"Slot":3},{"Time":2.0,"Type":4,"Hero":101,"Slot":1795}]})");
    auto task = CloudFunctions::FindOpponent(0, 0, 20, 1);
    host->Answer(record.dump());
    ASSERT_TRUE(task.Result());
    EXPECT_EQ(task.Result()->id, "r1");
    EXPECT_EQ(task.Result()->Trophy, 0) << "a member that does not read keeps its default";
    EXPECT_EQ(task.Result()->PlayerName, "Ann");
    ASSERT_EQ(task.Result()->Actions.size(), 2u);
    EXPECT_EQ(task.Result()->Actions[1].Type, GameMatchData::ActionType::MERGE_HERO);

    // The one change to the accepted record: 999 is not in the deck of 101 and 102, so the whole
    // record is refused rather than the single action dropped.
    record["Actions"][1]["Hero"] = 999;
    auto hostile = CloudFunctions::FindOpponent(0, 0, 20, 1);
    host->Answer(record.dump());
    ASSERT_TRUE(hostile.Done());
    EXPECT_FALSE(hostile.Result());
    auto huge = CloudFunctions::FindOpponent(0, 0, 20, 1);
    host->Answer(std::string(MatchRecordRules::kMaxTextBytes + 1, ' '));
    EXPECT_FALSE(huge.Result());
}

TEST(CloudFunctionsLocalTest, TheLocalHostAnswersAfterItsLatencyAndCanBeSetToFailOrStaySilent) {
    test::TempFolder folder;
    std::string error;
    ASSERT_TRUE(platform::Cloud::OpenLocal(folder / "cloud.db", 1, error)) << error;
    platform::LocalFunctionHost& host = *platform::Cloud::LocalHost();
    for (auto mode : {platform::LocalFunctionHost::Mode::Answer, platform::LocalFunctionHost::Mode::Fail,
                      platform::LocalFunctionHost::Mode::NeverAnswer}) {
        host.mode = mode;
        auto task = CloudFunctions::FindOpponent(0, 0, 20, 1);
        // The local host does not answer inside the call, so the task is still pending until
        // frames are stepped.
        EXPECT_FALSE(task.Done());
        platform::Engine::StepFrames(120);
        EXPECT_EQ(task.Done(), mode != platform::LocalFunctionHost::Mode::NeverAnswer);
        // Holds in all three modes for different reasons: nothing stored to answer with, a failed
        // call, and a task that is still pending.
        EXPECT_FALSE(task.Result()) << "an empty cloud has no record";
    }
}

}  // namespace
}  // namespace gatehold
