#pragma once
// One rung of the rank ladder: the rank's medal and threshold, and the bar towards the next
// rank with, on the player's current rank, the marker and the player's trophies.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "progression/UIRankMedal.h"

namespace gatehold {

class RankConfig;

class RankProgressSlot : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(RankProgressSlot)
public:
    // The width of the top rung, which has no bar to a next rank.
    static constexpr float kLastWidth = 45;

    platform::ObjectRef<UIRankMedal> rankMedal;
    platform::ObjectRef<platform::Text> rankTrophyText;
    // A filled image: its fill is the way from this rank to the next.
    platform::ObjectRef<platform::Image> slider;
    platform::ObjectRef<platform::GameObject> sliderHandle;
    platform::ObjectRef<platform::Text> trophyText;

    template <class V>
    void Visit(V& v) {
        v("rankMedal", rankMedal);
        v("rankTrophyText", rankTrophyText);
        v("slider", slider);
        v("sliderHandle", sliderHandle);
        v("trophyText", trophyText);
    }

    // Fills the rung for `rank` (none: the rung shows no medal and an empty bar), the rank above
    // it (none for the top rung) and whether it is the player's current rank, with the "Trophy"
    // stat as the player's trophies.
    void SetUpConfig(const RankConfig* rank, const RankConfig* nextRank, bool isActive);

    // The bar's fill for a rung from `rankTrophy` to `nextTrophy` at `trophies`. The current
    // rung shows how far the player is from its threshold to the next; any other rung is full
    // when its threshold is below the trophies and empty otherwise. A next threshold not above
    // the rung's own leaves no way to measure: full.
    static float SliderValue(int32_t rankTrophy, int32_t nextTrophy, int32_t trophies, bool isActive);

    void MissingParts(std::vector<std::string>& missing) const override;

private:
    // The width the rung had before it was narrowed as the top one; below 0 while it is not.
    float fullWidth_ = -1;
};

}  // namespace gatehold
