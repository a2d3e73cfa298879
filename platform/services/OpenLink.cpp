/*
 * Appends opened links to a process-wide list, which an engine reset registered on first use
 * empties, and traces each one.
 */
#include "platform/services/OpenLink.h"

#include "platform/Trace.h"
#include "platform/engine/EngineReset.h"

namespace gatehold::platform {
namespace {

std::vector<std::string>& Links() {
    static std::vector<std::string> links;
    static const bool registered = [] {
        RegisterEngineReset([] { links.clear(); });
        return true;
    }();
    (void)registered;
    return links;
}

}  // namespace

void OpenLink::Open(const std::string& link) {
    Links().push_back(link);
    Trace::Emit("app: link opened: " + link);
}

// Returns the live list, so later opens show through the reference.
const std::vector<std::string>& OpenLink::Opened() { return Links(); }

}  // namespace gatehold::platform
