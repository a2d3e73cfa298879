#pragma once
// "CashPackageInfo": the diamonds a cash pack just granted.
#include "presentation/views/Dialog.h"

namespace gatehold {

class IAPPackage;
class RewardResults;

class CashPackageInfoDialog : public Dialog {
    GATEHOLD_TYPE(CashPackageInfoDialog)
public:
    static constexpr const char* kName = "CashPackageInfo";
    static void Show(const IAPPackage& iapPackage, const RewardResults& rewardResults);
};

}  // namespace gatehold
