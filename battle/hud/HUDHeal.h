#pragma once
// A mob's health bar: the HUD element's UIHPBar and background, taken each time the mob is
// activated. Hidden at every set-up, shown by the first hit.
#include <cstdint>
#include <string>

#include "battle/hud/HUDObject.h"
#include "battle/hud/UIHPBar.h"
#include "platform/ui/Image.h"

namespace gatehold {

class HUDHeal : public HUDObject {
    GATEHOLD_TYPE(HUDHeal)
public:
    template <class V>
    void Visit(V& v) {
        HUDObject::Visit(v);
    }

    // The fill sprite of the local player's mobs (true) or the opponent's.
    void SetIsMC(bool isMC);
    // The shield fill; a share that is not a number shows empty.
    void SetShieldPercent(float fraction);
    // The health text (when the bar has one) and the health fill.
    void SetHeal(int64_t health, float fraction);
    // The background, the bar, the shield and the health fill together (never the text).
    void SetShow(bool show);
    void SetHealBarSprite(const std::string& sprite);

    UIHPBar* Bar() const { return _uiHPBar.Get(); }
    bool Shown() const { return shown_; }
    // Whether the bar was last coloured for the local player's board.
    bool IsMC() const { return isMC_; }

    // health / maximum as a fill: 0 for a mob with no health to have (0 or less), never NaN.
    static float Share(int64_t health, int64_t maximum);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<UIHPBar> _uiHPBar;
    platform::Ref<platform::Image> _image;
    bool shown_ = false;
    bool isMC_ = true;
};

}  // namespace gatehold
