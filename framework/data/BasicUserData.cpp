#include "framework/data/BasicUserData.h"

#include "services/analytics/TrackingManager.h"

namespace gatehold {

void BasicUserData::ApplyLevelStage(int32_t newLevel, int32_t newStage) {
    const bool levelChanged = newLevel != level;
    const bool stageChanged = newStage != stage;
    level = newLevel;
    stage = newStage;
    SaveAndNotify({kLevelScope});
    // After quit there is no tracker to report to; the new pair is saved all the same.
    TrackingManager* tracking = TrackingManager::Ins();
    if (!tracking) return;
    if (levelChanged) tracking->sendTrackingLevelComplete(level);
    if (stageChanged) tracking->sendTrackingStageUp(level, stage);
}

}  // namespace gatehold
