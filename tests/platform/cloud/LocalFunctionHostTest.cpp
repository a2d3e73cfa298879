#include "platform/cloud/LocalFunctionHost.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <optional>

#include "platform/cloud/SqliteDocumentStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::platform {
namespace {

class LocalFunctionHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        store = SqliteDocumentStore::Open(folder / "cloud.db", 3, error);
        ASSERT_TRUE(store) << error;
    }
    std::string Add(const std::string& bucket, const std::string& name, int version) {
        std::string id;
        EXPECT_TRUE(store->Add("Actions/" + bucket + "/list", CloudValue{{"PlayerName", name}, {"Version", version}}, &id).Ok());
        return id;
    }
    static CloudValue Search(int trophy, int version) {
        CloudValue request = CloudValue::object();
        request["kFactor"] = 20;
        request["version"] = version;
        request["trophy"] = trophy;
        request["win"] = 0;
        return request;
    }
    // The picked record's player name, or "null".
    static std::string Picked(const CloudCallResult& answer) {
        EXPECT_TRUE(answer.status.Ok()) << answer.status.error;
        EXPECT_TRUE(answer.data.is_string());
        const std::string text = answer.data.get<std::string>();
        if (text == "null") return text;
        return CloudValue::parse(text)["PlayerName"].get<std::string>();
    }

    test::TempFolder folder;
    std::shared_ptr<SqliteDocumentStore> store;
};

TEST_F(LocalFunctionHostTest, TheSearchTakesTheCallersBucketThenTheNearestOnesWithItsVersion) {
    Add("5", "in-bucket-old-version", 0);
    Add("3", "two-below", 1);
    Add("7", "two-above", 1);
    Add("9", "nine", 1);
    Add("12", "far", 2);
    LocalFunctionHost host(store, 11);
    struct Case {
        int trophy;
        int version;
        std::set<std::string> allowed;
    };
    const Case cases[] = {
        // Bucket 5 holds only an old version, 4 and 6 are empty: 3 and 7 are as near.
        {550, 1, {"two-below", "two-above"}},
        {650, 1, {"two-above"}},
        {999, 1, {"nine"}},
        {599, 0, {"in-bucket-old-version"}},
        {-40, 1, {"two-below"}},
        {100000, 2, {"far"}},
        {500, 3, {"null"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        for (int i = 0; i < 40; ++i) seen.insert(Picked(host.Answer("findOpponentV2", Search(c.trophy, c.version))));
        EXPECT_EQ(seen, c.allowed) << "trophy " << c.trophy << " version " << c.version;
    }
    // The development build's search reads its own collection.
    EXPECT_EQ(Picked(host.Answer("findOpponentDev", Search(550, 1))), "null");
}

TEST_F(LocalFunctionHostTest, ThePickFollowsTheSeedAndTheAnswerNamesTheRecord) {
    std::map<std::string, std::string> names;
    for (int i = 0; i < 6; ++i) names[Add("2", "p" + std::to_string(i), 1)] = "p" + std::to_string(i);
    auto picks = [&](uint64_t seed) {
        LocalFunctionHost host(store, seed);
        std::vector<std::string> out;
        for (int i = 0; i < 8; ++i) {
            const CloudValue record = CloudValue::parse(host.Answer("findOpponentV2", Search(250, 1)).data.get<std::string>());
            EXPECT_EQ(names[record["id"].get<std::string>()], record["PlayerName"].get<std::string>());
            out.push_back(record["id"].get<std::string>());
        }
        return out;
    };
    EXPECT_EQ(picks(5), picks(5));
    EXPECT_NE(picks(5), picks(6));
}

TEST_F(LocalFunctionHostTest, BadRequestsAndUnknownFunctionsAreErrors) {
    LocalFunctionHost host(store, 1);
    EXPECT_FALSE(host.Answer("findOpponentV3", Search(1, 1)).status.Ok());
    CloudValue missing = Search(1, 1);
    missing.erase("win");
    EXPECT_FALSE(host.Answer("findOpponentV2", missing).status.Ok());
    CloudValue text = Search(1, 1);
    text["trophy"] = "100";
    EXPECT_FALSE(host.Answer("findOpponentV2", text).status.Ok());
    CloudValue huge = Search(1, 1);
    huge["trophy"] = 4294967296LL;
    EXPECT_FALSE(host.Answer("findOpponentV2", huge).status.Ok());
    EXPECT_FALSE(host.Answer("findOpponentV2", CloudValue::array()).status.Ok());
    EXPECT_FALSE(host.Answer("updateTrophy", CloudValue{{"me", 1}, {"opponent", 1}, {"result", 2.0}}).status.Ok());
}

TEST_F(LocalFunctionHostTest, UpdateTrophyMovesByTheExpectedResult) {
    LocalFunctionHost host(store, 1);
    auto trophies = [&](int me, int opponent, double result) {
        const CloudCallResult answer = host.Answer("updateTrophy", CloudValue{{"me", me}, {"opponent", opponent}, {"result", result}});
        EXPECT_TRUE(answer.status.Ok());
        return answer.data.get<double>();
    };
    EXPECT_DOUBLE_EQ(trophies(1000, 1000, 1.0), 1016.0);
    EXPECT_DOUBLE_EQ(trophies(1000, 1000, 0.0), 984.0);
    // Beating a far stronger player is worth nearly the whole step, losing to one almost nothing.
    EXPECT_NEAR(trophies(1000, 1800, 1.0), 1031.7, 0.1);
    EXPECT_NEAR(trophies(1000, 1800, 0.0), 999.7, 0.1);
}

TEST_F(LocalFunctionHostTest, AnswersArriveAfterTheLatencyOnTheMainThreadOrNotAtAll) {
    Engine::Reset();
    Add("0", "only", 1);
    LocalFunctionHost host(store, 1);
    auto call = [&](std::optional<CloudCallResult>& got) {
        host.Call("findOpponentV2", Search(10, 1), [&got](const CloudCallResult& r) { got = r; });
    };
    std::optional<CloudCallResult> answer;
    const double start = Time::TimeD();
    call(answer);
    EXPECT_FALSE(answer) << "never within the call";
    while (!answer && Time::TimeD() - start < 5) Engine::Step(1.0 / 60);
    ASSERT_TRUE(answer);
    EXPECT_GE(Time::TimeD() - start + 1e-9, LocalFunctionHost::kDefaultLatencySeconds);
    EXPECT_LT(Time::TimeD() - start, LocalFunctionHost::kDefaultLatencySeconds + 0.05);
    EXPECT_EQ(Picked(*answer), "only");

    host.mode = LocalFunctionHost::Mode::Fail;
    std::optional<CloudCallResult> failed;
    call(failed);
    Engine::StepFrames(30);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->status.Ok());

    host.mode = LocalFunctionHost::Mode::NeverAnswer;
    std::optional<CloudCallResult> never;
    call(never);
    Engine::StepFrames(600);
    EXPECT_FALSE(never);
    EXPECT_EQ(host.Calls(), 3);
}

}  // namespace
}  // namespace gatehold::platform
