/*
 * Turns a command line into one call of a command function and its exit code. RunProgram builds
 * the whole CLI11 tree first, with the options bound to local structs, then parses, then locks the
 * data folder for the commands that need it here, and last walks a chain of parsed() tests to the
 * function to call. Help and parse errors return before any lock is tried. The structs and the
 * lock are locals of RunProgram, so they last until the command has returned, and an exception out
 * of a command becomes exit code 1.
 */
#include "app/Program.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "app/AccountCommand.h"
#include "app/AchievementsCommand.h"
#include "app/AdsCommand.h"
#include "app/BattlePassCommand.h"
#include "app/CloudCommand.h"
#include "app/ContentCommand.h"
#include "app/NumberOption.h"
#include "app/PlayCommand.h"
#include "app/PlayerCommand.h"
#include "app/ProfileCommand.h"
#include "app/QuestsCommand.h"
#include "app/ShopsCommand.h"
#include "app/CardsCommand.h"
#include "app/RecordCommand.h"
#include "app/RunCommand.h"
#include "app/SaveCommand.h"
#include "app/SessionOptionsCli.h"
#include "app/ServiceState.h"
#include "platform/DataFolderLock.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace gatehold::app {

namespace {
// `--frames` beyond an hour of frames at 60 a second is a mistyped number, not a run.
constexpr int64_t kMaxExtraFrames = 60LL * 3600;

// Quiet is the result line and errors only: while it lives the log's console leaves out the
// services' start-up lines and every other line below an error.
class QuietConsole {
public:
    // The console level is set through a static call and is not tied to this object. The
    // destructor sets Info and does not restore an earlier level, so the class fits only where
    // Info is the level in force outside it.
    explicit QuietConsole(bool quiet) : quiet_(quiet) {
        if (quiet_) platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    }
    ~QuietConsole() {
        if (quiet_) platform::Log::SetConsoleLevel(platform::LogLevel::Info);
    }
    // A copy would set the level back to Info when it died, while the first object still meant to
    // keep the console quiet.
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    bool quiet_;
};

// The lock of the command's data folder, taken before the command reads or writes anything there
// and held to the end; 0, or 1 with one line on `err` when another process holds the folder or it
// cannot be locked. A folder that is not there has nothing to guard. (A session locks the folder
// it makes itself, once its command line has been judged.)
int LockDataFolder(const std::string& chosen, std::optional<platform::DataFolderLock>& lock, std::ostream& err) {
    // Profile resolves its folder through the same DataFolderOr call, so the lock falls on the
    // very folder that command reads, also when --data is left out.
    const std::filesystem::path folder = platform::FileSystem::DataFolderOr(chosen);
    std::error_code ec;
    // The error_code overload keeps a failed look-up from throwing. It then counts as "no folder":
    // the result is 0 and `lock` stays empty.
    if (!std::filesystem::is_directory(folder, ec)) return 0;
    platform::DataFolderLock::Attempt attempt = platform::DataFolderLock::Take(folder);
    if (!attempt.lock) {
        err << "gatehold: " << attempt.error << "\n";
        return 1;
    }
    // Moving the lock into the caller's optional is what keeps it held after this function
    // returns; left in `attempt`, it would go with that local.
    lock = std::move(attempt.lock);
    return 0;
}

}  // namespace

