/*
 * Turns game progress and design events into entries of the analytics log, all under one back-end
 * name. A per-engine flag remembers whether Initialize has run, but the two event methods do not
 * consult it, so an event sent before initialisation is logged as well.
 */
#include "platform/services/GameAnalyticsSdk.h"

#include "platform/engine/EngineScopedState.h"
#include "platform/services/AnalyticsLog.h"

namespace gatehold::platform {

namespace {
struct GameAnalyticsState {
    bool initialized = false;
};
bool& Initialized() { return EngineScopedState<GameAnalyticsState>().initialized; }
}  // namespace

const char* ToString(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start: return "Start";
        case GAProgressionStatus::Complete: return "Complete";
        case GAProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return "Undefined";
}

void GameAnalyticsSdk::Initialize() {
    // Setting the flag again changes nothing, yet each call adds another "initialize" entry.
    Initialized() = true;
    AnalyticsLog::Append(kBackend, "initialize", {});
}

bool GameAnalyticsSdk::IsInitialized() { return Initialized(); }

void GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus status, const std::string& progression) {
    AnalyticsLog::Append(kBackend, "progression", {{"status", ToString(status)}, {"progression", progression}});
}

void GameAnalyticsSdk::NewDesignEvent(const std::string& eventId, double value) {
    AnalyticsLog::Append(kBackend, "design", {{"eventId", eventId}, {"value", value}});
}

}  // namespace gatehold::platform
