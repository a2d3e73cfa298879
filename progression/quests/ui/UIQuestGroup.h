#pragma once
// One quest group's panel: a cell per quest of the group's current selection, the time left to
// its refresh and, for a key group, its key bar. A claim's keys fly from the claimed cell to the
// key picture, and the bar fills once the first of them lands.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/UIListContainer.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/UICountDownTime.h"
#include "progression/quests/UserQuest.h"
#include "progression/quests/ui/UIQuest.h"
#include "progression/quests/ui/UIQuestKeyProgress.h"

namespace gatehold {

class UIQuestGroup : public platform::Component, public IObserver, public LayoutParts {
    GATEHOLD_TYPE(UIQuestGroup)
public:
    // The flight of one key and the gap between two keys' starts, in seconds of game time.
    static constexpr double kKeyFlightSeconds = 0.6;
    static constexpr double kKeyIntervalSeconds = 0.1;

    // -1: no group; the panel shows nothing.
    int32_t groupId = -1;
    // The cells' parent; its first cell is the template of the others.
    platform::ObjectRef<platform::GameObject> questContainer;
    platform::ObjectRef<UICountDownTime> refeshTimeText;
    platform::ObjectRef<UIQuestKeyProgress> keyProgress;
    // The key picture the flying keys head for; its pooled copies are the keys.
    platform::ObjectRef<platform::GameObject> keyImage;
    // The UI sound each landing key plays; "" is none.
    std::string keySfx;
    // Claimable cells first, then those in progress, then the claimed ones.
    bool statusSorting = false;
    UIListContainer<gatehold::Quest*, UIQuest> listContainer;

    // Raised with the cell that accepted a claim, before the claim; one listener (a dialog).
    std::function<void(UIQuest&)> onQuestClaimed;

    template <class V>
    void Visit(V& v) {
        v("groupId", groupId);
        v("questContainer", questContainer);
        v("refeshTimeText", refeshTimeText);
        v("keyProgress", keyProgress);
        v("keyImage", keyImage);
        v("keySfx", keySfx);
        v("statusSorting", statusSorting);
    }

    // The block's group of `groupId`; none for -1 or a group the block does not hold.
    gatehold::QuestGroup* QuestGroup() const;
    UIQuest* LastClaimed() const { return lastClaimed_.Get(); }
    bool ManualClaim() const { return manualClaim_; }
    // Also sets it on every current cell.
    void SetManualClaim(bool manual);

    void UpdateQuests();
    void OnQuestClaimed(UIQuest& cell);
    // Sends `value` keys flying from the last claimed cell.
    void OnKeyAdded(int32_t value);
    void OnNotify(IObservable* data, const Scopes& scopes) override;

    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ListenForKeys();
    void SortByStatus();

    platform::Ref<UIQuest> lastClaimed_;
    bool manualClaim_ = false;
    BlockSubscription subscription_;
};

}  // namespace gatehold
