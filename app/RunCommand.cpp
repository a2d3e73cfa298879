#include "app/RunCommand.h"

#include <filesystem>

#include "app/Session.h"
#include "app/UiScript.h"
#include "framework/boot/AssetFailures.h"
#include "framework/boot/SceneLoader.h"
#include "framework/data/LocalData.h"
#include "platform/Trace.h"
#include "presentation/views/ViewManager.h"

namespace gatehold::app {
namespace {

// The trace listener of one run, removed on every way out of it.
class TraceToStream {
public:
    explicit TraceToStream(std::ostream& out)
        : id_(platform::Trace::Add([&out](int64_t frame, const std::string& line) {
              out << "[frame " << frame << "] " << line << "\n";
          })) {}
    ~TraceToStream() { platform::Trace::Remove(id_); }
    TraceToStream(const TraceToStream&) = delete;
    TraceToStream& operator=(const TraceToStream&) = delete;

private:
    int id_;
};

// Quits the session and says what the run could not load or save; 1 when a settings asset
// did not load or progress was not saved, else `code`.
int Finish(Session& session, int code, std::ostream& out, std::ostream& err) {
    session.Quit();
    const auto frame = [] { return "[frame " + std::to_string(platform::Time::frameCount()) + "] run: "; };
    for (const auto& [asset, reason] : AssetFailures::All()) {
        out << frame() << "the settings asset " << asset << " did not load\n";
        err << "gatehold: the settings asset " << asset << " did not load: " << reason << "\n";
        code = 1;
    }
    const LocalData::SaveProblems& problems = LocalData::Problems();
    for (const auto& line : problems.movedAside) out << frame() << line << "\n";
    for (const auto& line : problems.notWritten) {
        out << frame() << "not saved: " << line << "\n";
        err << "gatehold: not saved: " << line << "\n";
    }
    if (!problems.notWritten.empty() || problems.failedWrites > 0) {
        out << frame() << "progress not saved\n";
        err << "gatehold: progress not saved (" << problems.failedWrites << " of "
            << problems.writes + problems.failedWrites << " writes failed, " << problems.notWritten.size()
            << " blocks not written; see the log)\n";
        code = 1;
    }
    return code;
}

}  // namespace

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
    TraceToStream trace(out);
    out << "[frame 0] run: data folder " << session.DataFolder() << ", seed " << options.seed << ", now "
        << session.StartTime() << "\n";
    if (!session.LoadFirstScene("Boot", err)) return Finish(session, 1, out, err);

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
            return Finish(session, 1, out, err);
        }
        session.StepFrame(kFrameSeconds);
    }
    out << "[frame " << platform::Time::frameCount() << "] run: booted\n";
    // Nobody plays on a half-loaded game.
    if (!AssetFailures::All().empty()) return Finish(session, 1, out, err);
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
            return Finish(session, 1, out, err);
        }
        out << "[frame " << platform::Time::frameCount() << "] script: done\n";
    }
    for (int64_t i = 0; i < options.extraFrames; ++i) session.StepFrame(kFrameSeconds);
    const int code = Finish(session, 0, out, err);
    out << "[frame " << platform::Time::frameCount() << "] run: quit\n";
    return code;
}

}  // namespace gatehold::app
