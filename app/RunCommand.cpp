/*
 * Plays one headless run, from the option checks through the boot and the script to the quit. What
 * can be refused without a session is refused first; once the session is open, each way out goes
 * through Finish. The boot may end before the script, during it or after it, and `saidBooted`
 * carries which of these has happened from step to step.
 */
#include "app/RunCommand.h"

#include "app/ContentCommand.h"
#include "app/Session.h"
#include "app/SessionScript.h"
#include "framework/boot/AssetFailures.h"
#include "framework/boot/SceneLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace gatehold::app {

int Run(const RunOptions& options, std::ostream& out, std::ostream& err) {
    // A broken script is found before the boot, not after it.
    std::vector<UiScriptLine> script;
    if (int code = LoadScript(options.scriptFile, script, err)) return code;
    if (!Session::CheckOptions(options.session, err)) return 2;
    // Nobody plays on content the check refuses, and it is judged before anything is written.
    if (!ContentPasses("run", out, err)) return 1;
    Session session;
    if (!session.Open(options.session, err)) return session.OpenFailureCode();
    // Declared after the session, so it is destroyed before the session is.
    TraceToStream trace(out);
    out << "[frame 0] run: progress is kept in the data folder " << session.DataFolder() << "\n";
    out << "[frame 0] run: content from " << platform::Resources::ConfigRoot() << ", seed " << options.session.seed
        << ", clock starts at " << session.StartTime() << "\n";
    out << "[frame 0] run: booting from the \"Boot\" scene\n";
    if (!session.LoadFirstScene("Boot", err)) return Finish(session, 1, "run", out, err);
    const BootState boot = BootUntilFirstViewOrPlayer(session, err);
    if (boot == BootState::Hung) return Finish(session, 1, "run", out, err);
    bool saidBooted = false;
    // Said on the frame the first view shows, within the script as before it.
    const auto sayBooted = [&] {
        // The script runner gets this lambda as well, so it may be called often: it stays silent
        // until Booted() holds, speaks once, and then does nothing.
        if (saidBooted || !Booted()) return;
        saidBooted = true;
        out << "[frame " << platform::Time::frameCount() << "] run: booted: scene \"" << SceneLoader::Ins()->sceneName
            << "\", view \"" << SceneLoader::Ins()->viewOnLoad << "\" on screen\n";
    };
    const auto waits = [&] {
        const std::string at = BootWaitsAt();
        out << "[frame " << platform::Time::frameCount() << "] run: the boot waits for the player at \"" << at << "\"\n";
        err << "gatehold: run: the boot waits for the player at \"" << at << "\"\n";
        return Finish(session, 1, "run", out, err);
    };
    // Called before the boot state is looked at, so that a boot that already shows its first view
    // has `saidBooted` set for the checks below.
    sayBooted();
    if (boot == BootState::WaitsForPlayer) {
        // The player's part of the boot is the script's first.
        if (options.scriptFile.empty()) return waits();
        out << "[frame " << platform::Time::frameCount() << "] run: the boot waits for the player at \"" << BootWaitsAt()
            << "\": the script starts there\n";
    }
    // Nobody plays on a half-loaded game.
    if (saidBooted && !AssetFailures::All().empty()) return Finish(session, 1, "run", out, err);
    if (!options.scriptFile.empty()) {
        if (!RunScript(script, options.scriptFile, session, out, err, sayBooted)) return Finish(session, 1, "run", out, err);
        out << "[frame " << platform::Time::frameCount() << "] script: done\n";
    }
    // The script can end with the boot still short of its first view. If the boot waits for the
    // player, no input is left to come. Otherwise it gets another stretch of frames, after which
    // the same question is asked again, since it may have reached a new wait.
    if (!saidBooted) {
        if (!BootWaitsAt().empty()) return waits();
        if (BootUntilFirstViewOrPlayer(session, err) == BootState::Hung) return Finish(session, 1, "run", out, err);
        if (!BootWaitsAt().empty()) return waits();
        sayBooted();
        // The check ahead of the script was skipped for this boot, which had not ended by then.
        if (!AssetFailures::All().empty()) return Finish(session, 1, "run", out, err);
    }
    // At 1/60 s a step, 120 extra frames hand the session 2 seconds; zero or a negative count
    // steps none.
    for (int64_t i = 0; i < options.extraFrames; ++i) session.StepFrame(kFrameSeconds);
    // The exit code is what Finish returns, not the 0 passed in.
    const int code = Finish(session, 0, "run", out, err);
    out << "[frame " << platform::Time::frameCount() << "] run: quit\n";
    return code;
}

}  // namespace gatehold::app
