#include "app/ContentCommand.h"

#include <filesystem>

#include "framework/ContentCheck.h"
#include "framework/GameTypes.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold::app {

int ContentCheckCommand(const std::string& configFolder, std::ostream& out, std::ostream& err) {
    platform::Engine::Reset();
    RegisterGameTypes();
    if (!configFolder.empty()) {
        if (!std::filesystem::is_directory(configFolder)) {
            err << "gatehold: --config: no such folder: " << configFolder << "\n";
            return 2;
        }
        platform::Resources::SetConfigRoot(configFolder);
    }
    // The report says it all; the same lines in the log would only repeat it.
    platform::Log::SetConsole(false);
    const auto reports = ContentCheck::Run();
    platform::Log::SetConsole(true);
    size_t problems = 0;
    for (const auto& r : reports) {
        out << r.asset << ": " << (r.errors.empty() ? "ok" : "broken") << (r.counts.empty() ? "" : ", " + r.counts)
            << "\n";
        problems += r.errors.size();
    }
    if (problems == 0) {
        out << "content ok\n";
        return 0;
    }
    for (const auto& r : reports)
        for (const auto& e : r.errors) err << "error: " << e << "\n";
    err << problems << (problems == 1 ? " problem" : " problems") << " in the content of " << platform::Resources::ConfigRoot()
        << "\n";
    return 1;
}

}  // namespace gatehold::app
