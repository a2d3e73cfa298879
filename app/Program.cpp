#include "app/Program.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "app/ContentCommand.h"
#include "app/PlayCommand.h"
#include "app/RunCommand.h"
#include "app/SaveCommand.h"

namespace gatehold::app {

int RunProgram(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli{"gatehold: the game's logic, headless"};
    cli.require_subcommand(1);
    cli.set_help_all_flag("--help-all", "List every command and option");

    RunOptions run;
    auto* runCmd = cli.add_subcommand("run", "Boot to the main screen, then quit cleanly");
    runCmd->add_option("--data", run.dataFolder, "Data folder for progress and preferences (default: the user's data folder)");
    runCmd->add_option("--config", run.configFolder, "Folder of the settings assets, scenes and prefabs (default: the shipped content)");
    runCmd->add_option("--seed", run.seed, "Seed of the random source")->check(CLI::NonNegativeNumber);
    runCmd->add_option("--now", run.now, "Wall-clock start, ISO-8601 (e.g. 2026-12-25T10:00:00Z; default: now)");
    runCmd->add_option("--frames", run.extraFrames, "Frames to run after the main screen shows")->check(CLI::NonNegativeNumber);
    runCmd->add_option("--script", run.scriptFile, "UI script to run once the main screen shows (see README)");

    PlayOptions play;
    auto* playCmd = AddPlayCommand(cli, play);

    SaveOptions save;
    auto* saveCmd = cli.add_subcommand("save", "Inspect and write the save files of a data folder");
    saveCmd->require_subcommand(1);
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

    std::string contentConfig;
    auto* contentCmd = cli.add_subcommand("content", "Check the settings assets");
    contentCmd->require_subcommand(1);
    auto* checkCmd = contentCmd->add_subcommand("check", "Load every settings asset; report counts and problems");
    checkCmd->add_option("--config", contentConfig, "Folder of the settings assets (default: the shipped content)");

    try {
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

    if (runCmd->parsed()) return Run(run, out, err);
    if (playCmd->parsed()) return Play(play, out, err);
    if (listCmd->parsed()) return SaveList(save, out, err);
    if (dumpCmd->parsed()) return SaveDump(save, out, err);
    if (encodeCmd->parsed()) return SaveEncode(save, out, err);
    if (checkCmd->parsed()) return ContentCheckCommand(contentConfig, out, err);
    return 2;
}

}  // namespace gatehold::app
