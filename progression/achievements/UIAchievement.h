#pragma once
// One row of the plain achievement list: the achievement's name, description and icon, its
// progress against the threshold, its normal bundle and whether it was claimed. It follows its
// achievement while enabled. The row has no claim action of its own: its button only shows
// whether a claim is open. Absent parts are skipped.
#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/UIProgress.h"
#include "presentation/widgets/UIRewardDetail.h"

namespace gatehold {

class Achievement;

class UIAchievement : public platform::Component, public IObserver {
    GATEHOLD_TYPE(UIAchievement)
public:
    static constexpr const char* kClaimedKey = "TXT_ACHIEVEMENT_CLAIMED";

    platform::ObjectRef<platform::Text> titleText;
    platform::ObjectRef<platform::Text> descriptionText;
    platform::ObjectRef<platform::Text> claimedText;
    platform::ObjectRef<platform::Image> icon;
    platform::ObjectRef<UIProgress> progress;
    platform::ObjectRef<UIRewardDetail> rewardContainer;
    platform::ObjectRef<platform::Button> claimButton;

    template <class V>
    void Visit(V& v) {
        v("titleText", titleText);
        v("descriptionText", descriptionText);
        v("claimedText", claimedText);
        v("icon", icon);
        v("progress", progress);
        v("rewardContainer", rewardContainer);
        v("claimButton", claimButton);
    }

    // Binds the row and follows the achievement (shown at once).
    void SetData(Achievement* achievement);
    Achievement* GetAchievement() const { return achievement_; }
    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Follow();
    Achievement* achievement_ = nullptr;
    BlockSubscription subscription_;
};

}  // namespace gatehold
