#pragma once
// One prize cell on a wheel: its place on the wheel is its rotation, its texts and icon are
// layout data. It registers with its wheel each time it is enabled.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gatehold {

class SpinItemConfig;
class UISpinController;

class UISpinItem : public platform::Component {
    GATEHOLD_TYPE(UISpinItem)
public:
    static constexpr int32_t kNoItem = -1;

    platform::ObjectRef<UISpinController> spinController;
    platform::ObjectRef<platform::Text> amountText;
    platform::ObjectRef<platform::Text> unitText;
    platform::ObjectRef<platform::Image> icon;
    int32_t spinItemId = kNoItem;

    template <class V>
    void Visit(V& v) {
        v("spinController", spinController);
        v("amountText", amountText);
        v("unitText", unitText);
        v("icon", icon);
        v("spinItemId", spinItemId);
    }

    // The prize of the controller's wheel; none without a controller or such a prize.
    const SpinItemConfig* Config() const;
    // How many times the prize counts on the wheel's current look (its premium multiplier or 1).
    float Multiply() const { return multiply_; }
    void SetMultiplyValue(float value) { multiply_ = value; }
    void UpdateUI() {}

protected:
    void OnEnable() override;

private:
    float multiply_ = 1;
};

}  // namespace gatehold
