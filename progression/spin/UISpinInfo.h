#pragma once
// The prize list of a wheel: one row per prize with its icon, name, description and chance.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gatehold {

class SpinItemConfig;

class UISpinInfo : public platform::Component {
    GATEHOLD_TYPE(UISpinInfo)
public:
    platform::ObjectRef<platform::Image> icon;
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<platform::Text> descriptionText;
    platform::ObjectRef<platform::Text> percentText;
    // "05.00%" with, "05%" without.
    bool showDecimal = true;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("nameText", nameText);
        v("descriptionText", descriptionText);
        v("percentText", percentText);
        v("showDecimal", showDecimal);
    }

    // Fills each part that is set from the prize.
    void SetData(const SpinItemConfig& prize);

    // A fraction of 1 as a percentage of at least two whole digits, with two decimals or none,
    // rounded half away from zero: 0.05 is "05.00%" or "05%", 0.25 "25.00%", 1 "100.00%".
    static std::string FormatPercent(double fraction, bool decimals);
};

// The rows are made from `infoTemplate` (kept hidden; it may sit under the container) under the
// container, one per prize of the wheel `spinId`, in the wheel's order.
class UISpinInfoContainer : public platform::Component {
    GATEHOLD_TYPE(UISpinInfoContainer)
public:
    int32_t spinId = -1;
    platform::ObjectRef<UISpinInfo> infoTemplate;
    // Fill the rows as soon as the list is made.
    bool updateRuntime = false;

    template <class V>
    void Visit(V& v) {
        v("spinId", spinId);
        v("infoTemplate", infoTemplate);
        v("updateRuntime", updateRuntime);
    }

    // Removes every row (every child but the template) and makes the rows anew.
    void UpdateChildren();

protected:
    void OnCreated() override;
};

}  // namespace gatehold
