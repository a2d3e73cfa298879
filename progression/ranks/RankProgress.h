#pragma once
// The rank ladder: one rung per row of the rank table, laid out under `content`, set up from the
// player's trophies each time the ladder is shown and scrolled to the player's rung a moment
// later. Trophies below the first threshold leave the ladder without a current rung.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "presentation/views/LayoutParts.h"
#include "progression/ranks/RankProgressSlot.h"

namespace gatehold {

class RankProgress : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(RankProgress)
public:
    // Real seconds between showing and the scroll to the player's rung, and the scroll's length.
    static constexpr double kSnapDelay = 0.1;
    static constexpr float kSnapDuration = 0.5f;

    platform::ObjectRef<platform::RectTransform> content;
    // Copied under `content` for each row beyond the rungs already there.
    platform::ObjectRef<RankProgressSlot> rankSlotTemplate;
    platform::ObjectRef<platform::ScrollRect> achievementScrollRect;
    // The rung of the player's rank as last set up; none below the first threshold.
    platform::Ref<RankProgressSlot> currentRankSlot;
    // The rungs, row i on rung i.
    std::vector<platform::Ref<RankProgressSlot>> rankSlots;

    template <class V>
    void Visit(V& v) {
        v("content", content);
        v("rankSlotTemplate", rankSlotTemplate);
        v("achievementScrollRect", achievementScrollRect);
    }

    // Sets every rung up from the table and the "Trophy" stat (rungs beyond the table hidden)
    // and returns the index of the current row, -1 when there is none.
    int SetUpSlots();

    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Collects the rungs under `content` and copies the template until there is one per row.
    void MakeSlots();
    void SnapToCurrent();
    void StopSnap();

    // The scroll waiting or under way: a new showing or a hiding stops it, so two scrolls never
    // pull the content at once and a hidden ladder does not move.
    platform::DelayHandle snapCall_;
    platform::Tween::Ptr snap_;
};

}  // namespace gatehold
