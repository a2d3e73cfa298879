#pragma once
// One quest cell: the quest's title and description, its progress against the goal, the keys or
// the bundle a claim brings, and the claim button with the nodes that show its state. The cell
// follows its quest while enabled. Every part is optional: a cell touches only what its layout
// gives it.
//
// The cell keeps the quest's detail id, not the quest: a group refresh replaces the block's quest
// objects, and the id finds the current one.
#include <cstdint>
#include <functional>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/UIProgress.h"
#include "presentation/widgets/UIRewardDetail.h"
#include "progression/quests/UserQuest.h"

namespace gatehold {

class UIQuest : public platform::Component, public IObserver {
    GATEHOLD_TYPE(UIQuest)
public:
    platform::ObjectRef<platform::Text> titleText;
    platform::ObjectRef<platform::Text> descriptionText;
    platform::ObjectRef<platform::Text> keyRewardText;
    platform::ObjectRef<UIProgress> progress;
    platform::ObjectRef<UIRewardDetail> rewardsContainer;
    platform::ObjectRef<platform::Button> claimButton;
    bool hideClaimButtonWhenInProgress = false;
    bool hideClaimButtonWhenClaimed = false;
    // Title and description are text keys; otherwise they are shown as the asset writes them.
    bool localized = false;
    platform::ObjectRef<platform::GameObject> claimedNode;
    platform::ObjectRef<platform::GameObject> inProgressNode;

    // Raised by a claim the cell accepts, before the quest is claimed: whoever listens learns
    // which cell claimed before the claim's keys arrive. One listener (the group panel).
    std::function<void(UIQuest&)> onQuestClaimed;

    template <class V>
    void Visit(V& v) {
        v("titleText", titleText);
        v("descriptionText", descriptionText);
        v("keyRewardText", keyRewardText);
        v("progress", progress);
        v("rewardsContainer", rewardsContainer);
        v("claimButton", claimButton);
        v("hideClaimButtonWhenInProgress", hideClaimButtonWhenInProgress);
        v("hideClaimButtonWhenClaimed", hideClaimButtonWhenClaimed);
        v("localized", localized);
        v("claimedNode", claimedNode);
        v("inProgressNode", inProgressNode);
    }

    // The block's quest of the cell's detail id; none before SetData or once the quest is gone.
    gatehold::Quest* Quest() const;
    int32_t QuestId() const { return questId_; }
    // With it set, a claim only raises onQuestClaimed: the listener claims (after a preview).
    bool ManualClaim() const { return manualClaim_; }
    void SetManualClaim(bool manual) { manualClaim_ = manual; }

    // Binds the cell to the quest and follows it (shown at once while enabled); none unbinds.
    void SetData(gatehold::Quest* quest);
    void OnNotify(IObservable* data, const Scopes& scopes) override;

    // The claim button's action: nothing unless the quest is complete and unclaimed.
    virtual void DoClaim();

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void UpdateUI();

    static void SetShown(platform::Component* part, bool shown);
    static void SetShown(platform::GameObject* node, bool shown);

private:
    void Follow();

    int32_t questId_ = -1;
    bool manualClaim_ = false;
    BlockSubscription subscription_;
};

}  // namespace gatehold
