#pragma once
// Stand-in of the platform's open-link facility: the device hands a link (a web address, a
// store page) to whatever opens it. Here nothing opens: each link is recorded, in order, and
// traced as "app: link opened: LINK", so a run and a test can see what the game asked for.
// Main thread only; part of the engine's process reset.
#include <string>
#include <vector>

namespace gatehold::platform {

class OpenLink {
public:
    OpenLink() = delete;

    static void Open(const std::string& link);
    // Every link opened since the last reset, oldest first.
    static const std::vector<std::string>& Opened();
};

}  // namespace gatehold::platform
