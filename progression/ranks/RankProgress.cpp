/*
 * Builds a ladder of rank rungs and keeps it in step with the rank table and the trophy stat.
 * Creation makes the rungs; each enable tops them up, fills them and queues a delayed scroll to
 * the rung that the fill marked as current, so the fill has to come before the scroll. Rungs and
 * rows are matched by index alone, which makes the order of `rankSlots` matter. Disabling drops
 * whichever of the delayed call and the tween is pending.
 */
#include "progression/ranks/RankProgress.h"

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"
#include "platform/engine/Resources.h"
#include "presentation/views/ScrollRectExtensions.h"

namespace gatehold {

void RankProgress::OnCreated() { MakeSlots(); }

void RankProgress::OnEnable() {
    // A table that grew since the ladder was made (settings read again) gets its rungs too.
    MakeSlots();
    SetUpSlots();
    StopSnap();
    platform::Ref<RankProgress> self(this);
    // The captured Ref is tested when the call fires, since the ladder may be gone by then.
    snapCall_ = platform::DelayedCalls::After(
        &gameObject(), kSnapDelay,
        [self] {
            if (self) self->SnapToCurrent();
        },
        platform::TimeKind::Real);
}

void RankProgress::OnDisable() { StopSnap(); }

void RankProgress::StopSnap() {
    platform::DelayedCalls::Cancel(snapCall_);
    snapCall_ = {};
    if (snap_ && snap_->IsActive()) snap_->Kill();
    snap_.reset();
}

void RankProgress::MakeSlots() {
    platform::RectTransform* parent = content.Get();
    if (!parent) return;
    // Dead refs go first: they would count as rungs in the loop below and leave the ladder short.
    std::erase_if(rankSlots, [](const platform::Ref<RankProgressSlot>& slot) { return !slot; });
    if (rankSlots.empty())
        for (platform::GameObject* child : parent->gameObject().Children())
            if (auto* slot = child->GetComponent<RankProgressSlot>()) rankSlots.emplace_back(slot);
    const GameConfig* config = GameConfig::Ins();
    const size_t rows = config ? config->rankConfigs.size() : 0;
    RankProgressSlot* tpl = rankSlotTemplate.Get();
    // With 10 rows and 3 rungs already listed, seven copies are made. Without a template the list
    // stays as it is.
    while (tpl && rankSlots.size() < rows) {
        platform::GameObject* copy = platform::Resources::Instantiate(&tpl->gameObject(), &parent->gameObject(), false);
        auto* slot = copy ? copy->GetComponent<RankProgressSlot>() : nullptr;
        // A copy without the component cannot lengthen the list, so trying again with the same
        // template might never end.
        if (!slot) break;
        // The rungs read as one list in dumps and scripts: "Slot[3]".
        copy->SetName(tpl->gameObject().Name());
        // New rungs go last among the children as well as in the list, so both follow the order of
        // the rows.
        copy->SetAsLastSibling();
        copy->SetActive(true);
        rankSlots.emplace_back(slot);
    }
}

int RankProgress::SetUpSlots() {
    const GameConfig* config = GameConfig::Ins();
    const std::vector<RankConfig> none;
    const std::vector<RankConfig>& rows = config ? config->rankConfigs : none;
    const int32_t trophies = UserProperty::Trophy().AsInt();
    int current = -1;
    // The last row whose threshold is met wins, which relies on rows sorted by rising threshold.
    // With thresholds 0, 100 and 300 and 150 trophies, rows 0 and 1 pass and `current` ends as 1.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].trophy <= trophies) current = static_cast<int>(i);
    // Cleared before the loop, so that trophies below every threshold leave no earlier rung for
    // the scroll to aim at.
    currentRankSlot.Reset();
    for (size_t i = 0; i < rankSlots.size(); ++i) {
        RankProgressSlot* slot = rankSlots[i].Get();
        if (!slot) continue;
        slot->gameObject().SetActive(i < rows.size());
        if (i >= rows.size()) continue;
        const bool active = static_cast<int>(i) == current;
        slot->SetUpConfig(&rows[i], i + 1 < rows.size() ? &rows[i + 1] : nullptr, active);
        if (active) currentRankSlot = platform::Ref<RankProgressSlot>(slot);
    }
    return current;
}

void RankProgress::SnapToCurrent() {
    platform::ScrollRect* scroll = achievementScrollRect.Get();
    RankProgressSlot* slot = currentRankSlot.Get();
    // This call has fired, so its handle is dropped ahead of the early return too.
    snapCall_ = {};
    if (!scroll || !slot) return;
    // The axis the ladder does not scroll along stays where the layout put it.
    const platform::Vector2 fixed{scroll->horizontal ? 0.0f : 1.0f, scroll->vertical ? 0.0f : 1.0f};
    snap_ = ScrollRectExtensions::SnapTo(*scroll, platform::RectTransform::Of(slot->gameObject()), {0, 0}, fixed,
                                         kSnapDuration);
    if (snap_) snap_->SetUpdate(true);
}

void RankProgress::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "content", content);
    Need(missing, "rankSlotTemplate", rankSlotTemplate);
    Need(missing, "achievementScrollRect", achievementScrollRect);
}

}  // namespace gatehold
