#pragma once
// Stand-in of the GameAnalytics SDK: progression and design events, each recorded in the
// analytics log under the back-end "GameAnalytics".
#include <cstdint>
#include <string>

namespace gatehold::platform {

enum class GAProgressionStatus { Start, Complete, Fail };

class GameAnalyticsSdk {
public:
    GameAnalyticsSdk() = delete;
    static constexpr const char* kBackend = "GameAnalytics";

    static void Initialize();
    static bool IsInitialized();
    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression);
    static void NewDesignEvent(const std::string& eventId, double value);
};

const char* ToString(GAProgressionStatus status);

}  // namespace gatehold::platform
