#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

#include "app/ContentCommand.h"
#include "app/NumberOption.h"
#include "app/RecordCommand.h"
#include "app/RunCommand.h"
#include "app/Session.h"
#include "app/SessionOptionsCli.h"
#include "app/SessionScript.h"
#include "app/UiDump.h"
#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/EffectTally.h"
#include "battle/match/GameManager.h"
#include "framework/boot/AssetFailures.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/ItemAsset.h"
#include "framework/util/StringExt.h"
#include "matches/FireStore.h"
#include "matches/bot/BotController.h"
#include "matches/modes/CoopMode.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/CoopFindOpponentPhase.h"
#include "matches/phases/PVPFindOponentPhase.h"
#include "matches/phases/PhaseManager.h"
#include "platform/FileSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "presentation/views/ViewManager.h"
#include "progression/CurrencyFacade.h"
#include "progression/main/MainView.h"

namespace gatehold::app {

namespace {

// A balance as a whole number when it is one (coins always are), else with its fraction.
std::string NumberText(double value) {
    char text[64];
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The part of the summary both modes share: time, kills, the two boards' actions and what
// their heroes did.
std::string MatchFigures(GameManager& manager, GameMode* mode, int32_t opponentKills, int32_t bossFights, bool ended) {
    CharacterController* local = mode ? mode->mainCharacter.Get() : nullptr;
    CharacterController* other = mode ? mode->opponent.Get() : nullptr;
    const int64_t endFrame = ended ? manager.MatchEndFrame : platform::Time::frameCount();
    const double endTime = ended ? manager.MatchEndTime : platform::Time::TimeD();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", endTime - manager.MatchStartTime);
    std::string line = " periods=" + std::to_string(mode ? mode->Periods : 0);
    line += std::string(" sim_seconds=") + seconds;
    line += " frames=" + std::to_string(endFrame - manager.MatchStartFrame);
    line += " local_kills=" + std::to_string(local ? local->KillCount : 0);
    line += " opponent_kills=" + std::to_string(opponentKills);
    const BotController* bot = other ? other->Bot.Get() : nullptr;
    line += " local_actions=" + std::to_string(local && local->GameMatchData ? local->GameMatchData->Actions.size() : 0);
    line += " opponent_actions=" + std::to_string(bot ? bot->BoardActions() : 0);
    line += " replayed=" + std::to_string(bot ? bot->ReplayedCount : 0);
    line += " kept=" + std::to_string(bot ? bot->KeptCount : 0);
    line += " aborted=" + std::to_string(bot ? bot->AbortedCount : 0);
    auto firings = [&](std::initializer_list<EffectFamily> families) {
        int64_t n = 0;
        for (EffectFamily f : families)
            for (const CharacterController* board : {local, other})
                if (board) n += board->Tallies.Firings(f);
        return std::to_string(n);
    };
    line += " effects=" + firings({EffectFamily::BulletEffect, EffectFamily::TimedEffect});
    line += " traps=" + firings({EffectFamily::Trap});
    line += " abilities=" + firings({EffectFamily::Ability});
    line += " boss_fights=" + std::to_string(bossFights);
    return line;
}

// The summary every PVP play ends with; later features add keys at the end.
std::string PvpResultLine(GameManager& manager, bool ended, int32_t trophiesBefore) {
    PVPMode* mode = manager.pvpMode.Get();
    CharacterController* local = mode ? mode->mainCharacter.Get() : nullptr;
    CharacterController* other = mode ? mode->opponent.Get() : nullptr;
    std::string line = "result: mode=pvp";
    line += std::string(" winner=") + (!ended ? "none" : manager.IsWin ? "local" : "opponent");
    line += " reason=" + std::string(ended ? GameManager::ReasonName(manager.LastEndReason) : "unfinished");
    line += " local_hearts=" + std::to_string(local ? local->Heart : 0);
    line += " opponent_hearts=" + std::to_string(other ? other->Heart : 0);
    line += MatchFigures(manager, mode, mode ? mode->OpponentKillCount : 0, mode ? mode->BossLevel : 0, ended);
    // What the results left: the player's standing and purse once the main screen is back.
    const int32_t trophies = UserProperty::Trophy().AsInt();
    line += " trophies=" + std::to_string(trophies);
    line += " trophy_change=" + std::to_string(static_cast<int64_t>(trophies) - trophiesBefore);
    line += " win_streak=" + std::to_string(UserProperty::WinStreak().AsInt());
    line += " rank=" + std::to_string(UserProperty::Rank().AsInt());
    const gatehold::Currency* coin = Coin::Currency();
    line += " coins=" + NumberText(coin ? coin->Value() : 0);
    return line;
}

// The summary every Coop play ends with: no winner, the wave the pair reached and the card
// points it earned.
std::string CoopResultLine(GameManager& manager, bool ended) {
    CoopMode* mode = manager.coopMode.Get();
    std::string line = "result: mode=coop";
    line += " reason=" + std::string(ended ? GameManager::ReasonName(manager.LastEndReason) : "unfinished");
    line += " wave=" + std::to_string(mode ? mode->CurrentWave : 0);
    line += " card_points=" + std::to_string(mode ? mode->CardPoint : 0);
    line += MatchFigures(manager, mode, mode ? mode->OpponentKillCount : 0, mode ? mode->BossLevel : 0, ended);
    return line;
}

// `stats: NAME local=N opponent=N damage=N/N`, one line per kind, in the kinds' order.
std::string StatsLines(const CharacterController* local, const CharacterController* other) {
    std::ostringstream out;
    for (size_t i = 0; i < kEffectKinds; ++i) {
        const auto kind = static_cast<EffectKind>(i);
        const EffectTally none;
        const EffectTally& l = local ? local->Tallies[kind] : none;
        const EffectTally& o = other ? other->Tallies[kind] : none;
        out << "stats: " << EffectName(kind) << " local=" << l.firings << " opponent=" << o.firings << " damage=" << l.damage << "/"
            << o.damage << "\n";
    }
    return out.str();
}

// What differs between the two modes' runs: the main screen's button, the search phase, the
// results' next button.
struct ModeRun {
    bool coop = false;
    const char* button = "Main/PVP";
    Phase search = Phase::PVPFindOpponent;
    const char* next = "Endgame/Next";
};

ModeRun RunOf(const std::string& mode) {
    if (mode == "coop") return ModeRun{true, "Main/Coop/Play", Phase::CoopFindOpponent, "EndCoop/Next"};
    return ModeRun{};
}

// A local time as the player's clock shows it, to the second.
std::string LocalTimeText(const platform::DateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute(),
                  time.Second());
    return text;
}

// The button at `path`, or none with the reason in `error`.
platform::Button* ButtonAt(const std::string& path, std::string& error) {
    platform::GameObject* element = UiDump::FindElement(path, error);
    platform::Button* button = element ? element->GetComponent<platform::Button>() : nullptr;
    if (element && !button) error = "the element at path " + path + " is not a button";
    return button;
}

// Presses the button at `path` as a tap does, without asking what lies on top of it: the name
// dialog of a new player covers the main screen, and the program plays on regardless.
bool PressButton(const std::string& path, std::ostream& err) {
    std::string error;
    platform::Button* button = ButtonAt(path, error);
    if (!button) {
        err << "gatehold: " << error << "\n";
        return false;
    }
    if (!button->IsInteractable()) {
        err << "gatehold: the button at path " << path << " is not interactable\n";
        return false;
    }
    button->Press();
    return true;
}

// The results' next button is on screen and can be pressed.
bool NextShows(const char* path) {
    std::string error;
    const platform::Button* button = ButtonAt(path, error);
    return button && button->IsInteractable();
}

}  // namespace

bool ParseDeck(const std::string& deck, std::vector<int32_t>& ids, std::string& problem) {
    ids.clear();
    const ItemAsset* items = ItemAsset::Ins();
    const std::vector<const ItemDetail*> heroes = items ? items->FindByDefinition("Hero") : std::vector<const ItemDetail*>{};
    size_t from = 0;
    while (from <= deck.size()) {
        const size_t comma = std::min(deck.find(',', from), deck.size());
        std::string entry = deck.substr(from, comma - from);
        const size_t first = entry.find_first_not_of(' ');
        entry = first == std::string::npos ? std::string() : entry.substr(first, entry.find_last_not_of(' ') - first + 1);
        from = comma + 1;
        if (entry.empty()) {
            problem = "an empty hero name";
            return false;
        }
        const ItemDetail* found = nullptr;
        for (const ItemDetail* hero : heroes)
            if (std::to_string(hero->id) == entry || StringExt::ToLowerAscii(hero->name) == StringExt::ToLowerAscii(entry)) {
                found = hero;
                break;
            }
        if (!found) {
            problem = "no hero \"" + entry + "\" in the content";
            return false;
        }
        if (std::find(ids.begin(), ids.end(), found->id) != ids.end()) {
            problem = "hero \"" + found->name + "\" is named twice";
            return false;
        }
        ids.push_back(found->id);
    }
    const GameConfig* config = GameConfig::Ins();
    const int32_t size = config ? config->deskSize : 0;
    if (size > 0 && static_cast<int32_t>(ids.size()) > size) {
        problem = std::to_string(ids.size()) + " heroes, more than a deck holds (" + std::to_string(size) + ")";
        return false;
    }
    return true;
}

CLI::App* AddPlayCommand(CLI::App& cli, PlayOptions& options) {
    auto* cmd = cli.add_subcommand("play", "Play a whole match headless and print its trace");
    cmd->add_option("MODE", options.mode, "The match mode: pvp or coop")->required()->check(CLI::IsMember({"pvp", "coop"}));
    AddSessionOptions(cmd, options.session);
    cmd->add_option("--script", options.scriptFile, "UI script run during the match (see docs/match-script.md)");
    cmd->add_flag("--quiet", options.quiet, "Print only the result line");
    cmd->add_option("--opponent", options.opponentFile, "The opponent's (in Coop the partner's) recorded match, JSON (default: the coach)");
    cmd->add_flag("--autoplay", options.autoplay, "The local board is played by the bot's own steps");
    cmd->add_option("--record-out", options.recordOut, "Write the local board's record of the match to this JSON file");
    cmd->add_option("--deck", options.deck, "Play this match with these heroes, names or ids: HERO,HERO,... (the saved deck is kept)");
    cmd->add_option("--realtime", options.session.realtimeFile,
                    "The real-time service's lobby, a JSON file: whether connecting works, its rooms and what their waiting "
                    "players send (used when the content's usePhoton is on; default: an empty lobby)");
    cmd->add_flag("--stats", options.stats, "Print a stats line per bullet effect, timed effect, trap and ability before the result");
    return cmd;
}

namespace {

// A file the match's record can be written to: its folder is there and it is not a folder itself.
bool CanWriteTo(const std::string& file, std::string& problem) {
    std::error_code error;
    const std::filesystem::path path(file);
    if (std::filesystem::is_directory(path, error)) {
        problem = file + " is a folder";
        return false;
    }
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    if (!std::filesystem::is_directory(folder, error)) {
        problem = "no folder " + folder.string() + " to write " + path.filename().string() + " in";
        return false;
    }
    return true;
}

}  // namespace

int Play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    const ModeRun run = RunOf(options.mode);
    // Every argument and input file is judged before the boot writes anything.
    std::vector<UiScriptLine> script;
    if (int code = LoadScript(options.scriptFile, script, err)) return code;
    if (!Session::CheckOptions(options.session, err)) return 2;
    if (std::string problem; !options.recordOut.empty() && !CanWriteTo(options.recordOut, problem)) {
        err << "gatehold: --record-out: " << problem << "\n";
        return 2;
    }
    if (!ContentPasses("play", out, err)) return 1;
    std::vector<int32_t> deck;
    if (std::string problem; !options.deck.empty() && !ParseDeck(options.deck, deck, problem)) {
        err << "gatehold: --deck: " << problem << "\n";
        return 2;
    }
    // The other board's record is judged, against that board's slots, before anything is played
    // on it.
    std::optional<GameMatchData> opponentRecord;
    if (!options.opponentFile.empty()) {
        const std::optional<MatchRecordRules> rules = OpponentBoardRules(run.coop);
        if (!rules) {
            err << "gatehold: the main scene has no " << (run.coop ? "Coop partner" : "PVP opponent") << " board to check the record against\n";
            return 1;
        }
        GameMatchData record;
        const MatchRecordCheck check = CheckRecordFile(options.opponentFile, *rules, record);
        if (!check.Accepted()) {
            for (const std::string& problem : check.problems) err << "gatehold: --opponent: " << problem << "\n";
            return 1;
        }
        // Mends are notes, not errors: quiet leaves them out.
        if (!options.quiet)
            for (const std::string& fix : check.fixes) err << "gatehold: --opponent: mended: " << fix << "\n";
        opponentRecord = std::move(record);
    }
    Session session;
    if (!session.Open(options.session, err)) return session.OpenFailureCode();
    // The trace is the output unless only the result is asked for.
    std::optional<TraceToStream> trace;
    if (!options.quiet) trace.emplace(out);
    auto done = [&](int code) { return Finish(session, code, "play", out, err); };
    if (!options.quiet)
        out << "[frame 0] play: data folder " << session.DataFolder() << ", seed " << options.session.seed << ", now "
            << session.StartTime() << "\n";
    if (!session.LoadFirstScene("Boot", err) || !BootToFirstView(session, err, "play")) return done(1);
    // Nobody plays on a half-loaded game.
    if (!AssetFailures::All().empty()) return done(1);
    GameManager* manager = platform::Engine::FindObjectOfType<GameManager>();
    GameMode* mode = manager ? (run.coop ? static_cast<GameMode*>(manager->coopMode.Get()) : manager->pvpMode.Get()) : nullptr;
    if (!manager || !manager->PhaseManager() || !mode) {
        err << "gatehold: the main scene has no GameManager with a phase manager and a " << (run.coop ? "Coop" : "PVP") << " mode\n";
        return done(1);
    }
    CharacterController* local = mode->mainCharacter.Get();
    CharacterController* opponent = mode->opponent.Get();
    if (!local || !opponent) {
        err << "gatehold: the " << (run.coop ? "Coop" : "PVP") << " mode lacks a board\n";
        return done(1);
    }
    if (!deck.empty()) manager->NextMatchDeck = deck;
    if (opponentRecord) {
        PhaseManager* phases = manager->PhaseManager();
        bool given = false;
        if (run.coop) {
            if (auto* search = phases->Handler<CoopFindOpponentPhase>(Phase::CoopFindOpponent)) {
                search->SetSearchAnswer(std::move(*opponentRecord));
                given = true;
            }
        } else if (auto* search = phases->Handler<PVPFindOponentPhase>(Phase::PVPFindOpponent)) {
            search->SetSearchAnswer(std::move(*opponentRecord));
            given = true;
        }
        if (!given) {
            err << "gatehold: the phase manager has no opponent search\n";
            return done(1);
        }
    }
    if (options.autoplay) {
        // The same board operations a player's taps call: the local board records them as its own.
        BotController* bot = local->Bot.Get();
        if (!bot) bot = local->gameObject().AddComponent<BotController>();
        local->Bot = platform::Ref<BotController>(bot);
        bot->SetAutoplay();
    }
    const int32_t trophiesBefore = UserProperty::Trophy().AsInt();
    // The main screen's button starts the match: the search, the match, the results. With no
    // Coop play left the button takes no tap, and says when the plays come back.
    const UserSaveData* save = UserSaveData::Ins();
    auto noPlayLeft = [&] { return run.coop && save && save->coopPlayTime <= 0; };
    auto refuseNoPlay = [&] {
        err << "gatehold: no Coop plays left: they refill at " << LocalTimeText(save->coopNextRefreshTime) << " local time\n";
        return done(1);
    };
    if (noPlayLeft()) {
        std::string error;
        if (const platform::Button* button = ButtonAt(run.button, error); button && !button->IsInteractable()) return refuseNoPlay();
    }
    if (!PressButton(run.button, err)) return done(1);
    if (manager->PhaseManager()->CurrentPhase() == Phase::Stand) {
        if (noPlayLeft()) return refuseNoPlay();
        err << "gatehold: the " << (run.coop ? "Coop" : "PVP") << " match did not start\n";
        return done(1);
    }
    const int64_t limitFrames = static_cast<int64_t>(kMatchSecondsLimit / kFrameSeconds);
    const int64_t start = platform::Time::frameCount();
    auto withinLimit = [&] { return platform::Time::frameCount() - start < limitFrames; };
    // A match script begins where the player's board does: once the search has handed over.
    auto searching = [&] { return manager->PhaseManager()->CurrentPhase() == run.search; };
    while (searching() && withinLimit()) session.StepFrame(kFrameSeconds);
    if (!script.empty()) {
        if (!RunScript(script, options.scriptFile, session, out, err)) return done(1);
        if (!options.quiet) out << "[frame " << platform::Time::frameCount() << "] script: done\n";
    }
    // Over once the results have handed back to the main screen. Unless the script chose, the
    // results are left by their next button as soon as the reveal shows it.
    auto mainBack = [&] {
        const ViewManager* views = ViewManager::Exists() ? ViewManager::Ins() : nullptr;
        return manager->MatchEndFrame >= 0 && manager->PhaseManager()->CurrentPhase() == Phase::Stand && views &&
               views->CurrentShow(MainView::kName);
    };
    while (!mainBack() && withinLimit()) {
        if (manager->MatchEndFrame >= 0 && NextShows(run.next)) {
            if (!PressButton(run.next, err)) return done(1);
            continue;
        }
        session.StepFrame(kFrameSeconds);
    }
    const bool ended = manager->MatchEndFrame >= 0;
    const std::string result = run.coop ? CoopResultLine(*manager, ended) : PvpResultLine(*manager, ended, trophiesBefore);
    // Read now: the session's end takes the boards away.
    const std::string stats = options.stats ? StatsLines(local, opponent) : std::string();
    bool written = true;
    if (!options.recordOut.empty()) {
        const GameMatchData none;
        const GameMatchData& record = local->GameMatchData ? *local->GameMatchData : none;
        written = platform::FileSystem::WriteFileAtomic(options.recordOut, record.ToJson().dump(1) + "\n");
        if (!written) err << "gatehold: --record-out: cannot write " << options.recordOut << "\n";
    }
    // A record the cloud refused is lost as a failed save is.
    bool stored = true;
    for (const FireStore::SavedRecord& saved : FireStore::SavedRecords())
        if (!saved.error.empty()) {
            err << "gatehold: the match record was not stored: " << saved.error << "\n";
            stored = false;
        }
    const int code = done(ended && written && stored ? 0 : 1);
    if (!ended) err << "gatehold: the match did not end within " << kMatchSecondsLimit / 60 << " simulated minutes\n";
    out << stats;
    out << result << "\n";
    return code;
}

}  // namespace gatehold::app
