/*
 * Checks the probe settings and returns one finding per bad field, none when both are usable.
 */
#include "matches/connectivity/ConnectivityConfig.h"

#include "framework/definitions/AssetCheck.h"

namespace gatehold {

std::vector<std::string> ConnectivityConfig::Validate() const {
    AssetCheck check(ResourcePath() + ".json");
    if (!probeUrl.empty() && probeUrl.rfind("http://", 0) != 0 && probeUrl.rfind("https://", 0) != 0)
        check.Add("probeUrl", "", "\"" + probeUrl + "\" is not an http or https address");
    // Written as a negated range so that NaN, which fails every ordered comparison, is reported
    // too.
    if (!(probeTimeoutSeconds > 0 && probeTimeoutSeconds <= 120))
        check.Add("probeTimeoutSeconds", "", std::to_string(probeTimeoutSeconds) + " is not above 0 and at most 120");
    return check.Take();
}

}  // namespace gatehold
