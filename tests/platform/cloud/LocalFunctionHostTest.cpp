#include "platform/cloud/LocalFunctionHost.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "tests/platform/cloud/CloudUnderTest.h"

namespace gatehold::platform {
namespace {

// A store that passes every call through and counts the listings: a search must never list.
class ListCounter final : public CloudDocumentStore {
public:
    explicit ListCounter(std::shared_ptr<CloudDocumentStore> inner) : inner_(std::move(inner)) {}
    CloudRead Get(const std::string& path) override { return inner_->Get(path); }
    CloudStatus Set(const std::string& path, const CloudValue& document) override { return inner_->Set(path, document); }
    CloudStatus Add(const std::string& collection, const CloudValue& document, std::string* newId) override {
        return inner_->Add(collection, document, newId);
    }
    CloudStatus Update(const std::string& path, const CloudFieldUpdates& updates) override { return inner_->Update(path, updates); }
    CloudStatus Delete(const std::string& path) override { return inner_->Delete(path); }
    std::vector<std::string> Collections(CloudStatus* status) override {
        ++lists;
        return inner_->Collections(status);
    }
    std::vector<CloudListEntry> List(const std::string& collection, CloudStatus* status) override {
        ++lists;
        return inner_->List(collection, status);
    }
    CloudPick Pick(const std::vector<std::string>& collections, std::optional<int64_t> version, int64_t key) override {
        return inner_->Pick(collections, version, key);
    }
    CloudNearest NearestNumbered(const std::string& parent, const std::string& child, std::optional<int64_t> version,
                                 int64_t number) override {
        return inner_->NearestNumbered(parent, child, version, number);
    }
    int lists = 0;

private:
    std::shared_ptr<CloudDocumentStore> inner_;
};

class LocalFunctionHostTest : public ::testing::TestWithParam<test::StoreKind> {
protected:
    LocalFunctionHostTest() : cloud(GetParam()) {}
    void SetUp() override {
        store = cloud.Open(3);
        ASSERT_TRUE(store);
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

    test::CloudUnderTest cloud;
    std::shared_ptr<CloudDocumentStore> store;
};

TEST_P(LocalFunctionHostTest, TheSearchTakesTheCallersBucketThenTheNearestOnesWithItsVersion) {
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

TEST_P(LocalFunctionHostTest, SearchesAreIndexedLookUpsThatNeverListACollection) {
    auto counter = std::make_shared<ListCounter>(store);
    for (int i = 0; i < 30; ++i) Add(std::to_string(i % 5), "p" + std::to_string(i), 1);
    ASSERT_TRUE(store->Add("Actions-Coop", CloudValue{{"PlayerName", "partner"}, {"Version", 1}}).Ok());
    LocalFunctionHost host(counter, 2);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Picked(host.Answer("findOpponentV2", Search(250, 1))));
    // Every record of the bucket turns up: the pick is spread over them.
    EXPECT_EQ(seen, (std::set<std::string>{"p2", "p7", "p12", "p17", "p22", "p27"}));
    EXPECT_EQ(Picked(host.Answer("findOpponentCoopV2", CloudValue{{"playTime", 3}})), "partner");
    EXPECT_EQ(Picked(host.Answer("findOpponentCoopDev", CloudValue{{"playTime", 3}})), "null");
    EXPECT_EQ(counter->lists, 0);
}

TEST_P(LocalFunctionHostTest, TheSameSeedPicksTheSameRecordsOnEitherStore) {
    // Ids follow the seed and the keys follow the ids: both stores hold the same records, and
    // the host's draws pick the same of them.
    std::vector<std::string> ids;
    for (int i = 0; i < 8; ++i) ids.push_back(Add("1", "p" + std::to_string(i), 1));
    LocalFunctionHost host(store, 9);
    std::string picks;
    for (int i = 0; i < 6; ++i) picks += Picked(host.Answer("findOpponentV2", Search(150, 1))) + " ";
    EXPECT_EQ(ids.front(), "1kXJzgDMkbmDv194DNJU");
    EXPECT_EQ(picks, "p1 p0 p2 p0 p1 p0 ");
}

TEST_P(LocalFunctionHostTest, ThePickFollowsTheSeedAndTheAnswerNamesTheRecord) {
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

TEST_P(LocalFunctionHostTest, BadRequestsAndUnknownFunctionsAreErrors) {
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

TEST_P(LocalFunctionHostTest, UpdateTrophyMovesByTheExpectedResult) {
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

TEST_P(LocalFunctionHostTest, AnswersArriveAfterTheLatencyOnTheMainThreadOrNotAtAll) {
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

INSTANTIATE_TEST_SUITE_P(Stores, LocalFunctionHostTest, ::testing::Values(test::StoreKind::Sqlite, test::StoreKind::Postgres),
                         test::StoreKindName());

}  // namespace
}  // namespace gatehold::platform