int RunProgram(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli{"gatehold: the game's logic, headless"};
    // Exactly one top-level command has to be given. A bare `gatehold` is therefore a parse error
    // with exit code 2, and the dispatch below can count on a single command.
    cli.require_subcommand(1);
    cli.set_help_all_flag("--help-all", "List every command and option");

    // CLI11 binds options to variables by reference and fills them during parse. Each options
    // struct has to be declared at this level, not in an inner block, so that it is still there
    // when cli.parse runs and when the command reads it.
    RunOptions run;
    auto* runCmd = cli.add_subcommand("run", "Boot to the main screen, then quit cleanly");
    AddSessionOptions(runCmd, run.session);
    // The range is 0 to 216000 (60 * 3600), both given to the option itself, so that a number
    // outside it is meant to be refused while parsing and not after a boot.
    AddNumberOption<int64_t>(runCmd, "--frames", run.extraFrames, 0, kMaxExtraFrames, "Frames to run after the main screen shows");
    runCmd->add_option("--script", run.scriptFile, "UI script to run once the main screen shows (see docs/scripts.md)");

    PlayOptions play;
    auto* playCmd = AddPlayCommand(cli, play);

    QuestsOptions quests;
    // The returned struct carries the pointers to the subcommands, which `cli` owns. They are kept
    // for the parsed() tests of the dispatch.
    const QuestsCommands questsCmds = AddQuestsCommand(cli, quests);

    AchievementsOptions achievements;
    const AchievementsCommands achievementsCmds = AddAchievementsCommand(cli, achievements);

    BattlePassOptions battlePass;
    auto* battlePassCmd = AddBattlePassCommand(cli, battlePass);

    ShopsOptions shops;
    auto* shopsCmd = AddShopsCommand(cli, shops);

    CardsOptions cards;
    const CardsCommands cardsCmds = AddCardsCommand(cli, cards);

    ProfileOptions profile;
    auto* profileCmd = AddProfileCommand(cli, profile);
    PlayerOptions player;
    auto* playerCmd = AddPlayerCommand(cli, player);

    SaveOptions save;
    auto* saveCmd = cli.add_subcommand("save", "Inspect and write the save files of a data folder");
    saveCmd->require_subcommand(1);
    // Captures `save` by reference, so list, dump and encode all fill the same two folder fields.
    // They cannot clash, because `save` takes exactly one subcommand. The same holds for BLOCK,
    // which dump and encode both bind to save.block.
    auto addFolders = [&save](CLI::App* cmd) {
        cmd->add_option("--data", save.dataFolder, "Data folder of the save files (default: the user's data folder)");
        cmd->add_option("--config", save.configFolder, "Folder of the settings (default: the shipped content)");
    };
    auto* listCmd = saveCmd->add_subcommand("list", "Each block's file name, size and whether it reads");
    addFolders(listCmd);
    auto* dumpCmd = saveCmd->add_subcommand("dump", "Print a block's decrypted JSON text, exactly as stored");
    dumpCmd->add_option("BLOCK", save.block, "Block type, e.g. UserTimer")->required();
    addFolders(dumpCmd);
    auto* encodeCmd = saveCmd->add_subcommand("encode", "Write a JSON file as a block's save file");
    encodeCmd->add_option("BLOCK", save.block, "Block type, e.g. UserTimer")->required();
    encodeCmd->add_option("JSONFILE", save.jsonFile, "The block's JSON text")->required();
    addFolders(encodeCmd);

    ServiceStateOptions serviceState;
    auto* analyticsCmd = cli.add_subcommand("analytics", "Inspect the analytics events of a data folder");
    analyticsCmd->require_subcommand(1);
    auto* tailCmd = analyticsCmd->add_subcommand("tail", "Print the last analytics events, oldest first");
    AddNumberOption<int64_t>(tailCmd, "-n", serviceState.count, 1, 1000000, "How many events (default 10)");
    // `analytics tail` and `notifications list` write to the same dataFolder field, which is why
    // one lock test further down can serve both.
    tailCmd->add_option("--data", serviceState.dataFolder, "Data folder (default: the user's data folder)");
    auto* notificationsCmd = cli.add_subcommand("notifications", "Inspect the scheduled local notifications");
    notificationsCmd->require_subcommand(1);
    auto* notificationsListCmd = notificationsCmd->add_subcommand("list", "Print the scheduled notifications by due time");
    notificationsListCmd->add_option("--data", serviceState.dataFolder, "Data folder (default: the user's data folder)");

    std::string contentConfig;
    auto* contentCmd = cli.add_subcommand("content", "Check the settings assets");
    contentCmd->require_subcommand(1);
    auto* checkCmd = contentCmd->add_subcommand("check", "Load every settings asset; report counts and problems");
    checkCmd->add_option("--config", contentConfig, "Folder of the settings assets (default: the shipped content)");

    RecordOptions record;
    auto* recordCmd = cli.add_subcommand("record", "Recorded matches of other players");
    recordCmd->require_subcommand(1);
    auto* recordCheckCmd = recordCmd->add_subcommand("check", "Judge a recorded match as the game does before playing it");
    recordCheckCmd->add_option("FILE", record.file, "The record, JSON as the opponent search answers it")->required();
    recordCheckCmd->add_option("--config", record.configFolder, "Folder of the settings (default: the shipped content)");

    CloudOptions cloud;
    const CloudCommands cloudCmds = AddCloudCommands(cli, cloud);

    AdsOptions adsOptions;
    const AdsCommands adsCmds = AddAdsCommands(cli, adsOptions);

    AccountOptions account;
    const AccountCommands accountCmds = AddAccountCommands(cli, account);

    try {
        // CLI11 reports help requests by throwing, and both help types derive from ParseError.
        // Their handlers have to stand before the ParseError one, or asking for help would print
        // an error and return 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        out << cli.help();
        return 0;
    } catch (const CLI::CallForAllHelp& e) {
        out << cli.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "gatehold: " << e.what() << "\n";
        err << "Run 'gatehold --help' for the commands and options.\n";
        return 2;
    }

    // One process at a time per data folder, held until the program returns.
    std::optional<platform::DataFolderLock> folderLock;
    // The last catch: a command that fails in a way nobody foresaw still ends with one line and
    // exit code 1; a run's session has quit on the way out (its quit hooks save the progress).
    try {
        // Only one top-level command can have been parsed, so at most one of the tests below
        // assigns this and a failed lock is not overwritten by a later success. A command that
        // needs no lock here leaves it at 0.
        int locked = 0;
        // Testing the parent command covers list, dump and encode together, as a parent counts as
        // parsed along with its subcommand.
        if (saveCmd->parsed()) locked = LockDataFolder(save.dataFolder, folderLock, err);
        if (profileCmd->parsed()) locked = LockDataFolder(profile.dataFolder, folderLock, err);
        if (playerCmd->parsed()) locked = LockDataFolder(player.dataFolder, folderLock, err);
        if (analyticsCmd->parsed() || notificationsCmd->parsed())
            locked = LockDataFolder(serviceState.dataFolder, folderLock, err);
        const bool cloudCommand = cloudCmds.list->parsed() || cloudCmds.get->parsed() || cloudCmds.put->parsed() ||
                                  cloudCmds.putRecord->parsed() || cloudCmds.findOpponent->parsed();
        // With a cloud file named, the cloud commands take no lock here; only the default case
        // falls back on the data folder and has to hold it.
        if (cloudCommand && cloud.cloudFile.empty()) locked = LockDataFolder(cloud.dataFolder, folderLock, err);
        // A refused lock ends the program here with code 1, before any command has run. The error
        // line has been written by LockDataFolder.
        if (locked != 0) return locked;

        if (runCmd->parsed()) return Run(run, out, err);
        if (playCmd->parsed()) {
            // Needs a name: an unnamed temporary would die at the semicolon and set the console
            // back to Info before Play started. As a local it lasts until Play has returned its
            // result.
            const QuietConsole quiet(play.quiet);
            return Play(play, out, err);
        }
        if (adsCmds.request->parsed()) return AdsRequest(adsOptions, out, err);
        if (adsCmds.status->parsed()) return AdsStatus(adsOptions, out, err);
        // The narrower commands are tested first. questsCmds.list is the `quests` command itself,
        // which is also parsed when `quests claim` is given, so testing it first would list the
        // quests and claim nothing. Achievements and cards are tested in the same order.
        if (questsCmds.claim->parsed()) return QuestsClaim(quests, out, err);
        if (questsCmds.claimKey->parsed()) return QuestsClaimKey(quests, out, err);
        if (questsCmds.list->parsed()) return QuestsList(quests, out, err);
        if (achievementsCmds.claim->parsed()) return AchievementsClaim(achievements, out, err);
        if (achievementsCmds.list->parsed()) return AchievementsList(achievements, out, err);
        if (battlePassCmd->parsed()) return BattlePassList(battlePass, out, err);
        if (shopsCmd->parsed()) return ShopsList(shops, out, err);
        if (cardsCmds.upgrade->parsed()) return CardsUpgrade(cards, out, err);
        if (cardsCmds.list->parsed()) return CardsList(cards, out, err);
        if (profileCmd->parsed()) return Profile(profile, out, err);
        if (playerCmd->parsed()) return Player(player, out, err);
        if (listCmd->parsed()) return SaveList(save, out, err);
        if (dumpCmd->parsed()) return SaveDump(save, out, err);
        if (encodeCmd->parsed()) return SaveEncode(save, out, err);
        if (checkCmd->parsed()) return ContentCheckCommand(contentConfig, out, err);
        if (recordCheckCmd->parsed()) return RecordCheck(record, out, err);
        if (tailCmd->parsed()) return AnalyticsTail(serviceState, out, err);
        if (notificationsListCmd->parsed()) return NotificationsList(serviceState, out, err);
        if (cloudCmds.list->parsed()) return CloudList(cloud, out, err);
        if (cloudCmds.get->parsed()) return CloudGet(cloud, out, err);
        if (cloudCmds.put->parsed()) return CloudPut(cloud, out, err);
        if (cloudCmds.putRecord->parsed()) return CloudPutRecord(cloud, out, err);
        if (cloudCmds.findOpponent->parsed()) return CloudFindOpponent(cloud, out, err);
        // The account commands lock their data folder themselves, once their arguments are judged.
        if (accountCmds.login->parsed()) return AccountLogin(account, out, err);
        if (accountCmds.link->parsed()) return AccountLink(account, out, err);
        if (accountCmds.show->parsed()) return AccountShow(account, out, err);
    } catch (const std::exception& e) {
        err << "gatehold: unexpected error: " << e.what() << "\n";
        return 1;
    } catch (...) {
        // Something thrown that is not a std::exception has no text to show, so the line goes
        // without one.
        err << "gatehold: unexpected error\n";
        return 1;
    }
    // Reached only when a command was parsed but none of the tests above took it. A new command
    // needs its own test in the chain, or it ends here with code 2 and no message.
    return 2;
}

}  // namespace gatehold::app
