#include "app/RunCommand.h"

#include <filesystem>

#include "app/Session.h"
#include "app/UiScript.h"
#include "framework/boot/SceneLoader.h"
#include "platform/Trace.h"
#include "presentation/views/ViewManager.h"

namespace gatehold::app {

int Run(const RunOptions& options, std::ostream& out, std::ostream& err) {
    // A broken script is found before the boot, not after it.
    std::vector<UiScriptLine> script;
    if (!options.scriptFile.empty()) {
        std::string error;
        if (!UiScript::ParseFile(options.scriptFile, script, error)) {
            err << "gatehold: --script: " << error << "\n";
            // A file that cannot be read is a bad option; a script with a bad line failed.
            return std::filesystem::is_regular_file(options.scriptFile) ? 1 : 2;
        }
    }
    Session session;
    if (!session.Open({options.dataFolder, options.configFolder, options.seed, options.now, options.remoteConfigFile}, err)) return 2;
    int listener = platform::Trace::Add([&out](int64_t frame, const std::string& line) {
        out << "[frame " << frame << "] " << line << "\n";
    });
    out << "[frame 0] run: data folder " << session.DataFolder() << ", seed " << options.seed << ", now "
        << session.StartTime() << "\n";
    if (!session.LoadFirstScene("Boot", err)) return 1;

    // Booted once the view named for the loaded scene is on screen.
    auto booted = [] {
        if (!SceneLoader::Exists() || !ViewManager::Exists()) return false;
        const std::string& view = SceneLoader::Ins()->viewOnLoad;
        return !view.empty() && ViewManager::Ins()->CurrentShow(view);
    };
    int64_t frames = 0;
    while (!booted()) {
        if (++frames > kBootFrameLimit) {
            err << "gatehold: the boot did not reach its first view within " << kBootFrameLimit << " frames\n";
            session.Quit();
            return 1;
        }
        session.StepFrame(kFrameSeconds);
    }
    out << "[frame " << platform::Time::frameCount() << "] run: booted\n";
    if (!options.scriptFile.empty()) {
        UiScriptContext context;
        context.stepFrame = [&session] { session.StepFrame(kFrameSeconds); };
        context.frameSeconds = kFrameSeconds;
        context.out = &out;
        context.dumpHeader = [](const UiScriptLine& line) {
            return "[frame " + std::to_string(platform::Time::frameCount()) + "] script: dump (line " +
                   std::to_string(line.number) + ")\n";
        };
        std::string error;
        if (!UiScript::Run(script, options.scriptFile, context, error)) {
            err << "gatehold: " << error << "\n";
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
