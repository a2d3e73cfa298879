// A whole PVP match, headless, as `gatehold play pvp --seed 5 --autoplay` plays it: the local board
// played by the bot's own steps against the coach. Reported: simulated seconds of match per
// wall-clock second, the match loop alone (the boot before it is not timed), no trace listening.
//
// Two matches: the default one, from a new data folder (the player's first match, whose coach the
// game holds to a few actions), and the same seed for a player past the first ten matches, whose
// coach plays on and whose match runs through several periods with full boards.
//
// The stress case (BM_StressBoard/N): the local board of the shipped scene with every slot filled
// by splash, chain and trap heroes (Tin Crossbowman, Storm Caller, Bramble Scout, Tide Sovereign,
// Stone Mason), all at star 3, against a crowd of hero mobs kept at N alive at once, spread along
// the path and walking slowly, too tough to die, so the crowd stays what it is. N = 50, 300 and
// 1000: a spatial query that scanned every mob for every bullet or trap would grow with N², the
// cost of the board's own frame grows with N.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/PlayCommand.h"
#include "app/RunCommand.h"
#include "app/Session.h"
#include "app/SessionScript.h"
#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/heroes/HeroController.h"
#include "battle/match/GameManager.h"
#include "battle/mobs/HeroMobData.h"
#include "battle/mobs/MobController.h"
#include "framework/data/UserSaveData.h"
#include "matches/bot/BotController.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PhaseManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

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

constexpr int32_t kCrossbow = 104;  // splash
constexpr int32_t kStorm = 105;     // chain
constexpr int32_t kBramble = 103;   // thorn traps
constexpr int32_t kTide = 114;      // landmines
constexpr int32_t kMason = 106;     // obstacles
constexpr double kSimSeconds = 20;
constexpr int64_t kMobHealth = 1000000000000LL;

struct StressRun {
    double wallSeconds = 0;
    double simSeconds = 0;
    bool ok = false;
};

StressRun PlayStress(int mobs, int run) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("gatehold-stress-bench-" + std::to_string(::getpid()) + "-" + std::to_string(run));
    fs::remove_all(data);
    std::ostringstream err;
    StressRun result;
    {
        app::Session session;
        if (!session.Open({data.string(), "", 7, "2026-12-20T10:00:00Z", "", ""}, err) || !session.LoadFirstScene("Boot", err) ||
            !app::BootToFirstView(session, err))
            return result;
        GameManager* manager = platform::Engine::FindObjectOfType<GameManager>();
        CharacterController* board = manager && manager->pvpMode ? manager->pvpMode->mainCharacter.Get() : nullptr;
        if (!board) return result;
        const std::vector<int32_t> types{kCrossbow, kStorm, kBramble, kTide, kMason};
        std::vector<HeroData> deck;
        for (int32_t id : types) deck.emplace_back(id, 1);
        // The board's scene objects come to life with the mode's object; the mode itself stays
        // idle (no waves, no phases), so the crowd is only what this case puts there.
        manager->pvpMode->gameObject().SetActive(true);
        manager->pvpMode->SetEnabled(false);
        board->IsMC = false;
        board->gameObject().SetActive(true);
        board->SetUp(std::move(deck));
        board->Prepare();
        board->StartPlay();
        board->MaxSlot = board->MaxFreeSlot;
        for (size_t i = 0; i < board->Slots.size(); ++i) {
            board->Gold = 1000000;
            board->BuyHero(types[i % types.size()], board->Slots[i]);
        }
        for (auto& hero : board->Heros)
            if (hero) hero->SetStar(3);
        std::vector<std::unique_ptr<HeroMobData>> kinds;
        for (int32_t id : types) {
            auto kind = std::make_unique<HeroMobData>();
            kind->heroData = HeroData(id, 1);
            kind->wave = 1;
            kinds.push_back(std::move(kind));
        }
        platform::Random spread(11);
        auto topUp = [&] {
            while (static_cast<int>(board->Mobs.size()) < mobs) {
                MobController* mob = board->SpawnHeroMob(*kinds[board->Mobs.size() % kinds.size()]);
                if (!mob) return false;
                mob->MaxHeal = mob->Heal = kMobHealth;
                mob->BaseSpeed = 0.2f;
                mob->UpdateSpeed();
                // Spread over the first half of the path: none reaches the gate in the run.
                mob->Follower()->SetPosition(spread.Range(0.0f, 0.5f));
                board->MobMoved();
            }
            return true;
        };
        if (!topUp()) return result;
        const int64_t frames = static_cast<int64_t>(kSimSeconds / app::kFrameSeconds);
        const auto start = std::chrono::steady_clock::now();
        for (int64_t f = 0; f < frames; ++f) {
            session.StepFrame(app::kFrameSeconds);
            if (!topUp()) return result;
        }
        result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.simSeconds = kSimSeconds;
        result.ok = true;
        std::ostringstream out;
        app::Finish(session, 0, "bench", out, err);
    }
    fs::remove_all(data);
    return result;
}

void BM_StressBoard(benchmark::State& state) {
    platform::Log::SetConsole(false);
    const int mobs = static_cast<int>(state.range(0));
    double sim = 0, wall = 0;
    int run = 0;
    for (auto _ : state) {
        const StressRun r = PlayStress(mobs, run++);
        if (!r.ok) {
            state.SkipWithError("the stress board could not be set up");
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        sim += r.simSeconds;
        wall += r.wallSeconds;
    }
    state.counters["mobs"] = benchmark::Counter(mobs);
    state.counters["sim_per_wall_second"] = benchmark::Counter(wall > 0 ? sim / wall : 0);
}
BENCHMARK(BM_StressBoard)->Arg(50)->Arg(300)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
