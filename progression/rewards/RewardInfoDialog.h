#pragma once
// "RewardInfo": what a reward just granted, one cell per result. Stat results (a VIP flag, ad
// removal) have no cell; a list with nothing else does not open the dialog.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/rewards/RewardResults.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/UIListContainer.h"
#include "progression/rewards/UIRewardResult.h"

namespace gatehold {

class Item;

class RewardInfoDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(RewardInfoDialog)
public:
    static constexpr const char* kName = "RewardInfo";

    // The node whose cells show the results; the layout holds one cell there for the others to
    // copy.
    platform::ObjectRef<platform::GameObject> rewardContainer;
    UIListContainer<std::shared_ptr<RewardResult>, UIRewardResult> listContainer;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("rewardContainer", rewardContainer);
    }

    // Opens the dialog on a copy of the results; none, opening nothing, when no result has a
    // cell to show (stat results only, or none).
    static RewardInfoDialog* ShowRewards(const RewardResults& rewardResults);
    // One item and amount as a result of its own.
    static RewardInfoDialog* ShowItem(Item& item, int32_t amount);
    // Whether some result is of a kind the dialog lists.
    static bool HasRowToShow(const RewardResults& rewardResults);

    // The dialog's own copy of what it shows, stat results included.
    const RewardResults& Results() const { return rewardResults_; }

    // The parameter is a RewardResults.
    void OnWillShow(const ViewParams& params) override;
    void MissingParts(std::vector<std::string>& missing) const override;

private:
    RewardResults rewardResults_;
};

}  // namespace gatehold
