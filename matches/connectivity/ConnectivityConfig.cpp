#include "matches/connectivity/ConnectivityConfig.h"

namespace gatehold {

std::vector<std::string> ConnectivityConfig::Validate() const {
    std::vector<std::string> problems;
    if (!probeUrl.empty() && probeUrl.rfind("http://", 0) != 0 && probeUrl.rfind("https://", 0) != 0)
        problems.push_back("probeUrl: \"" + probeUrl + "\" is not an http or https address");
    if (!(probeTimeoutSeconds > 0 && probeTimeoutSeconds <= 120))
        problems.push_back("probeTimeoutSeconds: " + std::to_string(probeTimeoutSeconds) + " is not from above 0 to 120");
    return problems;
}

}  // namespace gatehold
