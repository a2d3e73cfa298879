#include "app/Program.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "app/RunCommand.h"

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
    return 2;
}

}  // namespace gatehold::app
