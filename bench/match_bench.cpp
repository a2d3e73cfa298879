// A whole PVP match, headless, as `gatehold play pvp --seed 5 --autoplay` plays it: the local board
// played by the bot's own steps against the coach. Reported: simulated seconds of match per
// wall-clock second, the match loop alone (the boot before it is not timed), no trace listening.
//
// Two matches: the default one, from a new data folder (the player's first match, whose coach the
// game holds to a few actions), and the same seed for a player past the first ten matches, whose
// coach plays on and whose match runs through several periods with full boards.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/PlayCommand.h"
#include "app/RunCommand.h"
#include "app/Session.h"
#include "app/SessionScript.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "framework/data/UserSaveData.h"
#include "matches/bot/BotController.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PhaseManager.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using namespace gatehold;

struct MatchRun {
    double simSeconds = 0;
    double wallSeconds = 0;
    int64_t frames = 0;
    bool ended = false;
};

MatchRun PlayMatch(bool veteran, int run) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("gatehold-match-bench-" + std::to_string(::getpid()) + "-" + std::to_string(run));
    fs::remove_all(data);
    std::ostringstream err;
    MatchRun result;
    {
        app::Session session;
        if (!session.Open({data.string(), "", 5, "2026-12-20T10:00:00Z", "", ""}, err) || !session.LoadFirstScene("Boot", err) ||
            !app::BootToFirstView(session, err))
            return result;
        GameManager* manager = platform::Engine::FindObjectOfType<GameManager>();
        CharacterController* local = manager && manager->pvpMode ? manager->pvpMode->mainCharacter.Get() : nullptr;
        if (!local) return result;
        if (veteran)
            if (UserSaveData* save = UserSaveData::Ins()) save->pvpPlayCount = 10;
        BotController* bot = local->Bot.Get();
        if (!bot) bot = local->gameObject().AddComponent<BotController>();
        local->Bot = platform::Ref<BotController>(bot);
        bot->SetAutoplay();
        manager->PlayPVP();
        const auto start = std::chrono::steady_clock::now();
        const int64_t first = platform::Time::frameCount();
        const int64_t limit = static_cast<int64_t>(app::kMatchSecondsLimit / app::kFrameSeconds);
        auto over = [&] { return manager->MatchEndFrame >= 0 && manager->PhaseManager()->CurrentPhase() == Phase::Stand; };
        while (!over() && platform::Time::frameCount() - first < limit) session.StepFrame(app::kFrameSeconds);
        result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.ended = manager->MatchEndFrame >= 0;
        result.simSeconds = result.ended ? manager->MatchEndTime - manager->MatchStartTime : 0;
        result.frames = platform::Time::frameCount() - first;
        std::ostringstream out;
        app::Finish(session, 0, "bench", out, err);
    }
    fs::remove_all(data);
    return result;
}

void Match(benchmark::State& state, bool veteran) {
    platform::Log::SetConsole(false);
    double sim = 0, wall = 0;
    int64_t frames = 0;
    int run = 0;
    for (auto _ : state) {
        const MatchRun r = PlayMatch(veteran, run++);
        if (!r.ended) {
            state.SkipWithError("the match did not end");
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        sim += r.simSeconds;
        wall += r.wallSeconds;
        frames += r.frames;
    }
    state.counters["sim_seconds"] = benchmark::Counter(sim / static_cast<double>(run));
    state.counters["sim_per_wall_second"] = benchmark::Counter(wall > 0 ? sim / wall : 0);
    state.counters["frames_per_second"] = benchmark::Counter(wall > 0 ? static_cast<double>(frames) / wall : 0);
}

void BM_DefaultMatch(benchmark::State& state) { Match(state, false); }
void BM_LongMatch(benchmark::State& state) { Match(state, true); }
BENCHMARK(BM_DefaultMatch)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LongMatch)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
