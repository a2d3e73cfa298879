// Save and load of a block of typical size beside PBKDF2 alone: the key derivation dominates a
// save, and the ratio of the three shows by how much. And seven blocks saved one by one against
// the same seven saved together, as a new player's first loads send them out: the difference is
// the waits for the disk that writing them together saves.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/data/LocalData.h"
#include "framework/data/SaveFileCodec.h"
#include "framework/data/SaveStore.h"
#include "framework/data/SecuritySettings.h"
#include "platform/Crypto.h"
#include "platform/SaveJson.h"

namespace {

using namespace gatehold;

struct StatRow {
    int32_t type = 0;
    int32_t value = 0;
    template <class V>
    void Visit(V& v) {
        // The strings are the keys passed to the visitor and differ from the member names, so
        // renaming a member leaves them as they are.
        v("m_Type", type);
        v("m_IntValue", value);
    }
};

// About the size of a player's stats block after some weeks of play.
class TypicalBlock : public UserDataBlock<TypicalBlock> {
    GATEHOLD_BLOCK(TypicalBlock)
public:
    std::map<int32_t, StatRow> stats;
    std::vector<int32_t> heroIds;
    std::string name = "Player Name";
    template <class V>
    void Visit(V& v) {
        v("stats", stats);
        v("heroIds", heroIds);
        v("name", name);
    }
};

// Builds the same block at every call: stats 1000 to 1039 with types alternating 0 and 1 and
// values from 0 to 39 × 37 = 1443, and hero ids 5000 to 5059. The save and load cases therefore
// work on equal content.
TypicalBlock MakeBlock() {
    TypicalBlock block;
    for (int i = 0; i < 40; ++i) block.stats[1000 + i] = StatRow{i % 2, i * 37};
    for (int i = 0; i < 60; ++i) block.heroIds.push_back(5000 + i);
    return block;
}

std::string Folder() {
    // The static runs the lambda at the first call only, so the directory is made once and later
    // calls inside timed loops just copy the path. The process id keeps two runs at the same time
    // apart.
    static const std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("gatehold-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

void BM_SaveBlock(benchmark::State& state) {
    TypicalBlock block = MakeBlock();
    // This text serves only the size counter; the loop serialises the block again each time, so
    // that cost is part of the measured save.
    const std::string json = platform::SaveJson::Write(block.ToSaveValue());
    for (auto _ : state) {
        const std::string text = platform::SaveJson::Write(block.ToSaveValue());
        benchmark::DoNotOptimize(SaveStore::Write(Folder(), "TypicalBlock", text));
    }
    state.counters["json_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_SaveBlock)->Unit(benchmark::kMillisecond);

void BM_LoadBlock(benchmark::State& state) {
    TypicalBlock source = MakeBlock();
    // Writes the block first, untimed, so the case also works when a filter leaves BM_SaveBlock
    // out.
    SaveStore::Write(Folder(), "TypicalBlock", platform::SaveJson::Write(source.ToSaveValue()));
    for (auto _ : state) {
        auto read = SaveStore::Read(Folder(), "TypicalBlock");
        auto parsed = platform::SaveJson::Parse(read.json);
        // A new block each time, so every iteration fills empty containers.
        TypicalBlock block;
        block.FromSaveValue(*parsed.value);
        benchmark::DoNotOptimize(block.stats.size());
    }
}
BENCHMARK(BM_LoadBlock)->Unit(benchmark::kMillisecond);

constexpr int kBlocksTogether = 7;

std::vector<SaveStore::BlockText> SevenBlocks() {
    const std::string json = platform::SaveJson::Write(MakeBlock().ToSaveValue());
    std::vector<SaveStore::BlockText> blocks;
    // Seven names, TypicalBlock0 to TypicalBlock6, share one text, so the two cases below differ
    // only in how the blocks are written. The text is made before timing, unlike in BM_SaveBlock.
    for (int i = 0; i < kBlocksTogether; ++i) blocks.push_back({"TypicalBlock" + std::to_string(i), json});
    return blocks;
}

void BM_SaveSevenOneByOne(benchmark::State& state) {
    const auto blocks = SevenBlocks();
    for (auto _ : state)
        for (const auto& block : blocks) benchmark::DoNotOptimize(SaveStore::Write(Folder(), block.typeName, block.json));
}
// Waiting for the disk uses hardly any CPU time, so wall-clock time has to be what is measured
// here and in the case below.
BENCHMARK(BM_SaveSevenOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveSevenTogether(benchmark::State& state) {
    const auto blocks = SevenBlocks();
    for (auto _ : state) benchmark::DoNotOptimize(SaveStore::WriteAll(Folder(), blocks));
}
BENCHMARK(BM_SaveSevenTogether)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pbkdf2Alone(benchmark::State& state) {
    // Salt and password are fetched once, outside the loop, which leaves the derivation alone in
    // the timing.
    const auto salt = platform::crypto::SecureRandomBytes(SaveFileCodec::kSaltSize);
    const std::string password = SecuritySettings::Get()->savePassword;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::crypto::Pbkdf2HmacSha1(password, salt, SaveFileCodec::kIterations, SaveFileCodec::kKeySize));
}
BENCHMARK(BM_Pbkdf2Alone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // BM_Pbkdf2Alone dereferences the settings, so a run without them ends here. Both early
    // returns come before the first call of Folder(), so they leave no directory behind.
    if (!SecuritySettings::Get()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after the last benchmark, since they all share this one directory.
    std::filesystem::remove_all(Folder());
    return 0;
}
