#pragma once
// The settings assets that did not load in this process (missing or broken), with the reason of
// each, so that a run can say at its end that it played on a half-loaded game. An asset that
// loads later clears its entry.
#include <string>
#include <utility>
#include <vector>

namespace gatehold {

class AssetFailures {
public:
    static void Failed(const std::string& resourcePath, const std::string& reason);
    static void Loaded(const std::string& resourcePath);
    // (resource path, reason) in the order they first failed.
    static const std::vector<std::pair<std::string, std::string>>& All();
};

}  // namespace gatehold
