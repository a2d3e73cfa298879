#pragma once
// The steps `run` and `play` share: reading the --script, booting to the first view, and running
// the script on the session's frames.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Session.h"
#include "app/UiScript.h"

namespace gatehold::app {

// The trace listener of one command, removed on every way out of it: every line, or only those
// that start with `onlyPrefix`.
class TraceToStream {
public:
    explicit TraceToStream(std::ostream& out, std::string onlyPrefix = {});
    ~TraceToStream();
    TraceToStream(const TraceToStream&) = delete;
    TraceToStream& operator=(const TraceToStream&) = delete;

private:
    int id_;
};

// Quits the session and says what the command could not load or save, each line headed by the
// frame and `command`; 1 when a settings asset did not load or progress was not saved, else
// `code`.
int Finish(Session& session, int code, const char* command, std::ostream& out, std::ostream& err);

// 0 when the script reads and checks (or there is none); else the exit code, with the reason on
// `err`: 1 for a bad line, 2 for a file that cannot be read.
int LoadScript(const std::string& file, std::vector<UiScriptLine>& lines, std::ostream& err);
// Whether the view named for the loaded scene is on screen.
bool Booted();
// The dialog at which a boot step waits for the player; empty when it waits for nobody.
std::string BootWaitsAt();
enum class BootState { Booted, WaitsForPlayer, Hung };
// Steps frames until the view named for the loaded scene is on screen or a boot step waits for
// the player; Hung (said on `err`) when neither comes.
BootState BootUntilFirstViewOrPlayer(Session& session, std::ostream& err);
// Steps frames until the view named for the loaded scene is on screen; false (said on `err`)
// when the boot hangs, or waits for a player nobody is there to be ("`command`: the boot waits
// for the player at ...").
bool BootToFirstView(Session& session, std::ostream& err, const char* command = nullptr);
// Opens a session, boots it to the first view, runs `work` and quits; the exit code of `work`
// unless the boot, the assets or the save fail (each said on `err`, headed by `command`).
int WithBootedSession(const SessionOptions& options, const char* command, std::ostream& out, std::ostream& err,
                      const std::function<int(Session&)>& work);
// The same on the save block `Block::Ins()`; 1 with "the `what` is not available" without one.
template <class Block>
int WithBootedBlock(const SessionOptions& options, const char* command, const char* what, std::ostream& out,
                    std::ostream& err, const std::function<int(Block&)>& work) {
    return WithBootedSession(options, command, out, err, [&](Session&) {
        Block* block = Block::Ins();
        if (!block) {
            err << "gatehold: the " << what << " is not available\n";
            return 1;
        }
        return work(*block);
    });
}
// Runs the lines on the session's frames, dumps headed by their frame; false (said on `err`) when
// a command fails. `afterFrame` runs after each frame the script steps.
bool RunScript(const std::vector<UiScriptLine>& lines, const std::string& name, Session& session, std::ostream& out,
               std::ostream& err, std::function<void()> afterFrame = {});

}  // namespace gatehold::app
