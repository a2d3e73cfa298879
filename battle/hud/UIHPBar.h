#pragma once
// The health bar's UI template: the shield fill, the health fill, an optional health text and
// the health fill's two sprites (the local player's mobs, the opponent's).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gatehold {

class UIHPBar : public platform::Component {
    GATEHOLD_TYPE(UIHPBar)
public:
    platform::ObjectRef<platform::Image> shield;
    platform::ObjectRef<platform::Image> healBar;
    platform::ObjectRef<platform::Text> healText;
    std::string blueTeamHealBar;
    std::string redTeamHealBar;

    template <class V>
    void Visit(V& v) {
        v("shield", shield);
        v("healBar", healBar);
        v("healText", healText);
        v("blueTeamHealBar", blueTeamHealBar);
        v("redTeamHealBar", redTeamHealBar);
    }
};

}  // namespace gatehold
