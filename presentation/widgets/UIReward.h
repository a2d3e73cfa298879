#pragma once
// One reward cell: the reward's icon, name and amount, and an info button.
#include <functional>

#include "framework/rewards/RewardDetail.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/EventHook.h"

namespace gatehold {

class UIReward : public platform::Component {
    GATEHOLD_TYPE(UIReward)
public:
    // Each optional; a part that is not set is left alone.
    platform::ObjectRef<platform::Image> icon;
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<platform::Text> amountText;
    platform::ObjectRef<platform::Button> infoButton;
    // The amount is written after an "x".
    bool prefixX = false;
    // A stat reward shows only its name; any other reward only its amount.
    bool nameForStatOnly = false;
    // Raised with the cell when `infoButton` is clicked while the cell is enabled.
    std::function<void(UIReward&)> onInfoClick;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("nameText", nameText);
        v("amountText", amountText);
        v("infoButton", infoButton);
        v("prefixX", prefixX);
        v("nameForStatOnly", nameForStatOnly);
    }

    const RewardObject& Reward() const { return reward_; }

    // Any row; the name and amount are shown or hidden by `nameForStatOnly`.
    void SetData(const RewardObject& reward);
    // Icon, name and amount, with no "x" and no parts hidden or shown.
    void SetData(const CurrencyReward& reward);
    // Icon, name and amount ("x" by `prefixX`); an item that may not drop (a chance below 1)
    // reads "~ " before its amount.
    void SetData(const ItemReward& reward);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowIconAndName(const RewardObject& reward);

    RewardObject reward_;
    EventHook<&platform::Button::onClick> infoClick_;
};

}  // namespace gatehold
