#pragma once
// Where the connectivity probe looks. Without an address no page is fetched: the platform's
// reachability flag alone decides, and nothing leaves the machine.
#include <string>
#include <vector>

#include "framework/boot/SingletonScriptObject.h"

namespace gatehold {

class ConnectivityConfig : public SingletonScriptObject<ConnectivityConfig> {
    GATEHOLD_ASSET(ConnectivityConfig)
public:
    // An always-available page fetched with a plain GET; empty for none.
    std::string probeUrl;
    // A probe that has not answered in this time counts as offline.
    float probeTimeoutSeconds = 10;

    template <class V>
    void Visit(V& v) {
        v("probeUrl", probeUrl);
        v("probeTimeoutSeconds", probeTimeoutSeconds);
    }

    // An address that is no web page, a time-out that is not a few seconds.
    std::vector<std::string> Validate() const;
};

}  // namespace gatehold
