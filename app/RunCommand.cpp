#include "app/RunCommand.h"

#include "app/Session.h"
#include "app/SessionScript.h"
#include "platform/Trace.h"
#include "platform/engine/Time.h"

namespace gatehold::app {

int Run(const RunOptions& options, std::ostream& out, std::ostream& err) {
    // A broken script is found before the boot, not after it.
    std::vector<UiScriptLine> script;
    if (int code = LoadScript(options.scriptFile, script, err)) return code;
    Session session;
    if (!session.Open({options.dataFolder, options.configFolder, options.seed, options.now}, err)) return 2;
    int listener = platform::Trace::Add([&out](int64_t frame, const std::string& line) {
        out << "[frame " << frame << "] " << line << "\n";
    });
    out << "[frame 0] run: data folder " << session.DataFolder() << ", seed " << options.seed << ", now "
        << session.StartTime() << "\n";
    if (!session.LoadFirstScene("Boot", err)) return 1;

    if (!BootToFirstView(session, err)) {
        session.Quit();
        return 1;
    }
    out << "[frame " << platform::Time::frameCount() << "] run: booted\n";
    if (!options.scriptFile.empty()) {
        if (!RunScript(script, options.scriptFile, session, out, err)) {
            session.Quit();
            platform::Trace::Remove(listener);
            return 1;
        }
        out << "[frame " << platform::Time::frameCount() << "] script: done\n";
    }
    for (int64_t i = 0; i < options.extraFrames; ++i) session.StepFrame(kFrameSeconds);
    session.Quit();
    out << "[frame " << platform::Time::frameCount() << "] run: quit\n";
    platform::Trace::Remove(listener);
    return 0;
}

}  // namespace gatehold::app
