#include "app/SessionScript.h"

#include <filesystem>

#include "app/RunCommand.h"
#include "framework/boot/SceneLoader.h"
#include "platform/engine/Time.h"
#include "presentation/views/ViewManager.h"

namespace gatehold::app {

int LoadScript(const std::string& file, std::vector<UiScriptLine>& lines, std::ostream& err) {
    if (file.empty()) return 0;
    std::string error;
    if (UiScript::ParseFile(file, lines, error)) return 0;
    err << "gatehold: --script: " << error << "\n";
    // A file that cannot be read is a bad option; a script with a bad line failed.
    return std::filesystem::is_regular_file(file) ? 1 : 2;
}

bool BootToFirstView(Session& session, std::ostream& err) {
    auto booted = [] {
        if (!SceneLoader::Exists() || !ViewManager::Exists()) return false;
        const std::string& view = SceneLoader::Ins()->viewOnLoad;
        return !view.empty() && ViewManager::Ins()->CurrentShow(view);
    };
    for (int64_t frames = 0; !booted(); ++frames) {
        if (frames >= kBootFrameLimit) {
            err << "gatehold: the boot did not reach its first view within " << kBootFrameLimit << " frames\n";
            return false;
        }
        session.StepFrame(kFrameSeconds);
    }
    return true;
}

bool RunScript(const std::vector<UiScriptLine>& lines, const std::string& name, Session& session, std::ostream& out,
               std::ostream& err) {
    UiScriptContext context;
    context.stepFrame = [&session] { session.StepFrame(kFrameSeconds); };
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
