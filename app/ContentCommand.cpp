#include "app/ContentCommand.h"

#include "app/CleanStart.h"
#include "app/ContentCheck.h"
#include "platform/Log.h"
#include "platform/engine/Resources.h"

namespace gatehold::app {

int ContentCheckCommand(const std::string& configFolder, std::ostream& out, std::ostream& err) {
    if (!CleanStart(configFolder, err)) return 2;
    // The report says it all; the same lines in the log would only repeat it.
    platform::Log::SetConsole(false);
    const auto reports = ContentCheck::Run();
    platform::Log::SetConsole(true);
    size_t problems = 0;
    for (const auto& r : reports) {
        std::string state = r.errors.empty() ? "" : "broken";
        if (!r.notChecked.empty()) state += (state.empty() ? "" : ", ") + std::string("not checked (") + r.notChecked + ")";
        if (state.empty()) state = "ok";
        out << r.asset << ": " << state << (r.counts.empty() ? "" : ", " + r.counts) << "\n";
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
