/*
 * Draws one trophy-road row from its start, its threshold and a trophy count. SetData binds the
 * row and draws all of it, SetTrophySlider sets both fills for a settled count, and SetTrophy
 * moves the number and bar by one animation step. The shares are worked out from start_ and the
 * bound achievement, so SetData comes before the others.
 */
#include "progression/achievements/AchievementGiftSlot.h"

#include "progression/achievements/UserAchievement.h"

namespace gatehold {

// fillBuffer and currentValueText are not asked for here: the row works without them, and their
// users skip an unset one.
void AchievementGiftSlot::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "reward", reward);
    Need(missing, "vipReward", vipReward);
    Need(missing, "slider", slider);
    Need(missing, "sliderHandle", sliderHandle);
    Need(missing, "requireText", requireText);
}

int32_t AchievementGiftSlot::Threshold() const { return achievement_ ? achievement_->Threshold() : 0; }

void AchievementGiftSlot::ShowHandle(bool shown) {
    if (platform::GameObject* handle = sliderHandle.Get()) handle->SetActive(shown);
}

void AchievementGiftSlot::SetBar(float share) {
    if (platform::Image* bar = slider.Get()) bar->SetFillAmount(share);
}

void AchievementGiftSlot::SetData(Achievement* achievement, int32_t start, int32_t current, int32_t buffer) {
    achievement_ = achievement;
    start_ = start;
    const AchievementDetail* detail = achievement ? achievement->Detail() : nullptr;
    if (AchievementGiftInfo* cell = reward.Get()) cell->InitReward(detail ? detail->reward : RewardDetail(), achievement);
    if (AchievementGiftInfo* cell = vipReward.Get()) cell->InitReward(detail ? detail->vipReward : RewardDetail(), achievement);
    if (platform::Text* text = requireText.Get()) text->text = std::to_string(Threshold());
    SetTrophySlider(current, buffer);
    // InitReward left both cells masked as out of reach; this puts their real state on them.
    if (AchievementGiftInfo* cell = reward.Get()) cell->UpdateMask();
    if (AchievementGiftInfo* cell = vipReward.Get()) cell->UpdateMask();
}

void AchievementGiftSlot::SetTrophySlider(int32_t current, int32_t buffer) {
    if (platform::Text* text = currentValueText.Get()) text->text = std::to_string(current);
    const int32_t threshold = Threshold();
    const float span = static_cast<float>(threshold - start_);
    if (current < threshold) {
        // In a row from 100 to 200, a count of 150 gives a half bar with the handle, 80 an empty
        // bar without it, and 200 a full bar without it.
        const bool inside = current >= start_;
        SetBar(inside && span > 0 ? static_cast<float>(current - start_) / span : 0);
        ShowHandle(inside);
    } else {
        SetBar(1);
        ShowHandle(false);
    }
    if (buffer < 0) return;
    platform::Image* fill = fillBuffer.Get();
    if (!fill) return;
    if (buffer >= threshold)
        fill->SetFillAmount(1);
    else if (buffer >= start_ && span > 0)
        fill->SetFillAmount(static_cast<float>(buffer - start_) / span);
    else
        fill->SetFillAmount(0);
}

float AchievementGiftSlot::GetPercent(int32_t trophy) const {
    const int32_t threshold = Threshold();
    // This test comes first, so a row from 100 to 100 gives 0 at 100 and 1 at 101, with no
    // division by zero.
    if (trophy <= start_) return 0;
    // A row of no span is passed at its start.
    if (threshold <= start_) return 1;
    return static_cast<float>(trophy - start_) / static_cast<float>(threshold - start_);
}

void AchievementGiftSlot::SetTrophy(int32_t trophy) {
    if (platform::Text* text = currentValueText.Get()) text->text = std::to_string(trophy);
    // Not capped by GetPercent: 250 in a row from 100 to 200 gives 1.5, which is cut to 1 below
    // before it reaches the bar.
    float share = GetPercent(trophy);
    if (share >= 1) {
        if (AchievementGiftInfo* cell = reward.Get()) cell->UpdateMask();
        if (AchievementGiftInfo* cell = vipReward.Get()) cell->UpdateMask();
        share = 1;
        ShowHandle(false);
    } else {
        ShowHandle(true);
    }
    SetBar(share);
}

}  // namespace gatehold
