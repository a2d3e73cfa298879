/*
 * Runs the content check and turns its reports into output, either as a command that prints a line
 * for each asset or as a gate that stays silent when the content passes. Both take their reports
 * from RunQuietly and go by the total number of errors.
 */
#include "app/ContentCommand.h"

#include <vector>

#include "app/CleanStart.h"
#include "app/ContentCheck.h"
#include "platform/Log.h"
#include "platform/engine/Resources.h"

namespace gatehold::app {

namespace {

std::vector<AssetReport> RunQuietly() {
    // The report says it all; the same lines in the log would only repeat it.
    platform::Log::SetConsole(false);
    // Both entry points run the check through here, so console logging is off only during the
    // check and on again before either prints.
    auto reports = ContentCheck::Run();
    platform::Log::SetConsole(true);
    return reports;
}

size_t Problems(const std::vector<AssetReport>& reports) {
    size_t problems = 0;
    for (const auto& r : reports) problems += r.errors.size();
    return problems;
}

void PrintProblems(const std::vector<AssetReport>& reports, std::ostream& err) {
    const size_t problems = Problems(reports);
    for (const auto& r : reports)
        for (const auto& e : r.errors) err << "error: " << e << "\n";
    err << problems << (problems == 1 ? " problem" : " problems") << " in the content of " << platform::Resources::ConfigRoot()
        << "\n";
}

}  // namespace

// Exit code 2 means the start failed and nothing was checked, 1 that there are problems.
int ContentCheckCommand(const std::string& configFolder, std::ostream& out, std::ostream& err) {
    if (!CleanStart(configFolder, err)) return 2;
    const auto reports = RunQuietly();
    for (const auto& r : reports) {
        std::string state = r.errors.empty() ? "" : "broken";
        // Both parts can apply: an asset that did not load reads `broken, not checked (read
        // errors)`.
        if (!r.notChecked.empty()) state += (state.empty() ? "" : ", ") + std::string("not checked (") + r.notChecked + ")";
        if (state.empty()) state = "ok";
        out << r.asset << ": " << state << (r.counts.empty() ? "" : ", " + r.counts) << "\n";
    }
    // Only errors count, so a report that is merely not checked does not fail the command by
    // itself.
    if (Problems(reports) == 0) {
        out << "content ok\n";
        return 0;
    }
    PrintProblems(reports, err);
    return 1;
}

// Takes no folder and does no CleanStart, so the caller must have set up the content first.
bool ContentPasses(const char* command, std::ostream& out, std::ostream& err) {
    const auto reports = RunQuietly();
    if (Problems(reports) == 0) return true;
    const std::string head = std::string("[frame 0] ") + command + ": ";
    for (const auto& r : reports)
        if (r.notChecked == "read errors" && r.asset.rfind("GameAssets/", 0) == 0)
            out << head << "the settings asset " << r.asset << " did not load\n";
    out << head << "the content check refuses the content of " << platform::Resources::ConfigRoot() << "\n";
    PrintProblems(reports, err);
    return false;
}

}  // namespace gatehold::app
