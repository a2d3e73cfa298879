// The cloud's two hot calls, on each store: the PVP opponent search (searches/s) and the filing
// of a won match's record (stores/s), with 1,000, 100,000 and 1,000,000 records stored, for 1 and
// 8 clients at once (threads, each with a connection of its own, as processes have).
//
// The PostgreSQL half needs a server: its URI in GATEHOLD_TEST_PG (as the tests take it), e.g.
//   export GATEHOLD_TEST_PG="$(scripts/pg-cluster.sh start /tmp/gatehold-bench-pg)"
// Each size is filled once per run, in bulk (one transaction, or one COPY, per 20,000 records),
// into a file of its own or a database of its own, and dropped at the end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Random.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/LocalFunctionHost.h"
#include "platform/cloud/PgConnection.h"

namespace {

using namespace gatehold::platform;

constexpr int kBuckets = 50;  // trophies 0 to 4,999
constexpr size_t kChunk = 20000;

// A record of a short played match: a deck, a line-up and a dozen actions (about 900 bytes).
CloudValue Record(int64_t n) {
    CloudValue record = CloudValue::object();
    record["PlayerName"] = "player" + std::to_string(n);
    record["Trophy"] = (n * 37) % (kBuckets * 100);
    record["DeckPower"] = 3.5;
    record["MapSkin"] = 0;
    record["Version"] = 1;
    CloudValue deck = CloudValue::array();
    for (int i = 0; i < 5; ++i) deck.push_back(CloudValue{{"Id", 101 + i}, {"Class", 1}});
    record["Deck"] = deck;
    record["LineUp"] = deck;
    CloudValue actions = CloudValue::array();
    for (int i = 0; i < 12; ++i) actions.push_back(CloudValue{{"Time", 1.0 + i}, {"Type", i % 6}, {"Hero", 101 + i % 5}, {"Slot", i % 15}});
    record["Actions"] = actions;
    return record;
}

std::string Bucket(const CloudValue& record) { return "Actions/" + std::to_string(record["Trophy"].get<int64_t>() / 100) + "/list"; }

struct BenchCloud {
    std::string spec;
    std::string error;
};

// The clouds of this run, filled once each, by store kind and size.
class Clouds {
public:
    ~Clouds() {
        for (const std::string& file : files_)
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
        if (admin_)
            for (const std::string& name : databases_) admin_->Exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    }
    const BenchCloud& Get(bool server, int64_t size) {
        std::lock_guard guard(lock_);
        auto found = clouds_.find({server, size});
        if (found != clouds_.end()) return found->second;
        BenchCloud& cloud = clouds_[{server, size}];
        if (server) {
            const char* uri = std::getenv("GATEHOLD_TEST_PG");
            if (!uri || !*uri) {
                cloud.error = "no server: export GATEHOLD_TEST_PG (see scripts/pg-cluster.sh)";
                return cloud;
            }
            if (!admin_) admin_ = PgConnection::Connect(uri, 600000, cloud.error);
            if (!admin_) return cloud;
            const std::string name = "gatehold_bench_" + std::to_string(::getpid()) + "_" + std::to_string(size);
            admin_->Exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
            const auto made = admin_->Exec("CREATE DATABASE " + name);
            if (!made.ok) {
                cloud.error = made.error;
                return cloud;
            }
            databases_.push_back(name);
            std::string base = uri;
            cloud.spec = base.substr(0, base.rfind('/') + 1) + name;
        } else {
            cloud.spec = (std::filesystem::temp_directory_path() /
                          ("gatehold-bench-" + std::to_string(::getpid()) + "-" + std::to_string(size) + ".db"))
                             .string();
            files_.push_back(cloud.spec);
        }
        std::string error;
        auto store = gatehold::platform::Cloud::OpenStore(cloud.spec, 1, error);
        if (!store) {
            cloud.error = error;
            return cloud;
        }
        // One bulk add per bucket and chunk.
        std::map<std::string, std::vector<CloudValue>> byBucket;
        auto flush = [&](std::vector<CloudValue>& chunk, const std::string& bucket) {
            if (chunk.empty()) return true;
            const CloudStatus added = store->AddAll(bucket, chunk);
            if (!added.Ok()) cloud.error = added.error;
            chunk.clear();
            return added.Ok();
        };
        for (int64_t n = 0; n < size; ++n) {
            CloudValue record = Record(n);
            std::vector<CloudValue>& chunk = byBucket[Bucket(record)];
            chunk.push_back(std::move(record));
            if (chunk.size() * kBuckets >= kChunk && !flush(chunk, Bucket(chunk.front()))) return cloud;
        }
        for (auto& [bucket, chunk] : byBucket)
            if (!flush(chunk, bucket)) return cloud;
        return cloud;
    }

private:
    std::mutex lock_;
    std::map<std::pair<bool, int64_t>, BenchCloud> clouds_;
    std::vector<std::string> files_;
    std::vector<std::string> databases_;
    std::unique_ptr<PgConnection> admin_;
};

Clouds& AllClouds() {
    static Clouds clouds;
    return clouds;
}

// This thread's client of the benchmark's cloud; none (the run marked failed) when there is none.
std::shared_ptr<CloudDocumentStore> Client(benchmark::State& state) {
    const BenchCloud& cloud = AllClouds().Get(state.range(0) == 1, state.range(1));
    if (!cloud.error.empty()) {
        state.SkipWithError(cloud.error.c_str());
        return nullptr;
    }
    std::string error;
    auto store = gatehold::platform::Cloud::OpenStore(cloud.spec, 1000 + static_cast<uint64_t>(state.thread_index()), error);
    if (!store) state.SkipWithError(error.c_str());
    return store;
}

void BM_Search(benchmark::State& state) {
    auto store = Client(state);
    if (!store) return;
    LocalFunctionHost host(store, 7 + static_cast<uint64_t>(state.thread_index()));
    Random trophies(11 + static_cast<uint64_t>(state.thread_index()));
    int64_t found = 0;
    for (auto _ : state) {
        CloudValue request = CloudValue::object();
        request["kFactor"] = 20;
        request["version"] = 1;
        request["trophy"] = trophies.Range(0, kBuckets * 100);
        request["win"] = 0;
        const CloudCallResult answer = host.Answer("findOpponentV2", request);
        if (!answer.status.Ok()) {
            state.SkipWithError(answer.status.error.c_str());
            break;
        }
        found += answer.data != CloudValue("null");
        benchmark::DoNotOptimize(answer);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_Store(benchmark::State& state) {
    auto store = Client(state);
    if (!store) return;
    int64_t n = 10'000'000 + state.thread_index() * 1'000'000;
    for (auto _ : state) {
        const CloudValue record = Record(n++);
        const CloudStatus added = store->Add(Bucket(record), record);
        if (!added.Ok()) {
            state.SkipWithError(added.error.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// {server, records}: 0 the SQLite file, 1 the PostgreSQL server.
void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"pg", "records"});
    for (int64_t server : {0, 1})
        for (int64_t size : {1'000, 100'000, 1'000'000}) b->Args({server, size});
}

BENCHMARK(BM_Search)->Apply(Sizes)->Threads(1)->Threads(8)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_Store)->Apply(Sizes)->Threads(1)->Threads(8)->UseRealTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
