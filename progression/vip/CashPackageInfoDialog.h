#pragma once
// "CashPackageInfo": the diamonds a cash pack just granted, as the pack's icon and "x" with the
// amount of the grant's first result.
#include <optional>
#include <string>
#include <vector>

#include "framework/rewards/RewardResults.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "progression/rewards/UIRewardResult.h"
#include "services/IAPPackage.h"

namespace gatehold {

class CashPackageInfoDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(CashPackageInfoDialog)
public:
    static constexpr const char* kName = "CashPackageInfo";

    // Used as a plain icon-and-amount cell: its image and amount label.
    platform::ObjectRef<UIRewardResult> uiReward;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("uiReward", uiReward);
    }

    // Opens the dialog with copies of the package and the results (the reward handler refills
    // its shared results at the next grant).
    static void Show(const IAPPackage& iapPackage, const RewardResults& rewardResults);

    // The package and results shown; none before the first showing.
    const std::optional<gatehold::IAPPackage>& Package() const { return package_; }
    const RewardResults& Results() const { return results_; }

    // The parameters: the package, then the results.
    void OnWillShow(const ViewParams& params) override;
    void MissingParts(std::vector<std::string>& missing) const override { Need(missing, "uiReward", uiReward); }

    // "x" and the amount in short form with at most 6 digits ("x100", "x2,500", "x1.2M").
    static std::string AmountText(int32_t amount);

private:
    std::optional<gatehold::IAPPackage> package_;
    RewardResults results_;
};

}  // namespace gatehold
