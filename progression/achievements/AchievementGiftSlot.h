#pragma once
// One row of the trophy road: its threshold, its bar from the previous row's threshold (the
// start) to its own, with a second fill for the best trophy count reached and a handle at the
// bar's end while the count lies inside the row, and its two reward cells.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "progression/achievements/AchievementGiftInfo.h"

namespace gatehold {

class Achievement;

class AchievementGiftSlot : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(AchievementGiftSlot)
public:
    platform::ObjectRef<AchievementGiftInfo> reward;
    platform::ObjectRef<AchievementGiftInfo> vipReward;
    // Filled images: the bar and the best count's fill, 0 to 1.
    platform::ObjectRef<platform::Image> slider;
    platform::ObjectRef<platform::Image> fillBuffer;
    platform::ObjectRef<platform::GameObject> sliderHandle;
    platform::ObjectRef<platform::Text> requireText;
    platform::ObjectRef<platform::Text> currentValueText;

    template <class V>
    void Visit(V& v) {
        v("reward", reward);
        v("vipReward", vipReward);
        v("slider", slider);
        v("fillBuffer", fillBuffer);
        v("sliderHandle", sliderHandle);
        v("requireText", requireText);
        v("currentValueText", currentValueText);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // Binds the row: the achievement, where its bar starts, the trophies shown and the best
    // count (the second fill; below 0 it is left as it is).
    void SetData(Achievement* achievement, int32_t start, int32_t current, int32_t buffer);
    void SetTrophySlider(int32_t current, int32_t buffer);
    // The bar's share at that count: 0 at or below the start, above 1 past the threshold.
    float GetPercent(int32_t trophy) const;
    // One step of an animation: the count shown and the bar at it; the cells' masks follow once
    // the bar is full.
    void SetTrophy(int32_t trophy);
    void ShowHandle(bool shown);
    void SetBar(float share);

    int32_t StartValue() const { return start_; }
    int32_t Threshold() const;
    Achievement* GetAchievement() const { return achievement_; }

private:
    Achievement* achievement_ = nullptr;
    int32_t start_ = 0;
};

}  // namespace gatehold
