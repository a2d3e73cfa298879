/*
 * Takes a command from an opened session to its exit code: it steps frames until the boot shows
 * its view or stops for the player, runs the work, then quits and reports. WithBootedSession
 * chains these steps, while RunScript lets a script step the same session's frames. Load and save
 * failures are gathered in shared state during the run, and Finish turns them into the code.
 */
#include "app/SessionScript.h"

#include <filesystem>
#include <utility>

#include "app/RunCommand.h"
#include "framework/boot/AssetFailures.h"
#include "framework/boot/BootLoader.h"
#include "platform/engine/Engine.h"
#include "framework/data/LocalData.h"
#include "framework/boot/SceneLoader.h"
#include "platform/Trace.h"
#include "platform/engine/Time.h"
#include "presentation/views/ViewManager.h"

namespace gatehold::app {

// The listener writes to `out` by reference until the destructor removes it, so the stream must
// outlive this object.
TraceToStream::TraceToStream(std::ostream& out, std::string onlyPrefix)
    : id_(platform::Trace::Add([&out, prefix = std::move(onlyPrefix)](int64_t frame, const std::string& line) {
          // Searching backwards from position 0 can match only at the start of the line, which
          // makes this a prefix test; an empty prefix matches every line.
          if (line.rfind(prefix, 0) == 0) out << "[frame " << frame << "] " << line << "\n";
      })) {}

TraceToStream::~TraceToStream() { platform::Trace::Remove(id_); }

int Finish(Session& session, int code, const char* command, std::ostream& out, std::ostream& err) {
    // Quitting comes first because the quit hooks still save: a write that fails there must be
    // counted in the problems read below.
    session.Quit();
    const auto frame = [command] {
        return "[frame " + std::to_string(platform::Time::frameCount()) + "] " + command + ": ";
    };
    for (const auto& [asset, reason] : AssetFailures::All()) {
        out << frame() << "the settings asset " << asset << " did not load\n";
        err << "gatehold: the settings asset " << asset << " did not load: " << reason << "\n";
        // Overrides whatever the work returned, success or another failure code.
        code = 1;
    }
    const LocalData::SaveProblems& problems = LocalData::Problems();
    // Blocks moved aside are reported but leave the exit code as it is.
    for (const auto& line : problems.movedAside) out << frame() << line << "\n";
    for (const auto& line : problems.notWritten) {
        out << frame() << "not saved: " << line << "\n";
        err << "gatehold: not saved: " << line << "\n";
    }
    // Either sign of a lost save is enough. The total adds both counters: 3 good writes and 1
    // failed one read "1 of 4 writes failed".
    if (!problems.notWritten.empty() || problems.failedWrites > 0) {
        out << frame() << "progress not saved\n";
        err << "gatehold: progress not saved (" << problems.failedWrites << " of "
            << problems.writes + problems.failedWrites << " writes failed, " << problems.notWritten.size()
            << " blocks not written; see the log)\n";
        code = 1;
    }
    return code;
}

int LoadScript(const std::string& file, std::vector<UiScriptLine>& lines, std::ostream& err) {
    if (file.empty()) return 0;
    std::string error;
    if (UiScript::ParseFile(file, lines, error)) return 0;
    err << "gatehold: --script: " << error << "\n";
    // A file that cannot be read is a bad option; a script with a bad line failed.
    return std::filesystem::is_regular_file(file) ? 1 : 2;
}

bool Booted() {
    if (!SceneLoader::Exists() || !ViewManager::Exists()) return false;
    // A scene that names no view never counts as booted.
    const std::string& view = SceneLoader::Ins()->viewOnLoad;
    return !view.empty() && ViewManager::Ins()->CurrentShow(view);
}

std::string BootWaitsAt() {
    // Loaders between steps have no current step and are passed over; the first step that names a
    // dialog wins.
    for (const BootLoader* loader : platform::Engine::FindObjectsOfType<BootLoader>())
        if (const LoadingStep* step = loader->currLoadingStep.Get())
            if (std::string at = step->WaitingForPlayer(); !at.empty()) return at;
    return {};
}

BootState BootUntilFirstViewOrPlayer(Session& session, std::ostream& err) {
    // The state is tested before each step, so a session already booted steps no frame. With a
    // limit of N, N frames are stepped and the state after the last is still tested before giving
    // up.
    for (int64_t frames = 0; !Booted(); ++frames) {
        if (!BootWaitsAt().empty()) return BootState::WaitsForPlayer;
        if (frames >= kBootFrameLimit) {
            err << "gatehold: the boot did not reach its first view within " << kBootFrameLimit << " frames\n";
            return BootState::Hung;
        }
        session.StepFrame(kFrameSeconds);
    }
    return BootState::Booted;
}

bool BootToFirstView(Session& session, std::ostream& err, const char* command) {
    // Only the wait for the player is reported below, as a hung boot has already been reported by
    // the call.
    const BootState state = BootUntilFirstViewOrPlayer(session, err);
    if (state == BootState::WaitsForPlayer)
        err << "gatehold: " << (command ? std::string(command) + ": " : std::string()) << "the boot waits for the player at \""
            << BootWaitsAt() << "\"\n";
    return state == BootState::Booted;
}

int WithBootedSession(const SessionOptions& options, const char* command, std::ostream& out, std::ostream& err,
                      const std::function<int(Session&)>& work) {
    Session session;
    // A session that did not open has nothing to finish, so this is the one return that bypasses
    // `done`.
    if (!session.Open(options, err)) return session.OpenFailureCode();
    auto done = [&](int code) { return Finish(session, code, command, out, err); };
    if (!session.LoadFirstScene("Boot", err) || !BootToFirstView(session, err, command)) return done(1);
    // Finish would turn these failures into 1 anyway; the early return keeps `work` from running
    // without its settings.
    if (!AssetFailures::All().empty()) return done(1);
    return done(work(session));
}

bool RunScript(const std::vector<UiScriptLine>& lines, const std::string& name, Session& session, std::ostream& out,
               std::ostream& err, std::function<void()> afterFrame) {
    UiScriptContext context;
    // The session is held by reference and `afterFrame` by copy; the callback runs once the frame
    // and the wall clock have both advanced.
    context.stepFrame = [&session, afterFrame] {
        session.StepFrame(kFrameSeconds);
        if (afterFrame) afterFrame();
    };
    context.frameSeconds = kFrameSeconds;
    context.out = &out;
    context.dumpHeader = [](const UiScriptLine& line) {
        return "[frame " + std::to_string(platform::Time::frameCount()) + "] script: dump (line " +
               std::to_string(line.number) + ")\n";
    };
    std::string error;
    if (UiScript::Run(lines, name, context, error)) return true;
    err << "gatehold: " << error << "\n";
    return false;
}

}  // namespace gatehold::app
