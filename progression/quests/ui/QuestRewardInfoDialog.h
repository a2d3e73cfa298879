#pragma once
// "QuestRewardInfo": the preview of what a claim pays, with the plain claim and the claim twice
// over after a rewarded video. Its callback runs at most once per show: a second tap, or a tap
// after the video paid, does nothing.
#include <cstdint>
#include <functional>

#include "framework/rewards/RewardDetail.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/UIRewardDetail.h"

namespace gatehold {

class QuestRewardInfoDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(QuestRewardInfoDialog)
public:
    static constexpr const char* kName = "QuestRewardInfo";
    static constexpr int32_t kAdMultiplier = 2;

    platform::ObjectRef<platform::Button> x2Button;
    platform::ObjectRef<platform::Button> claimButton;
    platform::ObjectRef<UIRewardDetail> uiRewardDetail;
    // Given the multiplier; cleared when it runs and when the dialog hides.
    std::function<void(int32_t)> onClaim;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("x2Button", x2Button);
        v("claimButton", claimButton);
        v("uiRewardDetail", uiRewardDetail);
    }

    // Shows the bundle; `onClaim` runs with the multiplier the player picks. None when no
    // dialog was shown.
    static QuestRewardInfoDialog* Show(const RewardDetail& reward, std::function<void(int32_t)> onClaim);

    // The plain claim: the callback with 1, then the dialog closes.
    void DoClaimReward();
    // A rewarded video; once it paid, the callback with 2 and the dialog closes. A video that
    // did not pay leaves the dialog open and changes nothing.
    void DoX2Reward();

    // The parameter is the bundle (a RewardDetail).
    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;
    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnCreated() override;

private:
    void RunClaim(int32_t multiply);
};

}  // namespace gatehold
