/*
 * Fills one ladder rung from its own rank row, the row above it and the trophy stat. SetUpConfig
 * writes to whichever widgets are present and takes the bar's fill from SliderValue. A rung with
 * no rank above it is narrowed and its earlier width remembered, so that a later set-up with a
 * next rank can widen it again.
 */
#include "progression/ranks/RankProgressSlot.h"

#include <string>

#include "framework/data/UserProperty.h"
#include "platform/ui/RectTransform.h"
#include "progression/RankConfig.h"

namespace gatehold {

float RankProgressSlot::SliderValue(int32_t rankTrophy, int32_t nextTrophy, int32_t trophies, bool isActive) {
    // The comparison is strict: a rung that is not current and whose threshold equals the trophies
    // stays empty.
    if (!isActive) return rankTrophy < trophies ? 1.0f : 0.0f;
    // Differences in 64 bits: thresholds and trophies span the whole 32-bit range of the data.
    const int64_t span = static_cast<int64_t>(nextTrophy) - rankTrophy;
    if (span <= 0) return 1.0f;
    const int64_t left = static_cast<int64_t>(nextTrophy) - trophies;
    // From 100 to 300 with 150 trophies, 150 of 200 are left, a fill of 0.25.
    return 1.0f - static_cast<float>(left) / static_cast<float>(span);
}

void RankProgressSlot::SetUpConfig(const RankConfig* rank, const RankConfig* nextRank, bool isActive) {
    const int32_t trophies = UserProperty::Trophy().AsInt();
    if (UIRankMedal* medal = rankMedal.Get()) medal->SetRank(rank);
    if (platform::Text* text = rankTrophyText.Get()) text->SetText(rank ? std::to_string(rank->trophy) : std::string());
    if (platform::Text* text = trophyText.Get()) text->SetText(std::to_string(trophies));
    if (platform::Image* bar = slider.Get()) {
        bar->gameObject().SetActive(nextRank != nullptr);
        bar->SetFillAmount(rank && nextRank ? SliderValue(rank->trophy, nextRank->trophy, trophies, isActive) : 0.0f);
    }
    if (platform::GameObject* handle = sliderHandle.Get()) handle->SetActive(isActive);
    auto& rect = platform::RectTransform::Of(gameObject());
    if (!nextRank) {
        // Measured only on the first narrowing; a repeat would record the narrowed width as the
        // full one.
        if (fullWidth_ < 0) fullWidth_ = rect.LocalRect().width;
        rect.SetSizeWithCurrentAnchors(0, kLastWidth);
    } else if (fullWidth_ >= 0) {
        // The table grew above this rung since it was the top one.
        rect.SetSizeWithCurrentAnchors(0, fullWidth_);
        // Back to "not narrowed", so the next narrowing measures afresh.
        fullWidth_ = -1;
    }
}

void RankProgressSlot::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "rankMedal", rankMedal);
    Need(missing, "rankTrophyText", rankTrophyText);
    Need(missing, "slider", slider);
    Need(missing, "sliderHandle", sliderHandle);
    Need(missing, "trophyText", trophyText);
}

}  // namespace gatehold
